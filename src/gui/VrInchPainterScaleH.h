// The horizontal inch (graduated in tenths) ruler of roll models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class VrInchPainterScaleH : public AbPainterScale {
public:
    VrInchPainterScaleH() : AbPainterScale(Qt::Horizontal, 10.0, 10) {}
};

} // namespace kelp::gui
