// Base of the image-edit panels of a print condition's image tab: the rows a saved condition
// carries into the jobs it is applied to (scaling, rotation, mirror, centring). The full panels
// of the job property dialog derive from the appliable ones of their method. GUI thread only;
// owned by its parent widget.
#pragma once

#include "conditions/ui/AbImageEditInfoPanel.h"

namespace kelp::conditions {

class AbAppliableImageEditInfoPanel : public AbImageEditInfoPanel {
    Q_OBJECT

public:
    ~AbAppliableImageEditInfoPanel() override;

protected:
    AbAppliableImageEditInfoPanel(const QString &key,
                                  std::shared_ptr<const settings::AbPropModel> model);

    void _layoutComponents() override;
};

} // namespace kelp::conditions
