/*
 * Ties the shared adjustment tab to the media feed speed. The device profile supplies the figure
 * to compare with, and the open preset holds the user's choice and own figure under separate keys.
 */
#include "printcondition/ui/MediaFeedSpeedPanel.h"

#include "gui/ui/NumberSpinner.h"

#include "settings/DeviceProfile.h"

#include "printsettings/PropDeviceAdjust.h"

namespace kelp::printcondition {

using printsettings::PropDeviceAdjust;

MediaFeedSpeedPanel::MediaFeedSpeedPanel(DeviceAdjustPanel *mediator, const QString &key,
                                         QTabWidget *tabPane)
    : AbDeviceAdjustContent(mediator, key, tabPane)
{
    _buildPanel();
}

// An unset profile and a profile without a speed both give an empty result, so callers cannot tell
// them apart.
std::optional<foundation::INTEGER> MediaFeedSpeedPanel::forceGetProfileValue() const
{
    return i_propProf ? i_propProf->getMediaFeedSpeed() : std::nullopt;
}

void MediaFeedSpeedPanel::_setEnabled()
{
    // Must come before the restriction below, which narrows the state the base has set for presets
    // that are not removable.
    AbDeviceAdjustContent::_setEnabled();
    if (!_isRemovable())
        _enableStoredChoiceOnly();
}

// Shows the preset's figure only while i_xfUser is enabled, so a change of that state needs
// _setEnabled first and this call after it.
void MediaFeedSpeedPanel::_dispUserValue()
{
    if (i_xfUser->isEnabled() && i_propAdj)
        _showSpinner(_valueOf(*i_propAdj));
    else
        _blankSpinner();
}

const char *MediaFeedSpeedPanel::_whichKey() const
{
    return PropDeviceAdjust::KEY_MEDIA_FEED_SPEED_WHICH;
}

const char *MediaFeedSpeedPanel::_valueKey() const
{
    return PropDeviceAdjust::KEY_MEDIA_FEED_SPEED_VALUE;
}

int MediaFeedSpeedPanel::_whichOf(const PropDeviceAdjust &preset) const
{
    return preset.getInteger(QLatin1String(_whichKey()));
}

int MediaFeedSpeedPanel::_valueOf(const PropDeviceAdjust &preset) const
{
    return preset.getInteger(QLatin1String(_valueKey()));
}

void MediaFeedSpeedPanel::_storeWhich(PropDeviceAdjust &preset, int which) const
{
    preset.set(QLatin1String(_whichKey()), which);
}

void MediaFeedSpeedPanel::_storeValue(PropDeviceAdjust &preset, int value) const
{
    preset.set(QLatin1String(_valueKey()), value);
}

} // namespace kelp::printcondition
