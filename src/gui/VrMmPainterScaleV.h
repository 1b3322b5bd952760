// The vertical millimetre ruler of roll models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class VrMmPainterScaleV : public AbPainterScale {
public:
    VrMmPainterScaleV() : AbPainterScale(Qt::Vertical, 25.4, 1) {}
};

} // namespace kelp::gui
