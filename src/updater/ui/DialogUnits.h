// Places the updater's controls in dialog units, the measure its dialog layouts are given in:
// a horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height, so the dialogs keep their proportions with whatever font is present.
// Value type.
#pragma once

#include <QtCore/QRect>
#include <QtGui/QFont>

namespace kelp::updater {

class DialogUnits {
public:
    explicit DialogUnits(const QFont &font);

    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;

    // The font of a dialog: the named family where it is installed, else IPAGothic (for a
    // Japanese face, where installed) or DejaVu Sans, at the given size in points.
    static QFont dialogFont(const QString &family, int points, bool japanese = false);

private:
    int _x(int units) const;
    int _y(int units) const;

    int i_iBaseX = 1;
    int i_iBaseY = 1;
};

} // namespace kelp::updater
