// The device-profile table model of separated jobs. GUI thread.
#pragma once

#include "printcondition/AbProfileTableModel.h"

namespace kelp::printcondition {

class SpProfileTableModel final : public AbProfileTableModel {
public:
    explicit SpProfileTableModel(QObject *parent = nullptr) : AbProfileTableModel(parent)
    {
        _initColumns();
    }
};

} // namespace kelp::printcondition
