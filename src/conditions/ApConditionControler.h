// The saved print conditions of one printer for the application-separated ("Ap") method. Made by
// ApConditionControlers; threads as AbConditionStore.
#pragma once

#include "conditions/AbEditableConditionControler.h"

namespace kelp::conditions {

class ApConditionControler final : public AbEditableConditionControler {
public:
    explicit ApConditionControler(int printerNo);
};

} // namespace kelp::conditions
