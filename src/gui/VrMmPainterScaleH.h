// The horizontal millimetre ruler of roll models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class VrMmPainterScaleH : public AbPainterScale {
public:
    VrMmPainterScaleH() : AbPainterScale(Qt::Horizontal, 25.4, 1) {}
};

} // namespace kelp::gui
