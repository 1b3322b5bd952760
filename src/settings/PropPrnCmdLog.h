// "PrnCmdLog.properties": the settings of the printer command log. Process-wide singleton; the
// logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrnCmdLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "PrnCmdLog.properties";
    static constexpr const char *MY_HEADER = "Printer command execution log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropPrnCmdLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropPrnCmdLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropPrnCmdLog>;

    PropPrnCmdLog();
    PropPrnCmdLog(const PropPrnCmdLog &other) = default;
};

} // namespace kelp::settings
