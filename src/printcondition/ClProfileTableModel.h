// The device-profile table model of colour jobs. GUI thread.
#pragma once

#include "printcondition/AbProfileTableModel.h"

namespace kelp::printcondition {

class ClProfileTableModel final : public AbProfileTableModel {
public:
    explicit ClProfileTableModel(QObject *parent = nullptr) : AbProfileTableModel(parent)
    {
        _initColumns();
    }
};

} // namespace kelp::printcondition
