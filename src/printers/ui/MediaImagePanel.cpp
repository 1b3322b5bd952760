/*
 * Paints one or two rolls with a dimension line below the widths, taking the numbers from the
 * printer status at paint time. paintEvent asks querySizeTexts for the texts and _isTwin for the
 * layout, and both read the shared status and model anew, so forceDisp only has to request a
 * repaint. Without a ready status the picture falls back to a single roll of width 0.
 */
#include "printers/ui/MediaImagePanel.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPropModel.h"

#include "gui/LengthUnit.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/values/SizeCalc.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

namespace kelp::printers {

MediaImagePanel::MediaImagePanel(const QString &key,
                                 std::shared_ptr<const settings::AbPrnStat> status,
                                 std::shared_ptr<settings::AbPropModel> model)
    : gui::AbMappablePanel(key), i_statPrn(std::move(status)), i_propModel(std::move(model)),
      i_bInch(gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH)
{
    // The font comes first because the minimum height on the next line is measured with it. The
    // length unit was read once in the initializer list, so an existing panel keeps its unit.
    i_fntInd = queryIndicatorFont();
    setMinimumHeight(QFontMetrics(i_fntInd).height() + DOT_ARROW_BASE + 10);
    _buildPanel();
}

QFont MediaImagePanel::queryIndicatorFont()
{
    QFont font(QString::fromLatin1(FONT_NAME_SEL), FONT_PT_SEL);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

QSize MediaImagePanel::sizeHint() const
{
    return {200, QFontMetrics(i_fntInd).height() + DOT_ARROW_BASE + 14};
}

void MediaImagePanel::forceDisp()
{
    update();
}

QString MediaImagePanel::querySizeText(double mm, bool inch)
{
    // The cast cuts off fractions of a millimetre rather than rounding them: 12.7 gives "12".
    return inch ? foundation::SizeCalc::convMmToInchStr(mm, 1) : QString::number(qint64(mm));
}

bool MediaImagePanel::_isTwin() const
{
    // The null and readiness checks come first, so a true result also tells querySizeTexts that it
    // may dereference i_statPrn.
    return i_statPrn && i_statPrn->isStatusReady() && i_propModel
        && i_propModel->getBoolean(QStringLiteral("A_TwinRoll")) && i_statPrn->getMediaCount() > 1;
}

QList<MediaImagePanel::SizeText> MediaImagePanel::querySizeTexts() const
{
    QList<SizeText> texts;
    if (_isTwin()) {
        const qint64 right = i_statPrn->getRigthMediaWidth();
        // The three widths add up to the scan width. With scan 1600, left origin 900 and right
        // width 700, the left roll is 700, the gap 200 (in red) and the right roll 700.
        const qint64 left = i_statPrn->getScan() - i_statPrn->getLeftOrg();
        texts << SizeText{querySizeText(double(left), i_bInch), Qt::blue}
              << SizeText{querySizeText(double(i_statPrn->getLeftOrg() - right), i_bInch), Qt::red}
              << SizeText{querySizeText(double(right), i_bInch), Qt::blue};
    } else {
        const qint64 scan = i_statPrn && i_statPrn->isStatusReady() ? i_statPrn->getScan() : 0;
        texts << SizeText{querySizeText(double(scan), i_bInch), Qt::blue};
    }
    return texts;
}

void MediaImagePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), foundation::ColorLiteral::COLOR_AREA_OUTSIDE);
    const auto drawRoll = [&](int x, int rollWidth) {
        painter.fillRect(x, 0, rollWidth, h, foundation::ColorLiteral::COLOR_AREA_INSIDE);
        painter.setPen(Qt::black);
        // drawRect's outline reaches one pixel beyond the given height, so h - 1 keeps the bottom
        // edge inside the widget.
        painter.drawRect(x, 0, rollWidth, h - 1);
    };
    const int y = h - DOT_ARROW_BASE;
    const auto drawArrow = [&](int x1, int x2) {
        painter.setPen(Qt::black);
        painter.drawLine(x1, y, x1 + DOT_ARROW_WIDTH, y - DOT_ARROW_HEIGHT);
        painter.drawLine(x1, y, x1 + DOT_ARROW_WIDTH, y + DOT_ARROW_HEIGHT);
        painter.drawLine(x2, y, x2 - DOT_ARROW_WIDTH, y - DOT_ARROW_HEIGHT);
        painter.drawLine(x2, y, x2 - DOT_ARROW_WIDTH, y + DOT_ARROW_HEIGHT);
    };
    painter.setFont(i_fntInd);
    const QFontMetrics metrics(i_fntInd);
    // drawText takes the baseline, not the top of the text, so the ascent is added to keep the
    // widths at the upper edge, above the dimension line.
    const int baseline = metrics.leading() + metrics.ascent();
    const auto drawSize = [&](int x1, int x2, const SizeText &text) {
        painter.setPen(text.clrText);
        const int centre = x1 + (x2 - x1) / 2;
        painter.drawText(centre - metrics.horizontalAdvance(text.sText) / 2, baseline, text.sText);
    };
    const QList<SizeText> texts = querySizeTexts();
    const int o = DOT_AREA_OUTSIDE;
    if (_isTwin()) {
        // Roll, gap and roll get a third each. A width of 220 gives t = 66: rolls start at 10 and
        // 142, and the last dimension runs from 142 to 210, taking up the 2 pixels lost in the
        // division.
        const int t = (w - 2 * o) / 3;
        drawRoll(o, t);
        drawRoll(2 * t + o, t);
        painter.setPen(Qt::black);
        painter.drawLine(o, y, w - o, y);
        drawArrow(o, t + o);
        drawArrow(t + o, 2 * t + o);
        drawArrow(2 * t + o, w - o);
        // value() returns an empty text for an index outside the list, so a list shorter than the
        // layout expects does not stop the painting.
        drawSize(o, t + o, texts.value(0));
        drawSize(t + o, 2 * t + o, texts.value(1));
        drawSize(2 * t + o, w - o, texts.value(2));
    } else {
        drawRoll(o, w - 2 * o);
        painter.setPen(Qt::black);
        painter.drawLine(o, y, w - o, y);
        drawArrow(o, w - o);
        drawSize(o, w - o, texts.value(0));
    }
}

} // namespace kelp::printers
