/*
 * Ties the shared adjustment tab to feed correction. The profile's figure comes from the device
 * profile, while the user's choice and figure are integer entries of the open preset, read and
 * written through the same key methods.
 */
#include "printcondition/ui/FeedCorrectionPanel.h"

#include "gui/ui/NumberSpinner.h"

#include "settings/DeviceProfile.h"

#include "printsettings/PropDeviceAdjust.h"

namespace kelp::printcondition {

using printsettings::PropDeviceAdjust;

FeedCorrectionPanel::FeedCorrectionPanel(DeviceAdjustPanel *mediator, const QString &key,
                                         QTabWidget *tabPane)
    : AbDeviceAdjustContent(mediator, key, tabPane)
{
    _buildPanel();
}

// Empty when no profile is set, and also when the profile has no figure of its own.
std::optional<foundation::INTEGER> FeedCorrectionPanel::forceGetProfileValue() const
{
    return i_propProf ? i_propProf->getFeedCorrection() : std::nullopt;
}

void FeedCorrectionPanel::_setEnabled()
{
    // The base sets the general state first; the restriction for a preset that is not removable
    // then goes on top.
    AbDeviceAdjustContent::_setEnabled();
    if (!_isRemovable())
        _enableStoredChoiceOnly();
}

// Depends on the enabled state of i_xfUser, so _setEnabled has to run first. When disabled or
// without a preset, the field is blank instead of showing a stored number.
void FeedCorrectionPanel::_dispUserValue()
{
    if (i_xfUser->isEnabled() && i_propAdj)
        _showSpinner(_valueOf(*i_propAdj));
    else
        _blankSpinner();
}

const char *FeedCorrectionPanel::_whichKey() const
{
    return PropDeviceAdjust::KEY_FEED_ADJUST_WHICH;
}

const char *FeedCorrectionPanel::_valueKey() const
{
    return PropDeviceAdjust::KEY_FEED_ADJUST_VALUE;
}

int FeedCorrectionPanel::_whichOf(const PropDeviceAdjust &preset) const
{
    return preset.getInteger(QLatin1String(_whichKey()));
}

int FeedCorrectionPanel::_valueOf(const PropDeviceAdjust &preset) const
{
    return preset.getInteger(QLatin1String(_valueKey()));
}

void FeedCorrectionPanel::_storeWhich(PropDeviceAdjust &preset, int which) const
{
    preset.set(QLatin1String(_whichKey()), which);
}

void FeedCorrectionPanel::_storeValue(PropDeviceAdjust &preset, int value) const
{
    preset.set(QLatin1String(_valueKey()), value);
}

} // namespace kelp::printcondition
