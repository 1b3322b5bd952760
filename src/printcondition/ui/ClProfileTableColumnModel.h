// The columns of the colour jobs' device-profile table ("PrintClTable..." settings). GUI thread.
#pragma once

#include "printcondition/ui/AbProfileTableColumnModel.h"

namespace kelp::printcondition {

class ClProfileTableColumnModel final : public AbProfileTableColumnModel {
public:
    using AbProfileTableColumnModel::AbProfileTableColumnModel;

protected:
    void _initConcrete() override
    {
        i_sWidthPattern = QStringLiteral("PrintClTableW{0,number,##00}");
        i_sPositionPattern = QStringLiteral("PrintClTableC{0,number,##00}");
    }
};

} // namespace kelp::printcondition
