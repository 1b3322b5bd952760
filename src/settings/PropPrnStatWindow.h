// "PrinterStatusWindow.properties": geometry of the printer status window and the step sizes of
// its media spinners. Process-wide singleton; used on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPrnStatWindow final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "PrinterStatusWindow.properties";
    static constexpr const char *MY_HEADER = "Printer status window setting";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropPrnStatWindow &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropPrnStatWindow>;

    PropPrnStatWindow();
    PropPrnStatWindow(const PropPrnStatWindow &other) = default;
};

} // namespace kelp::settings
