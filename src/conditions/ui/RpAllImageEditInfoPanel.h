// Every image-edit item of a RIP-separated job ("rip.info.RpAllImageEditInfoPanel"): copies and trimming below the appliable rows.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/RpAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

class RpAllImageEditInfoPanel : public RpAppliableImageEditInfoPanel {
    Q_OBJECT

public:
    RpAllImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~RpAllImageEditInfoPanel() override;

protected:
    void _layoutComponents() override;
};

} // namespace kelp::conditions
