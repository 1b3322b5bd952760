// The file-information panel of separated jobs ("rip.info.SpFileInfoPanel").
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbFileInfoPanel.h"

namespace kelp::conditions {

class SpFileInfoPanel : public AbFileInfoPanel {
    Q_OBJECT
public:
    SpFileInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
};

} // namespace kelp::conditions
