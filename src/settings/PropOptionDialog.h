// "OptionDialog.properties": position and size of the option dialog. Process-wide singleton;
// read when the dialog opens and written when it closes, on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropOptionDialog final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "OptionDialog.properties";
    static constexpr const char *MY_HEADER = "Option dialog setting";
    static constexpr const char *MY_VERSION = "1.01";

    // Made and loaded on the first call (class lock).
    static PropOptionDialog &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;

private:
    friend class TextPropertySingleton<PropOptionDialog>;

    PropOptionDialog();
    PropOptionDialog(const PropOptionDialog &other) = default;
};

} // namespace kelp::settings
