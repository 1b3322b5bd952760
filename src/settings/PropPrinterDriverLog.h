// "PrinterDriverLog.properties": the settings of the printer driver log. Process-wide singleton;
// the logger reads it when it configures itself.
#pragma once

#include "settings/AbPropLog.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrinterDriverLog final : public AbPropLog {
public:
    static constexpr const char *MY_FILE_NAME = "PrinterDriverLog.properties";
    static constexpr const char *MY_HEADER = "Printer driver log setting";
    static const Defaults DEFAULTS;

    // Made and loaded on the first call (class lock).
    static PropPrinterDriverLog &getInstance();
    // The singleton once it is made, else nullptr; never makes it and never waits.
    static PropPrinterDriverLog *peekInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

private:
    friend class TextPropertySingleton<PropPrinterDriverLog>;

    PropPrinterDriverLog();
    PropPrinterDriverLog(const PropPrinterDriverLog &other) = default;
};

} // namespace kelp::settings
