// The image-edit rows a colour condition applies to its jobs: the common rows and the cut line.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

class ClAppliableImageEditInfoPanel : public AbAppliableImageEditInfoPanel {
    Q_OBJECT

public:
    ClAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~ClAppliableImageEditInfoPanel() override;

protected:
    // For the full panel, which builds itself with its own rows.
    struct NoBuild {};
    ClAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model, NoBuild);

    void _layoutComponents() override;
};

} // namespace kelp::conditions
