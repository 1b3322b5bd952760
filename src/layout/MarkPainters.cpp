// The exclusive-or marks of the flatbed previews and the trimming view share their drawing
// helpers; they are defined together.
#include "layout/MarkPainters.h"

#include "layout/XorPaint.h"

#include "editor/EditJobStructure.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "gui/StrategicCanvas.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/SizeCalc.h"

#include <QtGui/QPainter>

#include <cmath>

namespace kelp::layout {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

namespace markpaint {

// Positions become whole dots the way an integer cast does: toward zero.
int whole(double value)
{
    // Converting a NaN or an infinity to int is undefined, so both become 0. For finite values the
    // cast moves negatives up: -0.4 gives 0 and -1.7 gives -1.
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}

// The origin of the drawing image in the component.
QPoint drawOrigin(const gui::StrategicCanvas &viewer)
{
    // Callers add this origin to a dot position to compare it with the component's size, and
    // subtract it to turn a component position into a drawing one. Without clipping the two
    // systems coincide.
    return viewer.isUseClip() ? viewer.getDrawArea().topLeft() : QPoint();
}

// The border of (x, y) to (x + w, y + h), every dot exactly once (exclusive-or needs it).
void outline(QPainter &graphics, int x, int y, int w, int h, const QColor &color)
{
    // A zero width or height is still drawn, as a line or a single dot; only a negative size draws
    // nothing.
    if (w < 0 || h < 0)
        return;
    graphics.fillRect(QRect(x, y, w + 1, 1), color);
    if (h > 0)
        graphics.fillRect(QRect(x, y + h, w + 1, 1), color);
    // The sides leave the corner dots to the top and bottom rows, because a dot painted twice
    // would cancel itself. With w = 4 and h = 3 the rows take 5 dots each and the sides 2 each,
    // which is the 14 dots of the border. At w = 0 both sides are the same column, so only one is
    // drawn.
    if (h > 1) {
        graphics.fillRect(QRect(x, y + 1, 1, h - 1), color);
        if (w > 0)
            graphics.fillRect(QRect(x + w, y + 1, 1, h - 1), color);
    }
}

// A filled circle in the 5 x 5 dot box at (x, y).
void dot5(QPainter &graphics, int x, int y, const QColor &color)
{
    // The three bars do not overlap, for the same exclusive-or reason; they cover 3 + 15 + 3 = 21
    // dots and leave out the four corners.
    graphics.fillRect(QRect(x + 1, y, 3, 1), color);
    graphics.fillRect(QRect(x, y + 1, 5, 3), color);
    graphics.fillRect(QRect(x + 1, y + 4, 3, 1), color);
}

double round6(double value)
{
    // Six decimals absorb the floating-point error of the conversion, so that a value such as
    // -1.0000000001 still passes a limit test against -1.0.
    return std::round(value * 1e6) / 1e6;
}

} // namespace markpaint

// LED pointer.

void PainterLedPointer::forceSetLedState(int state)
{
    // After a state that drops the snapshot, going back to STATE_AREA or STATE_POINT draws nothing
    // until forceGetLed() has stored points again.
    i_iLedState = state;
    if (state == STATE_NONE || state == STATE_INVALID)
        i_statPrn.reset();
}

void PainterLedPointer::forceSetImageOriginPoint(double scan, double feed)
{
    // These millimetres are used only in STATE_IMAGE_ORIGIN, which needs no snapshot; setting them
    // does not change the state.
    i_dImgOrgPtScan = scan;
    i_dImgOrgPtFeed = feed;
}

void PainterLedPointer::forceGetLed()
{
    i_statPrn = IfPreviewPrinter::get()->getAreaPoints();
}

void PainterLedPointer::_setFontInfo(QPainter &graphics)
{
    QFont font(QString::fromLatin1(FONT_NAME));
    // The hint lets the font matcher fall back to another typewriter face where the named one is
    // not installed.
    font.setStyleHint(QFont::TypeWriter);
    // Points of the 72-dpi preview: one dot each.
    font.setPixelSize(FONT_POINT);
    // Exclusive-or text must not blend its edges.
    font.setStyleStrategy(QFont::NoAntialias);
    graphics.setFont(font);
    // paint() measures the labels with these metrics, so they must come from the font just set and
    // exist before the first measurement.
    i_mtrxFont.emplace(font);
}

void PainterLedPointer::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    if (i_iLedState == STATE_NONE || i_iLedState == STATE_INVALID)
        return;
    const DimDouble m = i_dmRBMargin;
    RectDouble mm;
    if (i_iLedState == STATE_IMAGE_ORIGIN) {
        // A single point is passed on as a rectangle of zero size, so that both cases share one
        // conversion to dots.
        mm = RectDouble(i_dImgOrgPtScan + m.getWidth(), i_dImgOrgPtFeed + m.getHeight(), 0.0, 0.0);
    } else {
        if (!i_statPrn)
            return;
        const QPoint p1 = i_statPrn->oP1;
        const QPoint p2 = i_statPrn->oP2;
        // Only the position is shifted by the margin, not the size: points (10, 20) and (110, 70)
        // with a margin of 5 each way give (15, 25) with size 100 x 50.
        mm = RectDouble(p1.x() + m.getWidth(), p1.y() + m.getHeight(), p2.x() - p1.x(),
                        p2.y() - p1.y());
    }
    const RectDouble r = viewer.convRectToDot(mm);
    const QSize s = viewer.getSize();
    const QPoint d = markpaint::drawOrigin(viewer);
    const QString t1 = foundation::LiteralLocalizer::getString(QString::fromLatin1(STR_P1));
    const QString t2 = foundation::LiteralLocalizer::getString(QString::fromLatin1(STR_P2));

