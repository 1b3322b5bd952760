// The device-profile table of colour jobs: the printer's colour profile controller. GUI thread.
#pragma once

#include "printcondition/ui/AbProfileTabler.h"

namespace kelp::printcondition {

class ClProfileTabler final : public AbProfileTabler {
    Q_OBJECT

public:
    ClProfileTabler(AbConditionsPanel *mediator, QTableView *table);

protected:
    void _initConcrete() override;
};

} // namespace kelp::printcondition
