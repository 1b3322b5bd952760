// "PrinterManageWindow.properties": geometry of the printer management window. Process-wide
// singleton; used on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrnManageWindow final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "PrinterManageWindow.properties";
    static constexpr const char *MY_HEADER = "Printer management window setting";
    static constexpr const char *MY_VERSION = "1.00";

    // Made and loaded on the first call (class lock).
    static PropPrnManageWindow &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropPrnManageWindow>;

    PropPrnManageWindow();
    PropPrnManageWindow(const PropPrnManageWindow &other) = default;
};

} // namespace kelp::settings
