// Fixed colours of the windows, the display colour of each ink colour code and the Literal
// names of ink colours. Static and stateless, any thread.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

namespace kelp::foundation {

class ColorLiteral {
public:
    // Group panels.
    static constexpr QColor BACK_PANE{172, 172, 172};
    // Split-pane dividers.
    static constexpr QColor BACK_DVDR{208, 208, 208};
    // Clip lines and area indicators.
    static constexpr QColor COLOR_CLIP_LINE{255, 0, 0};
    // Origin marks.
    static constexpr QColor COLOR_ORG_LINE{0, 0, 255};
    // The printer's pointer position.
    static constexpr QColor COLOR_LAYOUT{255, 0, 255};
    // The printable area.
    static constexpr QColor COLOR_AREA_INSIDE{255, 255, 255};
    // Preview backgrounds.
    static constexpr QColor COLOR_AREA_OUTSIDE{235, 235, 235};
    // The main window's emergency control.
    static constexpr QColor COLOR_EMERGENCY{192, 44, 44};

    // Literal name of an ink colour code: key "i" + the code in at least three digits.
    static QString getColorName(int code);
    // Literal short name: key "n" + the code in at least three digits.
    static QString getColorShortName(int code);
    // The colour an ink is drawn in; black for codes without a colour of their own.
    static QColor getInkColor(int code);
};

} // namespace kelp::foundation
