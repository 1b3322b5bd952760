// Every image-edit item of a colour job ("rip.info.ClAllImageEditInfoPanel"): copies, trimming, paneling and seals, tiling and discharge composition below the appliable rows; on roll models the seal rows replace the panel rows for seal paneling.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/ClAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

class ClAllImageEditInfoPanel : public ClAppliableImageEditInfoPanel {
    Q_OBJECT

public:
    ClAllImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~ClAllImageEditInfoPanel() override;

    void forceDisp() override;

protected:
    void _layoutComponents() override;
};

} // namespace kelp::conditions
