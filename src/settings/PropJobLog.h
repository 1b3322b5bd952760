// "JobLog.properties": the settings of the per-job logs (each job or layout folder names its own
// file). Process-wide singleton; the logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropJobLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "JobLog.properties";
    static constexpr const char *MY_HEADER = "Job log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropJobLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropJobLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropJobLog>;

    PropJobLog();
    PropJobLog(const PropJobLog &other) = default;
};

} // namespace kelp::settings
