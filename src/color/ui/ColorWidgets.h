// The colour tabs build their keyed widgets with the kit's builder.
#pragma once

#include "gui/ui/KeyedWidgets.h"

namespace kelp::color {

using ColorWidgets = gui::KeyedWidgets;

} // namespace kelp::color
