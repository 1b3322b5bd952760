// The vertical inch (graduated in tenths) ruler of flatbed models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class FlInchPainterScaleV : public AbPainterScale {
public:
    FlInchPainterScaleV() : AbPainterScale(Qt::Vertical, 10.0, 10) {}
};

} // namespace kelp::gui
