// "CurrentMode.properties": the operator's last choices and a few switches, written at once on
// every change. Process-wide singleton; used on the GUI thread and by the spool workers.
#pragma once

#include "settings/AbAutoSaveTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropAppValue final : public AbAutoSaveTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "CurrentMode.properties";
    static constexpr const char *MY_HEADER = "Current application value setting";
    static constexpr const char *MY_VERSION = "1.06";

    // Made and loaded on the first call (class lock).
    static PropAppValue &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropAppValue>;

    PropAppValue();
    PropAppValue(const PropAppValue &other) = default;
};

} // namespace kelp::settings
