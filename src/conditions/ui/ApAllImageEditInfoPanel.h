// Every image-edit item of an application-separated job ("rip.info.ApAllImageEditInfoPanel"): copies and trimming below the appliable rows.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/ApAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

class ApAllImageEditInfoPanel : public ApAppliableImageEditInfoPanel {
    Q_OBJECT

public:
    ApAllImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~ApAllImageEditInfoPanel() override;

protected:
    void _layoutComponents() override;
};

} // namespace kelp::conditions
