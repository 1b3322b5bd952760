// The feed-correction tab ("pl___p402") of the device-adjust group. GUI thread; owned by the
// group's tabbed pane.
#pragma once

#include "printcondition/ui/AbDeviceAdjustContent.h"

namespace kelp::printcondition {

// Fills in what the shared tab class leaves open: where the profile's figure comes from, which
// preset entries hold the choice and the figure, and which keys name the limits.
class FeedCorrectionPanel : public AbDeviceAdjustContent {
    Q_OBJECT

public:
    FeedCorrectionPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane);
    std::optional<foundation::INTEGER> forceGetProfileValue() const override;

protected:
    void _setEnabled() override;
    void _dispUserValue() override;
    int _whichOf(const printsettings::PropDeviceAdjust &preset) const override;
    int _valueOf(const printsettings::PropDeviceAdjust &preset) const override;
    // The setters must use the same entries as _whichOf and _valueOf, or a stored choice would not
    // be shown again.
    void _storeWhich(printsettings::PropDeviceAdjust &preset, int which) const override;
    void _storeValue(printsettings::PropDeviceAdjust &preset, int value) const override;
    const char *_minKey() const override { return "MIN_FeedCorrection"; }
    const char *_maxKey() const override { return "MAX_FeedCorrection"; }

private:
    // Single source of each entry's name for both reading and writing.
    const char *_whichKey() const;
    const char *_valueKey() const;
};

} // namespace kelp::printcondition
