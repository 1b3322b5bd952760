// "ConditionWindow.properties": geometry of the print condition window. Process-wide singleton;
// used on the GUI thread.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::settings {

template <class T> class TextPropertySingleton;

class PropConditionWindow final : public AbTextProperty {
public:
    static constexpr const char *MY_FILE_NAME = "ConditionWindow.properties";
    static constexpr const char *MY_HEADER = "Condition window setting";
    static constexpr const char *MY_VERSION = "1.00";

    // Made and loaded on the first call (class lock).
    static PropConditionWindow &getInstance();
    // Drops the singleton; the next getInstance reads the file again.
    static void disposeInstance();
    static QString getFileName();

    std::unique_ptr<AbTextProperty> clone() const override;

protected:
    void _setDefaults() override;

private:
    friend class TextPropertySingleton<PropConditionWindow>;

    PropConditionWindow();
    PropConditionWindow(const PropConditionWindow &other) = default;
};

} // namespace kelp::settings
