// The columns of the separated jobs' device-profile table ("PrintSpTable..." settings). GUI
// thread.
#pragma once

#include "printcondition/ui/AbProfileTableColumnModel.h"

namespace kelp::printcondition {

class SpProfileTableColumnModel final : public AbProfileTableColumnModel {
public:
    using AbProfileTableColumnModel::AbProfileTableColumnModel;

protected:
    void _initConcrete() override
    {
        i_sWidthPattern = QStringLiteral("PrintSpTableW{0,number,##00}");
        i_sPositionPattern = QStringLiteral("PrintSpTableC{0,number,##00}");
    }
};

} // namespace kelp::printcondition
