// "PortDialog.properties": position and size of the output-port dialog. Process-wide singleton;
// read when the dialog loads its settings and written when it updates them, on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T>
class TextPropertySingleton;

class PropPortDialog final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "PortDialog.properties";
    static constexpr const char *MY_HEADER = "Port dialog setting";
    static constexpr const char *MY_VERSION = "1.00";

    // Made and loaded on the first call (class lock).
    static PropPortDialog &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropPortDialog>;

    PropPortDialog();
    PropPortDialog(const PropPortDialog &other) = default;
};

} // namespace kelp::settings
