// The horizontal inch (graduated in tenths) ruler of flatbed models. Owned by the editor that shows the ruler; GUI thread.
#pragma once

#include "gui/AbPainterScale.h"

namespace kelp::gui {

class FlInchPainterScaleH : public AbPainterScale {
public:
    FlInchPainterScaleH() : AbPainterScale(Qt::Horizontal, 10.0, 10) {}
};

} // namespace kelp::gui
