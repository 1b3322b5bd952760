// The horizontal millimetre ruler of flatbed models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class FlMmPainterScaleH : public AbPainterScale {
public:
    FlMmPainterScaleH() : AbPainterScale(Qt::Horizontal, 25.4, 1) {}
};

} // namespace kelp::gui
