// "PrinterDriver.properties": the folders and names the hot-folder printers are installed from,
// as recorded for the operator. Process-wide singleton made by the hot-folder controller.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrinterDriver final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "PrinterDriver.properties";
    static constexpr const char *MY_HEADER = "Printer driver setting";
    static constexpr const char *MY_VERSION = "1.00";

    // Made and loaded on the first call (class lock).
    static PropPrinterDriver &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropPrinterDriver>;

    PropPrinterDriver();
    PropPrinterDriver(const PropPrinterDriver &other) = default;
};

} // namespace kelp::settings
