// The saved print conditions of one printer for the RIP-separated ("Rp") method. Made by
// RpConditionControlers; threads as AbConditionStore.
#pragma once

#include "conditions/AbEditableConditionControler.h"

namespace kelp::conditions {

class RpConditionControler final : public AbEditableConditionControler {
public:
    explicit RpConditionControler(int printerNo);
};

} // namespace kelp::conditions
