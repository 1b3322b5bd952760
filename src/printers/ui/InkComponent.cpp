/*
 * Paints one ink slot as a row of cells and makes such rows through a shared factory. Each paint
 * calls queryLook, which combines the slot's status, the colour table and the two level flags into
 * a name, a colour and a percentage; paintEvent then only draws that result. Nothing is cached
 * between paints, so a refilled table or a changed record appears with the next repaint.
 */
#include "printers/ui/InkComponent.h"

#include "settings/AbPrnStat.h"
#include "settings/InkNames.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <mutex>

namespace kelp::printers {

namespace {

QString unknownInkText()
{
    return foundation::LiteralLocalizer::getString(QStringLiteral("v000"));
}

// Guards the pointer below while it is created, handed out or reset.
std::mutex c_oInkFactoryLock;
std::shared_ptr<InkComponentFactory> c_pInkFactory;

} // namespace

InkComponent::InkComponent(const QString &number,
                           std::shared_ptr<const settings::AbPrnStat> status, int slot,
                           std::shared_ptr<const settings::DbRecords> colors, int inkIndex,
                           std::shared_ptr<settings::AbPropModel> model, int slotCount)
    : i_sNumData(number), i_statPrn(std::move(status)), i_iSlot(slot),
      i_rcrdsColor(std::move(colors)), i_idxInk(inkIndex), i_propModel(std::move(model)),
      i_nSlots(slotCount)
{
    // Equal minimum and maximum fix the height, while the width may grow with the tab.
    setMinimumHeight(HEIGHT);
    setMaximumHeight(HEIGHT);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only sets the flag and requests no repaint; the row changes when it is next painted.
void InkComponent::setInkRemain(bool show)
{
    i_bInkRemain = show;
}

QSize InkComponent::sizeHint() const
{
    return {220, HEIGHT};
}

QSize InkComponent::minimumSizeHint() const
{
    return {120, HEIGHT};
}

InkComponent::Look InkComponent::queryLook() const
{
    Look look;
    // Without a status record the slot is treated as a default InkStat.
    const settings::InkStat ink = i_statPrn ? i_statPrn->getInkStat(i_iSlot) : settings::InkStat();
    // What the cartridge itself reports comes before the colour table, which is asked only when
    // the slot has no such cartridge.
    if (ink.isIcCartridge()) {
        look.iColorCode = ink.getInkColor();
        // The cartridge's ink by the name the ink set gives it, as the other windows name it.
        look.sName = (i_rcrdsColor ? settings::InkNames::ofColorTable(*i_rcrdsColor)
                                   : settings::InkNames())
                         .nameOf(look.iColorCode);
    } else if (i_rcrdsColor && i_idxInk >= 0 && i_idxInk < i_rcrdsColor->size()) {
        // The index must lie inside the table. With 4 inks, index 3 reads the last row and index 4
        // goes to the branch for slots without ink.
        const settings::DbRecord &row = i_rcrdsColor->getRecord(i_idxInk);
        look.sName = row.getString(QStringLiteral("InkColorName"));
        look.iColorCode = row.getInteger(QStringLiteral("InkColorCode"));
    } else if (i_rcrdsColor && i_rcrdsColor->size() > 0 && i_idxInk >= i_rcrdsColor->size()) {
        // A slot the known ink set has no ink for holds none: no name and no level, rather
        // than an unknown ink.
        look.sName = QString();
        // Returns at once, because the level worked out at the end would replace the -1.
        look.iPercent = -1;
        look.clrName = QColor(Qt::gray);
        return look;
    } else {
        // Reached with no table, an empty table or a negative index: the ink is unknown rather
        // than absent.
        look.sName = unknownInkText();
        look.iColorCode = 15;
    }
    // An unknown level wins over the other flag. With a known level of 40 the row shows 40, or 0
    // when i_bInkRemain is off.
    look.iPercent = !i_bLevelKnown ? -1 : i_bInkRemain ? ink.getPctRemain() : 0;
    // The comparison is on the displayed text, so any source that gives this name turns it red.
    // Otherwise 2 and above is black, while 1, 0 and -1 are gray.
    if (look.sName == unknownInkText())
        look.clrName = Qt::red;
    else
        look.clrName = look.iPercent > 1 ? QColor(Qt::black) : QColor(Qt::gray);
    return look;
}

void InkComponent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // Centres the text in the row: an ascent of 11 and a descent of 3 leave 2 pixels, so the
    // baseline is at 11 + 1 = 12.
    const int baseline = metrics.ascent() + (HEIGHT - metrics.ascent() - metrics.descent()) / 2;
    const QRect area = contentsRect().adjusted(0, 0, -1, -1);
    bool digits = !i_sNumData.isEmpty();
    for (const QChar c : i_sNumData)
        digits = digits && c.isDigit();
    // A numeric label is measured by the slot count, not by its own number, so with 12 slots the
    // rows "3" and "12" get equally wide cells. Other labels, the empty one included, use the
    // width of "W".
    const int numberWidth =
        (digits ? metrics.horizontalAdvance(QString::number(i_nSlots))
                : metrics.horizontalAdvance(QStringLiteral("W"))) + 4;
    const int percentWidth = metrics.horizontalAdvance(QStringLiteral("100%")) + 4;
    // The name and the bar share what the outer cells leave. If that is 175, the bar gets 122 and
    // the name 53; in a very narrow widget both become 0 instead of negative.
    const int rest = std::max(0, area.width() - numberWidth - percentWidth);
    const int barWidth = int(rest * 0.7);
    const int nameWidth = rest - barWidth;
    const int columns[4] = {numberWidth, nameWidth, barWidth, percentWidth};
    int lefts[4];
    int x = area.left();
    for (int i = 0; i < 4; ++i) {
        lefts[i] = x;
        x += columns[i];
    }
    const Look look = queryLook();

    for (int i = 0; i < 4; ++i) {
        const QRect cell(lefts[i], 0, columns[i], HEIGHT);
        painter.fillRect(cell, COLOR_BACK);
        painter.setPen(Qt::gray);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter.setPen(Qt::black);
    painter.drawText(lefts[0] + (numberWidth - metrics.horizontalAdvance(i_sNumData)) / 2,
                     baseline, i_sNumData);
    // The clip cuts a long name at its cell's edge; restore lifts it again, or the bar and
    // percentage would not be drawn.
    painter.save();
    painter.setClipRect(QRect(lefts[1], 0, nameWidth, HEIGHT));
    painter.setPen(look.clrName);
    painter.drawText(lefts[1] + 2, baseline, look.sName);
    painter.restore();
    if (look.iPercent >= 0) {
        // Rounds to the nearest pixel: with a bar cell of 122, 33 % is 40.26 and gives 40. At 0 %
        // no bar is drawn, but the text "0%" still is.
        const int width =
            std::max(int(float(look.iPercent) * float(barWidth) / 100.0f + 0.5f), 0);
        const QRect bar(lefts[2] + 1, 1, width, HEIGHT - 2);
        if (width > 0) {
            const QColor ink = foundation::ColorLiteral::getInkColor(look.iColorCode);
            painter.fillRect(bar, ink);
            // A raised edge: light on top and left, dark below and right.
            painter.setPen(ink.lighter(150));
            painter.drawLine(bar.topLeft(), bar.topRight());
            painter.drawLine(bar.topLeft(), bar.bottomLeft());
            painter.setPen(ink.darker(150));
            painter.drawLine(bar.bottomLeft(), bar.bottomRight());
            painter.drawLine(bar.topRight(), bar.bottomRight());
        }
        const QString text = QString::number(look.iPercent) + QLatin1Char('%');
        painter.setPen(Qt::black);
        painter.drawText(lefts[3] + (percentWidth - metrics.horizontalAdvance(text)) / 2,
                         baseline, text);
    }
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

std::shared_ptr<InkComponentFactory> InkComponentFactory::getInstance()
{
    std::scoped_lock guard(c_oInkFactoryLock);
    if (!c_pInkFactory)
        c_pInkFactory = std::make_shared<InkComponentFactory>();
    return c_pInkFactory;
}

void InkComponentFactory::disposeInstance()
{
    // Drops only this reference. A caller that still holds the factory keeps it alive, and the
    // next getInstance makes a new one.
    std::scoped_lock guard(c_oInkFactoryLock);
    c_pInkFactory.reset();
}

InkComponent *InkComponentFactory::create(const QString &key, const QString &number,
                                          std::shared_ptr<const settings::AbPrnStat> status,
                                          int slot,
                                          std::shared_ptr<const settings::DbRecords> colors,
                                          int inkIndex,
                                          std::shared_ptr<settings::AbPropModel> model,
                                          int slotCount) const
{
    // The row has no parent yet, so the caller has to place it in a widget or layout that takes
    // ownership.
    auto *made = new InkComponent(number, std::move(status), slot, std::move(colors), inkIndex,
                                  std::move(model), slotCount);
    made->setObjectName(key);
    return made;
}

} // namespace kelp::printers
