// The image-edit rows an application-separated condition applies to its jobs: the common rows and reverse.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

class ApAppliableImageEditInfoPanel : public AbAppliableImageEditInfoPanel {
    Q_OBJECT

public:
    ApAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~ApAppliableImageEditInfoPanel() override;

protected:
    // For the full panel, which builds itself with its own rows.
    struct NoBuild {};
    ApAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model, NoBuild);

    void _layoutComponents() override;
};

} // namespace kelp::conditions
