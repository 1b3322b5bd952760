// "PropertyDialog.properties": position and size of the job property dialog. Process-wide
// singleton; read when the dialog opens and written when it closes, on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropPropertyDialog final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "PropertyDialog.properties";
    static constexpr const char *MY_HEADER = "Job property dialog setting";
    static constexpr const char *MY_VERSION = "1.00";

    // Made and loaded on the first call (class lock).
    static PropPropertyDialog &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropPropertyDialog>;

    PropPropertyDialog();
    PropPropertyDialog(const PropPropertyDialog &other) = default;
};

} // namespace kelp::settings