    // Font, pen and drawing mode are changed below; the matching restore keeps them from reaching
    // whatever is painted next.
    graphics.save();
    _setFontInfo(graphics);
    const int ascent = i_mtrxFont->ascent();
    const int descent = i_mtrxFont->descent();
    const int w1 = i_mtrxFont->horizontalAdvance(t1);
    const int w2 = i_mtrxFont->horizontalAdvance(t2);
    XorPaint::setXorMode(graphics);
    const QColor layout = XorPaint::xorColor(colorLayout(), viewer.getBackground());
    const QColor point = XorPaint::xorColor(colorPoint(), viewer.getBackground());
    const auto text = [&](double x, double y, const QString &label) {
        graphics.setPen(layout);
        graphics.drawText(QPoint(markpaint::whole(x), markpaint::whole(y)), label);
    };
    if (i_iLedState == STATE_AREA) {
        markpaint::outline(graphics, markpaint::whole(r.getX() - 1.0),
                           markpaint::whole(r.getY() - 1.0), markpaint::whole(r.getWidth()),
                           markpaint::whole(r.getHeight()), layout);
        // The first point: the bottom-right corner, labelled below right.
        const double xr = r.getX() - 1.0 + r.getWidth();
        const double yb = r.getY() - 1.0 + r.getHeight();
        // The first point is left out, dot and label, once its corner lies beyond the right or
        // bottom edge of the component.
        if (xr + d.x() <= s.width() && yb + d.y() <= s.height()) {
            double x = xr + 1.0;
            // A label that would cross the right edge is pushed left to end there. With a
            // component 400 wide, a label of 14 and no origin offset, xr = 390 gives 405, so x
            // becomes 386 instead of 391.
            if (xr + w1 + 1.0 + d.x() >= s.width())
                x = s.width() - w1 - d.x();
            double y = yb + ascent + 1.0;
            // Text is placed by its baseline, so the ascent puts it below the corner and the
            // descent counts in the test against the bottom edge.
            if (yb + ascent + descent + 1.0 + d.y() >= s.height())
                y = s.height() - 1.0 - d.y();
            text(x, y, t1);
            markpaint::dot5(graphics, markpaint::whole(xr - 2.0), markpaint::whole(yb - 2.0),
                            point);
        }
        // The second point: the top-left corner, labelled above left.
        const double xl = markpaint::round6(r.getX() - 1.0);
        const double yt = markpaint::round6(r.getY() - 1.0);
        if (xl + d.x() >= -1.0 && yt + d.y() >= -1.0) {
            double x = xl - w2 - 1.0;
            // At the left edge the label starts at component position 0, which is -d.x() in
            // drawing coordinates.
            if (x + d.x() < 0.0)
                x = -d.x();
            double y = yt - 1.0;
            // If the label does not fit above the corner, its baseline drops to one ascent below
            // the top edge, so the text starts at that edge.
            if (yt - (ascent + descent) - 1.0 + d.y() < 0.0)
                y = ascent - d.y();
            text(x, y, t2);
            markpaint::dot5(graphics, markpaint::whole(xl - 2.0), markpaint::whole(yt - 2.0),
                            point);
        }
    } else {
        // STATE_POINT and STATE_IMAGE_ORIGIN both end here and use the first label; the size of r
        // plays no part.
        const double px = r.getX() - 1.0;
        const double py = r.getY() - 1.0;
        if (px + d.x() >= -1.0 && px + d.x() <= s.width() && py + d.y() >= -1.0 &&
            py + d.y() <= s.height()) {
            // The label is centred on the point: a width of 14 and px = 200 give x = 194. The
            // tests that follow move it back inside at the right or left edge.
            const int half = w1 / 2;
            double x = px - half + 1.0;
            if (px + half + 1.0 + d.x() >= s.width())
                x = s.width() - w1 - d.x();
            else if (px + d.x() - half - 1.0 < 0.0)
                x = -d.x();
            // The baseline sits two dots above the point unless the text would cross the top. With
            // ascent 10, descent 3, no offset and py = 8, the test gives -7 and the baseline
            // becomes 10.
            double y = py - 2.0;
            if (py - (ascent + descent) - 2.0 + d.y() < 0.0)
                y = ascent - d.y();
            text(x, y, t1);
            markpaint::dot5(graphics, markpaint::whole(px - 2.0), markpaint::whole(py - 2.0),
                            point);
        }
    }
    graphics.restore();
}

