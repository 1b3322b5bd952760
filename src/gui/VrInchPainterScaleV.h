// The vertical inch (graduated in tenths) ruler of roll models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class VrInchPainterScaleV : public AbPainterScale {
public:
    VrInchPainterScaleV() : AbPainterScale(Qt::Vertical, 10.0, 10) {}
};

} // namespace kelp::gui
