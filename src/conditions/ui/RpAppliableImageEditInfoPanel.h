// The image-edit rows a RIP-separated condition applies to its jobs: the common rows and reverse.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbAppliableImageEditInfoPanel.h"

namespace kelp::conditions {

class RpAppliableImageEditInfoPanel : public AbAppliableImageEditInfoPanel {
    Q_OBJECT

public:
    RpAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~RpAppliableImageEditInfoPanel() override;

protected:
    // For the full panel, which builds itself with its own rows.
    struct NoBuild {};
    RpAppliableImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model, NoBuild);

    void _layoutComponents() override;
};

} // namespace kelp::conditions
