// The profile information tab of colour jobs (the colour profile controller). GUI thread.
#pragma once

#include "printcondition/ui/AbProfileInfoPanel.h"

namespace kelp::printcondition {

class ClProfileInfoPanel final : public AbProfileInfoPanel {
    Q_OBJECT

public:
    ClProfileInfoPanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane)
        : AbProfileInfoPanel(mediator, key, tabPane)
    {
    }
};

} // namespace kelp::printcondition
