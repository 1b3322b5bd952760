// Inside the RIP engine stand-in: the job's colour replace preset (the text file the edit
// document names for the print document's device profile and special ink set), applied to the
// page's ink values before the profile curves. Multi-colour mode: a dot whose plain KCMY value
// equals an entry's colour value ("ColorValueToInk") takes the entry's ink amounts. Mono-colour
// mode: every dot prints the source channel ("MonoColorSrc") with the chosen inks
// ("MonoColorDst"). Only the C, M, Y and K planes take part. No preset, an unreadable file or
// one without entries leaves the page plain. One object per RIP operation, on the calling thread.
#pragma once

#include "OrbCmykImage.h"

#include "vex/VexNative.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <array>

namespace kelp::vex {
class IfVexEdit;
class IfVexPrint;
} // namespace kelp::vex

namespace kelp::vex::orb {

class OrbReplaceColors {
public:
    OrbReplaceColors() = default;
    OrbReplaceColors(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit);

    // From a preset's entries ("key=value" lines as the adjust preset reader gives them).
    static OrbReplaceColors fromPreset(const QHash<QString, QString> &preset);

    bool isPlain() const { return !i_bMono && i_oColor.isEmpty(); }
    void apply(OrbCmykImage &image) const;

private:
    // Mono-colour mode: the source plane (0 C .. 3 K) and the planes that print it.
    bool i_bMono = false;
    int i_iSource = 0;
    std::array<bool, 4> i_aTarget{};
    // Multi-colour mode: packed KCMY (K bits 24-31, C 16-23, M 8-15, Y 0-7) to C, M, Y, K.
    QHash<quint32, std::array<uchar, 4>> i_oColor;
};

} // namespace kelp::vex::orb
