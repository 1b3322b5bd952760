// The saved print conditions of one printer for the colour ("Cl") method. Conditions stored by
// older versions get their documents upgraded when the controller is made. Made by
// ClConditionControlers; threads as AbConditionStore.
#pragma once

#include "conditions/AbEditableConditionControler.h"

namespace kelp::conditions {

class ClConditionControler final : public AbEditableConditionControler {
public:
    explicit ClConditionControler(int printerNo);
};

} // namespace kelp::conditions
