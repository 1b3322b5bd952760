// Inside the RIP engine stand-in: the job's colour replace preset (the text file the edit
// document names for the print document's device profile and special ink set), applied to the
// page's ink values before the profile curves. Multi-colour mode: a dot whose plain KCMY value
// equals an entry's colour value ("ColorValueToInk") takes the entry's ink amounts. Mono-colour
// mode: every dot prints the source channel ("MonoColorSrc") with the chosen inks
// ("MonoColorDst"). The C, M, Y and K planes take the amounts in place; the amounts of the
// special inks the preset names go into a plane of their own per ink, for the special plates.
// No preset, an unreadable file or one without entries leaves the page plain. One object per
// RIP operation, on the calling thread.
#pragma once

#include "OrbCmykImage.h"

#include "vex/VexNative.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <array>
#include <optional>

namespace kelp::vex {
class IfVexEdit;
class IfVexPrint;
} // namespace kelp::vex

namespace kelp::vex::orb {

// What a replacement laid on the special inks of a page, per ink code: for each dot (rows top to
// bottom) whether the replacement took it and the amount it gave the ink there (0 too).
struct OrbReplacedSpecial {
    struct Plane {
        QByteArray taken;
        QByteArray amount;
    };
    int iWidth = 0;
    QHash<int, Plane> planes;
};

class OrbReplaceColors {
public:
    OrbReplaceColors() = default;
    OrbReplaceColors(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit);

    // From a preset's entries ("key=value" lines as the adjust preset reader gives them).
    static OrbReplaceColors fromPreset(const QHash<QString, QString> &preset);

    bool isPlain() const { return !i_bMono && i_oColor.isEmpty(); }
    // The special inks (codes other than 1 to 4) the preset lays somewhere with an amount above 0.
    QList<int> laidSpecialInks() const;
    // Replaces the dots' process inks in place; with special, also keeps what the replaced dots
    // lay on the special inks the preset names.
    // replaced, when given, gets a byte a dot: 1 where the preset replaced the dot (empty when
    // the preset is plain).
    void apply(OrbCmykImage &image, OrbReplacedSpecial *special = nullptr,
               QByteArray *replaced = nullptr) const;

private:
    // Mono-colour mode: the source plane (0 C .. 3 K) and the planes that print it.
    bool i_bMono = false;
    int i_iSource = 0;
    std::array<bool, 4> i_aTarget{};
    // Mono-colour mode: the special inks that print the source.
    QList<int> i_oMonoSpecial_l;
    // Multi-colour mode: packed KCMY (K bits 24-31, C 16-23, M 8-15, Y 0-7) to C, M, Y, K and
    // the amounts of the special inks in i_oSpecial_l (one ink named twice keeps the larger).
    struct Entry {
        std::array<uchar, 4> process{};
        QList<uchar> special;
    };
    QHash<quint32, Entry> i_oColor;
    QList<int> i_oSpecial_l;
};

} // namespace kelp::vex::orb
