// The profile information tab of separated jobs (the separation profile controller). GUI thread.
#pragma once

#include "printcondition/ui/AbProfileInfoPanel.h"

namespace kelp::printcondition {

class SpProfileInfoPanel final : public AbProfileInfoPanel {
    Q_OBJECT

public:
    SpProfileInfoPanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane)
        : AbProfileInfoPanel(mediator, key, tabPane)
    {
    }
};

} // namespace kelp::printcondition
