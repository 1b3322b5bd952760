// The file-information panel of colour jobs ("rip.info.ClFileInfoPanel").
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbFileInfoPanel.h"

namespace kelp::conditions {

class ClFileInfoPanel : public AbFileInfoPanel {
    Q_OBJECT
public:
    ClFileInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
};

} // namespace kelp::conditions
