// Inside the RIP engine stand-in: the special plates of the print document's special ink set.
// While the edit document's special-colour composition is on (clear composition for the clear
// inks), each ink of the set gets a plate laid wherever any process ink is laid, at the ink's
// composition density, then through the limit curve of that ink in the job's special colour
// adjust preset. An ink of the set the job's colour replacement lays gets its plate
// whether composed or not: the dots the replacement took carry its amount (through the same
// limit curve) instead. Composition lays its value under the page's ink (the valid area) or,
// with the edit document's area 1, on every dot of the image (the whole area); special-ink
// emphasis raises a composed special ink to its most density where the dot is dark enough.
// One object per RIP operation, on the calling thread.
#pragma once

#include "vex/VexJobDocs.h"
#include "vex/VexOrbCtrl7.h"
#include "vex/VexRaster.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <array>

namespace kelp::vex::orb {

class OrbCmykImage;
struct OrbReplacedSpecial;

class OrbSpecialPlates {
public:
    // One generated plate: its ink code, the value composition lays (0 when the ink is not
    // composed) and the limit curve's table for the replaced amounts.
    struct Plate {
        int iInk = 0;
        int iValue = 0;
        // Composition on every dot of the image, not only under ink.
        bool bWhole = false;
        // Special-ink emphasis: the value laid on dark enough dots instead (-1: none).
        int iEmphasis = -1;
        std::array<uchar, 256> aLimit{};
    };

    // At most room new planes (the raster's planes left); an ink already among takenInks (ink
    // 131 is the white plane's code) lays its value on that plane instead of a new one.
    // replacedInks: the special inks the job's colour replacement lays.
    OrbSpecialPlates(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit, int room,
                     const QByteArray &takenInks, const QList<int> &replacedInks = {});

    // Which of the plates a raster takes: all, or those of one layer of a layered RIP (the
    // special colour layer takes every ink but the clear inks, the clear layer those).
    enum class Only { All, Special, Clear };

    // Whether special-ink emphasis takes a dot of these plain ink values (C, M, Y, K): its
    // darkest ink at least the CMYK point, or, on RGB and gray pictures, its lightness (255 less
    // that ink) at most the RGB point.
    bool isEmphasised(const uchar *dot, bool rgbPicture) const;

    const QList<Plate> &getPlates() const { return i_oPlate_l; }
    // The raster with the plates, each laying its value where image has any ink, or the amount
    // the replacement gave the dot where it took it.
    VexRaster addedTo(VexRaster raster, const OrbCmykImage &image, Only only = Only::All,
                      const OrbReplacedSpecial *replaced = nullptr, bool rgbPicture = false) const;
    static bool isClearInk(int ink) { return ink == VEX_INK_CLEAR || ink == VEX_INK_CLEAR2; }

    // The value a limit curve (256 values 0..65535, "LimitCurve_<ink as 4 digits>") gives a
    // density; the density itself when the preset has no usable curve for the ink.
    static int limited(const QHash<QString, QString> &preset, int ink, int density);

private:
    QList<Plate> i_oPlate_l;
    int i_iCmykPoint = 0;
    int i_iRgbPoint = 255;
};

} // namespace kelp::vex::orb
