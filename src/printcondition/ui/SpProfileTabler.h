// The device-profile table of separated jobs: the printer's separation profile controller.
// GUI thread.
#pragma once

#include "printcondition/ui/AbProfileTabler.h"

namespace kelp::printcondition {

class SpProfileTabler final : public AbProfileTabler {
    Q_OBJECT

public:
    SpProfileTabler(AbConditionsPanel *mediator, QTableView *table);

protected:
    void _initConcrete() override;
};

} // namespace kelp::printcondition
