// The painters of the print-area picture and of its two indicator strips: the flatbed table
// with its max area, the print area, the sample job picture at the origin, the origin cross,
// and on the strips the area's edge markers, the origin marker and the distances between them
// (measured from the right and bottom, or from the left and top for "AreaDispOrgLT" models;
// in mm or inches). Every paint reads the preset afresh. Held by the picture panel; GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

namespace kelp::settings {
class AbTextProperty;
}

namespace kelp::layout {

class AbInfArea;

class PainterTable final : public gui::AbStrategicViewerPainter {
public:
    explicit PainterTable(const AbInfArea *area) : i_infArea(area) {}
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    const AbInfArea *i_infArea;
};

// Base of the painters that draw a preset's values.
class AbPrintAreaValuePainter : public gui::AbStrategicViewerPainter {
public:
    static QColor colorAreaInside() { return QColor(255, 255, 255); }
    static QColor colorClipLine() { return QColor(255, 0, 0); }
    static QColor colorOrgLine() { return QColor(0, 0, 255); }

    void setTarget(const settings::AbTextProperty *area) { i_propArea = area; }

protected:
    explicit AbPrintAreaValuePainter(const AbInfArea *area) : i_infArea(area) {}
    double _get(const char *key) const;
    int _getInt(const char *key) const;
    // The print area and the origin in picture millimetres.
    double _clipX() const;
    double _clipY() const;
    double _orgX() const;
    double _orgY() const;

    const settings::AbTextProperty *i_propArea = nullptr;
    const AbInfArea *i_infArea;
};

class PainterClip final : public AbPrintAreaValuePainter {
public:
    explicit PainterClip(const AbInfArea *area) : AbPrintAreaValuePainter(area) {}
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
};

// The sample job picture at the origin, placed by the policies and clipped to the area.
class PainterOmit final : public AbPrintAreaValuePainter {
public:
    PainterOmit(const AbInfArea *area, const QImage &image)
        : AbPrintAreaValuePainter(area), i_omitImage(image)
    {
    }
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;

private:
    QImage i_omitImage;
};

class PainterOrg final : public AbPrintAreaValuePainter {
public:
    explicit PainterOrg(const AbInfArea *area) : AbPrintAreaValuePainter(area) {}
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
};

// An indicator strip: markers and distances along one axis.
class AbPainterAreaIndicator : public AbPrintAreaValuePainter {
public:
    static QColor colorInd() { return QColor(191, 127, 191); }
    static QColor colorIntvl() { return QColor(0, 0, 255); }
    static constexpr const char *FONT_IND_NAME = "Courier";
    static constexpr int FONT_IND_POINT = 10;

    void setDcmlKeyMov(int decimals) { i_dcmlKeyMov = decimals; }
    int getDcmlKeyMov() const { return i_dcmlKeyMov; }
    void paint(const gui::StrategicCanvas &viewer, QPainter &graphics) override;
    // The texts of the origin's and the gap's distance.
    QString _getOrgStr() const { return _format(_orgDistance()); }
    QString _getDivStr() const { return _format(_divDistance()); }

    // Pixels kept free on either side of a marker's centre (its half-width and a gap).
    static constexpr int MARKER_CLEARANCE = 9;
    // Where a distance text of width pixels starts along a strip of length pixels: centred on
    // the segment from..to when it fits there, else just past either end of the segment, else
    // anywhere along the strip; always clear of the taken spans (markers, earlier texts) where
    // there is such room, and never past the strip's ends.
    static int textStart(double from, double to, int width, int length,
                         const QList<QPair<double, double>> &taken);

protected:
    AbPainterAreaIndicator(const AbInfArea *area, bool horizontal, bool leftTop)
        : AbPrintAreaValuePainter(area), i_bHorizontal(horizontal), i_bLeftTop(leftTop)
    {
    }
    virtual QString _format(double mm) const = 0;
    double _orgDistance() const;
    double _divDistance() const;

    int i_dcmlKeyMov = 0;

private:
    void _drawMarker(QPainter &graphics, double at, bool filled) const;
    void _drawText(QPainter &graphics, const QString &text, double from, double to, int baseline,
                   int length, QList<QPair<double, double>> &taken) const;

    bool i_bHorizontal;
    bool i_bLeftTop;
};

// The eight strips: horizontal or vertical, left-top or right-bottom, mm or inch.
class AbPainterAreaIndicatorMm : public AbPainterAreaIndicator {
protected:
    using AbPainterAreaIndicator::AbPainterAreaIndicator;
    QString _format(double mm) const override;
};

class AbPainterAreaIndicatorInch : public AbPainterAreaIndicator {
protected:
    using AbPainterAreaIndicator::AbPainterAreaIndicator;
    QString _format(double mm) const override;
};

#define KELP_AREA_INDICATOR(Name, Base, horizontal, leftTop)                                       \
    class Name final : public Base {                                                              \
    public:                                                                                       \
        explicit Name(const AbInfArea *area) : Base(area, horizontal, leftTop) {}                 \
    };
KELP_AREA_INDICATOR(PainterAreaIndicatorHLTmm, AbPainterAreaIndicatorMm, true, true)
KELP_AREA_INDICATOR(PainterAreaIndicatorHLTinch, AbPainterAreaIndicatorInch, true, true)
KELP_AREA_INDICATOR(PainterAreaIndicatorHRBmm, AbPainterAreaIndicatorMm, true, false)
KELP_AREA_INDICATOR(PainterAreaIndicatorHRBinch, AbPainterAreaIndicatorInch, true, false)
KELP_AREA_INDICATOR(PainterAreaIndicatorVLTmm, AbPainterAreaIndicatorMm, false, true)
KELP_AREA_INDICATOR(PainterAreaIndicatorVLTinch, AbPainterAreaIndicatorInch, false, true)
KELP_AREA_INDICATOR(PainterAreaIndicatorVRBmm, AbPainterAreaIndicatorMm, false, false)
KELP_AREA_INDICATOR(PainterAreaIndicatorVRBinch, AbPainterAreaIndicatorInch, false, false)
#undef KELP_AREA_INDICATOR

} // namespace kelp::layout
