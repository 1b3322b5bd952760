/*
 * Converts dialog units to pixels from the metrics of one font, taken once in the constructor.
 */
#include "updater/ui/DialogUnits.h"

#include <QtCore/QStringList>
#include <QtGui/QFontMetrics>

namespace kelp::updater {

DialogUnits::DialogUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    // The average width of the Latin letters, rounded as the dialog manager rounds it.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves with rounding: 390 pixels for the 52 letters give 390 / 26 = 15, then (15 + 1) / 2 =
    // 8. The minimum of 1 keeps controls from collapsing to nothing.
    i_iBaseX = qMax(1, (letters / 26 + 1) / 2);
    i_iBaseY = qMax(1, metrics.height());
}

int DialogUnits::_x(int units) const
{
    // Adding half the divisor rounds to the nearest pixel: 6 units at a base of 7 give (42 + 2) /
    // 4 = 11.
    return (units * i_iBaseX + 2) / 4;
}

int DialogUnits::_y(int units) const
{
    return (units * i_iBaseY + 4) / 8;
}

QRect DialogUnits::rect(int x, int y, int width, int height) const
{
    return QRect(_x(x), _y(y), _x(width), _y(height));
}

QSize DialogUnits::size(int width, int height) const
{
    return QSize(_x(width), _y(height));
}

QFont DialogUnits::dialogFont(const QString &family, int points, bool japanese)
{
    QFont font;
    QStringList families{family};
    if (japanese)
        families.append(QStringLiteral("IPAGothic"));
    families.append(QStringLiteral("DejaVu Sans"));
    font.setFamilies(families);
    font.setPointSize(points);
    return font;
}

} // namespace kelp::updater
