// "MainWindow.properties": position, size and dividers of the main window; the job tables add
// their column keys. Process-wide singleton; read and written on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropMainWindow final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "MainWindow.properties";
    static constexpr const char *MY_HEADER = "Main window setting";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropMainWindow &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    friend class TextPropertySingleton<PropMainWindow>;

    PropMainWindow();
    PropMainWindow(const PropMainWindow &other) = default;
    // "Width", or its default while the key is missing.
    int _width() const;
};

} // namespace kelp::settings
