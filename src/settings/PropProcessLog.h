// "ProcessLog.properties": the settings of the process control log. Process-wide singleton; the
// logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropProcessLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "ProcessLog.properties";
    static constexpr const char *MY_HEADER = "Process control log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropProcessLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropProcessLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropProcessLog>;

    PropProcessLog();
    PropProcessLog(const PropProcessLog &other) = default;
};

} // namespace kelp::settings
