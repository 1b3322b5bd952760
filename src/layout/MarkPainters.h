// The marks a flatbed layout preview draws over the jobs to line them up with the printer (the
// LED pointer's points or rectangle with their labels, the register-mark cross) and the trim
// frame of the image trimming view. All draw by exclusive-or against the viewer's background,
// so they show on any job image. The setters only store; the next repaint shows it. Held by
// their preview or view; GUI thread.
#pragma once

#include "layout/IfPreviewPrinter.h"

#include "gui/AbStrategicViewerPainter.h"

#include "foundation/values/DimDouble.h"

#include <QtGui/QColor>
#include <QtGui/QFontMetrics>

#include <memory>
#include <optional>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::layout {

// The two LED points of the printer's position adjustment (mm), read from a snapshot of the
// printer status, or the image origin while it is being set.
class PainterLedPointer final : public gui::AbStrategicViewerPainter {
public:
    static constexpr const char *FONT_NAME = "Courier";
    static constexpr int FONT_POINT = 12;
    static constexpr const char *STR_P1 = "e502";
    static constexpr const char *STR_P2 = "e503";
    static QColor colorPoint() { return QColor(0, 255, 0); }
    static QColor colorLayout() { return QColor(255, 0, 255); }

    // 0 no table or status, 1 points out of range (neither draws; both drop the snapshot),
    // 2 the rectangle between two points, 3 one point, 4 the image origin.
    static constexpr int STATE_NONE = 0;
    static constexpr int STATE_INVALID = 1;
    static constexpr int STATE_AREA = 2;
    static constexpr int STATE_POINT = 3;
    static constexpr int STATE_IMAGE_ORIGIN = 4;

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setRBMargin(const foundation::DimDouble &margin) { i_dmRBMargin = margin; }
    void forceSetLedState(int state);
    void forceSetImageOriginPoint(double scan, double feed);
    // Takes a copy of the points of the printer status last read.
    void forceGetLed();
    void _setFontInfo(QPainter &graphics);

    int getLedState() const { return i_iLedState; }
    bool hasSnapshot() const { return i_statPrn.has_value(); }

private:
    double i_dImgOrgPtScan = 0.0;
    double i_dImgOrgPtFeed = 0.0;
    int i_iLedState = STATE_NONE;
    std::optional<QFontMetrics> i_mtrxFont;
    foundation::DimDouble i_dmRBMargin;
    std::optional<IfPreviewPrinter::AreaPoints> i_statPrn;
};

// The register mark: a green cross, arms of 10 dots, whose vertical arm leaves out the centre
// so the crossing is drawn once.
class PainterRegisterMark final : public gui::AbStrategicViewerPainter {
public:
    static QColor colorRegMark() { return QColor(0, 255, 0); }
    static constexpr int REG_MARK_LENGTH = 10;
    // 0 no status, 1 out of range (neither draws; both drop the snapshot), 2 drawn.
    static constexpr int STATE_VALID = 2;

    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    void setRBMargin(const foundation::DimDouble &margin) { i_dmRBMargin = margin; }
    void forceSetRegisterMarkState(int state);
    // Takes a copy of the mark position (tenths of a mm) of the printer status last read.
    void forceGetRegisterMark();

    int getRegisterMarkState() const { return i_iRegMarkState; }

private:
    int i_iRegMarkState = 0;
    foundation::DimDouble i_dmRBMargin;
    std::optional<IfPreviewPrinter::AreaPoints> i_statPrn;
};

// The frame of the part of the source page a job keeps after its trims, over the page drawn
// from the view's top-left corner at the view's resolution (read at every paint).
class PainterTrimming final : public gui::AbStrategicViewerPainter {
public:
    explicit PainterTrimming(std::shared_ptr<editor::EditJobStructure> job);
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    std::shared_ptr<editor::EditJobStructure> i_strctEditJob;
};

} // namespace kelp::layout
