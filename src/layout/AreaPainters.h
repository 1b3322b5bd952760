// The media and table pictures under the jobs of a layout preview: the roll media (one or two
// rolls), the flatbed table, its print area, the origin cross and the seal reference line. Plain painting; the setters
// only store, the next repaint shows it. Held by their preview; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

namespace kelp::layout {

// One roll medium: the band of the print area, open upwards for an endless roll.
class PainterMediaSize final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setPrintArea(const foundation::RectDouble &area, bool roll);

private:
    foundation::RectDouble i_rctPrintAreaMm;
    bool i_bRoll = false;
};

// Two roll media side by side, both open upwards.
class PainterTwinRoll final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setPrintArea(const foundation::RectDouble &left, const foundation::RectDouble &right);

private:
    foundation::RectDouble i_rctLeftPrintAreaMm;
    foundation::RectDouble i_rctRightPrintAreaMm;
};

// The outline of a flatbed table.
class PainterTableArea final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setTableArea(const foundation::RectDouble &area) { i_rctTableAreaMm = area; }

private:
    foundation::RectDouble i_rctTableAreaMm;
};

// The print area of a flatbed table: white with a red outline.
class PainterPrintArea final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setPrintArea(const foundation::RectDouble &area) { i_rctPrintAreaMm = area; }
    const foundation::RectDouble &getPrintArea() const { return i_rctPrintAreaMm; }

private:
    foundation::RectDouble i_rctPrintAreaMm;
};

// A blue cross through the origin over the whole view.
class PainterOrigin final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setOrign(const foundation::RectDouble &printArea, const foundation::PtDouble &origin);

private:
    foundation::RectDouble i_rctPrintAreaMm;
    foundation::PtDouble i_ptOrgMm;
};

// The reference line of a seal-paneled job: a black bar 3 dots wide just outside the scan
// origin edge, along the job's feed extent; only while switched on.
class PainterReferenceLine final : public gui::AbStrategicViewerPainter {
public:
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setLineSize(const foundation::RectDouble &line) { i_rctLineSizeMm = line; }
    void setDraw(bool draw) { i_bDraw = draw; }
    bool isDraw() const { return i_bDraw; }

private:
    foundation::RectDouble i_rctLineSizeMm;
    bool i_bDraw = false;
};

} // namespace kelp::layout