// Register mark.

void PainterRegisterMark::forceSetRegisterMarkState(int state)
{
    // The snapshot must be taken after leaving states 0 and 1, since setting either one discards
    // it.
    i_iRegMarkState = state;
    if (state == 0 || state == 1)
        i_statPrn.reset();
}

void PainterRegisterMark::forceGetRegisterMark()
{
    i_statPrn = IfPreviewPrinter::get()->getAreaPoints();
}

void PainterRegisterMark::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    // Any other state value draws, provided a snapshot is held.
    if (i_iRegMarkState == 0 || i_iRegMarkState == 1 || !i_statPrn)
        return;
    // The status carries the mark in tenths of a millimetre.
    const PtDouble at = viewer.convPointToDot(
        PtDouble(i_statPrn->oP1.x() / 10.0 + i_dmRBMargin.getWidth(),
                 i_statPrn->oP1.y() / 10.0 + i_dmRBMargin.getHeight()));
    const int x = markpaint::whole(at.getX() - 1.0);
    const int y = markpaint::whole(at.getY() - 1.0);
    const int arm = REG_MARK_LENGTH;
    graphics.save();
    XorPaint::setXorMode(graphics);
    const QColor color = XorPaint::xorColor(colorRegMark(), viewer.getBackground());
    // The horizontal arm owns the centre dot: for x = 100 it covers 90 to 110, while the vertical
    // pieces stop one dot above and below y.
    graphics.fillRect(QRect(x - arm, y, 2 * arm + 1, 1), color);
    graphics.fillRect(QRect(x, y - arm, 1, arm), color);
    graphics.fillRect(QRect(x, y + 1, 1, arm), color);
    graphics.restore();
}

// Trimming frame.

PainterTrimming::PainterTrimming(std::shared_ptr<editor::EditJobStructure> job)
    : i_strctEditJob(std::move(job))
{
}

void PainterTrimming::paint(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    // Trims and page size come from the job at each paint, so an edit shows at the next repaint;
    // without either source there is no frame.
    if (!i_strctEditJob || !i_strctEditJob->getEditParam() || !i_strctEditJob->getSpoolInfo())
        return;
    const jobmodel::XmlEdit &edit = *i_strctEditJob->getEditParam();
    const DimDouble page = i_strctEditJob->getSpoolInfo()->queryPaperSizeMm();
    const DimDouble dpi = viewer.getDpi();
    const double l = edit.getOrgTrimLeft(), t = edit.getOrgTrimTop();
    const double r = edit.getOrgTrimRight(), b = edit.getOrgTrimBottom();
    // Dots per millimetre, separately for each axis as the resolutions may differ; 254 dpi gives
    // 10.
    const double perMmX = dpi.getWidth() / foundation::SizeCalc::MM_PER_INCH;
    const double perMmY = dpi.getHeight() / foundation::SizeCalc::MM_PER_INCH;
    // The kept part (r, b, W - l - r, H - t - b) of a page shown from the view's top-left
    // corner: l dots from the left edge, t from the top.
    double x = l * perMmX - 1.0;
    // At 10 dots per mm, a 210 mm wide page trimmed 10 left and 20 right gives x = 99 and w =
    // 1800.
    double y = t * perMmY - 1.0;
    const double w = (page.getWidth() - l - r) * perMmX;
    const double h = (page.getHeight() - t - b) * perMmY;
    // One test covers all four values, because a NaN or an infinity in any of them makes the sum
    // non-finite.
    if (!std::isfinite(x + y + w + h))
        return;
    // An untrimmed edge gives -1, which would put the line outside the view; it is moved to 0 and
    // the size stays as it was.
    if (x < 0.0)
        x = 0.0;
    if (y < 0.0)
        y = 0.0;
    const QPoint d = markpaint::drawOrigin(viewer);
    graphics.save();
    XorPaint::setXorMode(graphics);
    // x and y count from the component's corner, so the drawing origin is taken off. Trims that
    // exceed the page by a dot or more give a negative size, for which outline() draws nothing.
    markpaint::outline(graphics, markpaint::whole(x) - d.x(), markpaint::whole(y) - d.y(),
                       markpaint::whole(w), markpaint::whole(h),
                       XorPaint::xorColor(Qt::black, viewer.getBackground()));
    graphics.restore();
}

} // namespace kelp::layout
