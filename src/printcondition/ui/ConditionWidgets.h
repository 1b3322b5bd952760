// The print-condition tabs build their keyed widgets with the kit's builder.
#pragma once

#include "gui/ui/KeyedWidgets.h"

namespace kelp::printcondition {

using ConditionWidgets = gui::KeyedWidgets;

} // namespace kelp::printcondition
