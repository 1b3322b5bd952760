// The vertical millimetre ruler of flatbed models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class FlMmPainterScaleV : public AbPainterScale {
public:
    FlMmPainterScaleV() : AbPainterScale(Qt::Vertical, 25.4, 1) {}
};

} // namespace kelp::gui
