// A device adjust preset ("Device adjust setting", version "1.02"): for feed correction, the
// pre, print and after heaters and the media feed speed, whether the printer keeps its panel
// setting, takes the device profile's value or takes the stored value, with that value. Kept
// flat in "Adjust/Device/<code><sub>/"; owned by the device adjust controller's table and used
// on one thread at a time.
#pragma once

#include "settings/AbTextProperty.h"

namespace kelp::printsettings {

class AbAdjustControler;

class PropDeviceAdjust : public settings::AbTextProperty {
public:
    static constexpr const char *HEADER = "Device adjust setting";
    static constexpr const char *MY_VERSION = "1.02";

    // Where an adjustment comes from (the [WhichUse] keys).
    static constexpr int TYPE_OPNL = 0; // the printer's operation-panel setting stays in force
    static constexpr int TYPE_PROF = 1; // the device profile's recommended value
    static constexpr int TYPE_USER = 2; // the stored value
    // A heater value of 0 switches the heater off.
    static constexpr int HEATER_OFF = 0;
    // Heater numbers.
    static constexpr int HEATER_PRE = 1;
    static constexpr int HEATER_PRINT = 2;
    static constexpr int HEATER_AFTER = 3;

    static constexpr const char *KEY_REMOVABLE = "Removable";
    static constexpr const char *KEY_FEED_ADJUST_WHICH = "FeedAdjust[WhichUse]";
    static constexpr const char *KEY_FEED_ADJUST_VALUE = "FeedAdjust[Value]";
    static constexpr const char *KEY_MEDIA_FEED_SPEED_WHICH = "MediaFeedSpeed[WhichUse]";
    static constexpr const char *KEY_MEDIA_FEED_SPEED_VALUE = "MediaFeedSpeed[Value]";

    // Loads <registry folder>/<name>.properties when it (or its backup) exists; otherwise takes
    // every item from source with value 0 and the removable flag. Nothing is written here.
    PropDeviceAdjust(AbAdjustControler *controler, const QString &name, int source, bool removable);
    // The same with the stored values in force and a removable preset.
    PropDeviceAdjust(AbAdjustControler *controler, const QString &name);

    std::unique_ptr<settings::AbTextProperty> clone() const override;

    void setHeaterValue(int heater, int value);
    void setHeaterMethod(int heater, int source);
    int getHeaterValue(int heater) const;
    int getHeaterMethod(int heater) const;

    // "Heater{0,number}[WhichUse]" and "Heater{0,number}[Value]".
    static QString _getHeaterWhichUseKey(int heater);
    static QString _getHeaterValueKey(int heater);

protected:
    PropDeviceAdjust(const PropDeviceAdjust &other) = default;

    // Files before 1.02 gain the after heater and the media feed speed.
    void _versionChange(const QString &storedVersion, const QString &classVersion) override;
    using settings::AbTextProperty::_setDefaults;
    void _setDefaults(int source, bool removable);

private:
    AbAdjustControler *i_ctlrAdj;
};

} // namespace kelp::printsettings
