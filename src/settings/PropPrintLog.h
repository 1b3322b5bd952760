// "PrintLog.properties": the settings of the per-job print logs (each job names its own file).
// Process-wide singleton; the logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrintLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "PrintLog.properties";
    static constexpr const char *MY_HEADER = "Print log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropPrintLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropPrintLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropPrintLog>;

    PropPrintLog();
    PropPrintLog(const PropPrintLog &other) = default;
};

} // namespace kelp::settings
