// A ruler painter: millimetre or inch graduations and labels along one edge of a ruler canvas,
// value 0 at the far (right or bottom) end of the drawn area. Owned by the editor that shows
// the ruler; painted on the GUI thread.
#pragma once

#include "gui/AbStrategicViewerPainter.h"

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/Qt>
#include <QtGui/QColor>

#include <optional>
#include <utility>

class QFont;
class QFontMetrics;

namespace kelp::gui {

class AbPainterScale : public AbStrategicViewerPainter {
public:
    static constexpr const char *FONT_NAME_SCALE = "Courier";
    // In pixels of the ruler image, as the labels were laid out on a 72-dpi screen.
    static constexpr int FONT_SIZE_SCALE = 13;
    static QColor colorLine();
    static QColor colorFont();
    static QFont fontScale();

    // One graduation line in ruler pixels (x1 == x2 for horizontal rulers).
    struct Tick {
        QPoint oFrom;
        QPoint oTo;
        bool bLong = false;
        bool operator==(const Tick &) const = default;
    };
    // One label: pos is its left (horizontal) or top (vertical) end along the axis.
    struct Label {
        int iValue = 0; // in the scale's units (mm or tenths of an inch)
        QString sText;
        int iPos = 0;
        int iWidth = 0;
        bool operator==(const Label &) const = default;
    };
    struct Marks {
        QList<Tick> oTick_l;
        QList<Label> oLabel_l;
        int iLabelStep = 0; // scale units between long graduations
        int iTickStep = 0;
        int iSkip = 0;      // labels on every skip-th long graduation
    };

    void paint(const StrategicCanvas &viewer, QPainter &graphics) override;

    // offset: the scroll offset in dots along the ruler's axis; area: the whole drawn size.
    void setDrawArea(const QPoint &offset, const foundation::DimDouble &area);
    void setDrawArea(const QPoint &offset, const QSize &area);
    void setMinusScale(bool minus) { i_bMinusScale = minus; }
    void setAbsValue(bool abs) { i_bAbsValue = abs; }
    QPoint getDrawPoint() const { return i_ptDraw; }
    foundation::DimDouble getDrawAreaSize() const { return i_dimArea; }

    // Where the graduations and labels fall on a ruler of the given size and resolution
    // (dots per inch along the axis), measured with fm. Empty when the resolution is 0.
    // shown: the part of the ruler in sight along its axis, [from, to) in ruler pixels; none for
    // the whole ruler. A label that would run past either end of it is left out.
    Marks layout(int width, int height, double dpi, const QFontMetrics &fm,
                 std::optional<std::pair<int, int>> shown = std::nullopt) const;

    Qt::Orientation getOrientation() const { return i_eOrientation; }

protected:
    // unitsPerInch: 25.4 for millimetres, 10 for tenths of an inch; labelDivisor turns a value
    // into the label's number (1 or 10).
    AbPainterScale(Qt::Orientation orientation, double unitsPerInch, int labelDivisor);

private:
    QPoint i_ptDraw;
    foundation::DimDouble i_dimArea;
    bool i_bAbsValue = false;
    bool i_bMinusScale = false;
    Qt::Orientation i_eOrientation;
    double i_dUnitsPerInch;
    int i_iLabelDivisor;
};

} // namespace kelp::gui
