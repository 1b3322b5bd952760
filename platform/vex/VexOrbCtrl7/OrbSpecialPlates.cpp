/*
 * Works out once which special inks get a plate and with what values, then writes those plates
 * into rasters. The constructor reads the documents and the preset into a list of plates, with
 * each limit curve flattened to a table, so that no text is parsed for a dot. addedTo then gives
 * each plate a plane and picks one value for a dot: the replaced amount first, then emphasis, then
 * plain composition. It changes nothing in the object, so one object can serve several layers.
 */
#include "OrbSpecialPlates.h"

#include "OrbAdjustCurves.h"
#include "OrbCmykImage.h"
#include "OrbReplaceColors.h"

#include <algorithm>

namespace kelp::vex::orb {

namespace {
namespace orbspecial {

const QString SPECIAL_FILE = QStringLiteral("OrbSpecialPlates.cpp");

} // namespace orbspecial
} // namespace

OrbSpecialPlates::OrbSpecialPlates(IfVexCallback *cb, const IfVexPrint &print,
                                   const IfVexEdit &edit, int room, const QByteArray &takenInks,
                                   const QList<int> &replacedInks)
{
    const QList<int> inks = print.querySpecialColorsetInkCode();
    if (inks.isEmpty())
        return;
    const bool special = edit.querySpecialColorComposition();
    const bool clear = edit.queryClearComposition();
    bool replaced = false;
    for (const int ink : inks)
        replaced = replaced || replacedInks.contains(ink);
    // With nothing composed or replaced the plate list stays empty, the preset is not read, and
    // addedTo hands its raster back unchanged.
    if (!special && !clear && !replaced)
        return;
    const QList<int> densities = edit.querySpecialColorCompositionDensity();
    // The editors store 1 for the whole image and 2 for the valid area.
    const bool specialWhole = edit.querySpecialColorCompositionArea() == 1;
    // Any code but 1 counts as the valid area here, for both compositions.
    const bool clearWhole = edit.queryClearCompositionArea() == 1;
    const bool emphasis = edit.querySpecialInkEmphasis();
    const QList<int> emphasisDensities = edit.querySpecialInkEmphasisMaxDensity();
    i_iCmykPoint = edit.querySpecialInkEmphasisCmykPoint();
    i_iRgbPoint = edit.querySpecialInkEmphasisRgbPoint();
    const QString path = edit.querySpecialColorAdjustFilePath(print.querySpecialColorset());
    QHash<QString, QString> preset;
    if (!path.isEmpty()) {
        // An empty preset is not an error: limited then finds no curve and returns each density as
        // it is.
        preset = OrbAdjustCurves::readPreset(path);
        if (preset.isEmpty() && cb)
            cb->notifyLog(1, QStringLiteral("special colour preset %1 unreadable: no limit").arg(path),
                          orbspecial::SPECIAL_FILE, __LINE__);
    }
    for (int i = 0; i < inks.size(); ++i) {
        const int ink = inks.at(i);
        // A set longer than its density list composes nothing for the inks past the list's end.
        const bool composed = i < densities.size() && (isClearInk(ink) ? clear : special);
        // A replaced ink stays in although it is not composed, with a composition value of 0.
        if (!composed && !replacedInks.contains(ink))
            continue;
        // The code must fit the single byte an ink has in the raster's ink list. Of an ink named
        // twice the first entry counts, so the second uses up no room.
        if (ink <= 0 || ink > 255 || std::any_of(i_oPlate_l.cbegin(), i_oPlate_l.cend(),
                                                 [ink](const Plate &p) { return p.iInk == ink; }))
            continue;
        // An ink that already has a plane (ink 131 is the white plane's code) takes that plane.
        const bool own = !takenInks.contains(char(ink));
        // Skips this ink rather than ending the loop, since a later ink may share a taken plane
        // and need no room.
        if (own && room <= 0)
            continue;
        room -= own ? 1 : 0;
        Plate plate;
        plate.iInk = ink;
        plate.iValue = composed ? limited(preset, ink, std::clamp(densities.at(i), 0, 255)) : 0;
        plate.bWhole = composed && (isClearInk(ink) ? clearWhole : specialWhole);
        if (composed && emphasis && !isClearInk(ink) && i < emphasisDensities.size())
            plate.iEmphasis = limited(preset, ink, std::clamp(emphasisDensities.at(i), 0, 255));
        // Tabled for all 256 amounts, so a replaced dot costs one lookup in addedTo.
        for (int value = 0; value < 256; ++value)
            plate.aLimit[size_t(value)] = uchar(limited(preset, ink, value));
        i_oPlate_l.append(plate);
    }
}

// The density indexes the curve and must be within 0..255; the constructor clamps before it calls.
// A missing curve or one without exactly 256 values leaves the density as it is.
int OrbSpecialPlates::limited(const QHash<QString, QString> &preset, int ink, int density)
{
    // Ink 131 looks up "LimitCurve_0131".
    const QString text =
        preset.value(QStringLiteral("LimitCurve_%1").arg(ink, 4, 10, QLatin1Char('0')));
    const QStringList values = text.split(QLatin1Char(','));
    if (text.isEmpty() || values.size() != 256)
        return density;
    bool ok = false;
    // Only the entry asked for is parsed, so a bad entry leaves just its own density unlimited. An
    // entry of 32768 gives (32768 * 255 + 32767) / 65535 = 128.
    const long long value = values.at(density).trimmed().toLongLong(&ok);
    if (!ok)
        return density;
    // 0..65535 down to 0..255, rounded.
    return int((std::clamp<long long>(value, 0, 65535) * 255 + 32767) / 65535);
}

bool OrbSpecialPlates::isEmphasised(const uchar *dot, bool rgbPicture) const
{
    const int darkest = std::max({dot[0], dot[1], dot[2], dot[3]});
    // A blank dot is ruled out first; otherwise a CMYK point of 0 or an RGB point of 255 would
    // emphasise bare paper.
    if (darkest == 0)
        return false;
    // With an RGB point of 100, a darkest ink of 180 has lightness 75 and is taken, while 120 has
    // 135 and is not.
    return rgbPicture ? 255 - darkest <= i_iRgbPoint : darkest >= i_iCmykPoint;
}

VexRaster OrbSpecialPlates::addedTo(VexRaster raster, const OrbCmykImage &image, Only only,
                                    const OrbReplacedSpecial *replaced, bool rgbPicture) const
{
    QList<Plate> taken;
    // For Special the left comparison is false, so the inks that are not clear pass; for Clear it
    // is true and only the clear inks do.
    for (const Plate &plate : i_oPlate_l)
        if (only == Only::All || (only == Only::Clear) == isClearInk(plate.iInk))
            taken.append(plate);
    if (taken.isEmpty())
        return raster;
    QList<int> planes;
    const int before = raster.planes();
    for (const Plate &plate : taken) {
        // An ink the raster already has keeps its plane; a new one goes after the last, in the
        // order its zeroed data is appended below.
        int plane = raster.planeOf(plate.iInk);
        if (plane < 0) {
            plane = raster.planes();
            raster.inks.append(char(plate.iInk));
        }
        planes.append(plane);
    }
    raster.data.append(QByteArray(raster.planeBytes() * (raster.planes() - before), '\0'));
    // What the replacement laid for each plate's ink, where it laid any.
    QList<const OrbReplacedSpecial::Plane *> laid;
    for (const Plate &plate : taken) {
        const auto found = replaced ? replaced->planes.constFind(plate.iInk)
                                    : QHash<int, OrbReplacedSpecial::Plane>::const_iterator();
        // The replacement is used only at the image's own width, because its dots are found by an
        // index worked out from that width. Otherwise the plate falls back to emphasis and
        // composition.
        laid.append(replaced && found != replaced->planes.constEnd()
                            && replaced->iWidth == image.iWidth
                        ? &*found
                        : nullptr);
    }
    for (int y = 0; y < image.iHeight && y < raster.iHeight; ++y) {
        for (int x = 0; x < image.iWidth && x < raster.iWidth; ++x) {
            const uchar *dot = image.at(x, y);
            const bool inked = dot[0] | dot[1] | dot[2] | dot[3];
            for (int p = 0; p < taken.size(); ++p) {
                const Plate &plate = taken.at(p);
                // Dots run row by row: in an image 100 wide, dot 5 of row 2 is 205.
                const qsizetype index = qsizetype(y) * image.iWidth + x;
                // The first branch that fits wins, so a replaced dot is neither emphasised nor
                // composed. A dot that fits none keeps what its plane held, which matters on a
                // plane shared with another plate.
                if (const OrbReplacedSpecial::Plane *by = laid.at(p); by && by->taken.at(index))
                    raster.row(planes.at(p), y)[x] = plate.aLimit[uchar(by->amount.at(index))];
                else if (plate.iEmphasis >= 0 && isEmphasised(dot, rgbPicture))
                    // Emphasis raises: a most density below the composition keeps the latter.
                    raster.row(planes.at(p), y)[x] = uchar(std::max(plate.iEmphasis, plate.iValue));
                else if (inked || plate.bWhole)
                    raster.row(planes.at(p), y)[x] = uchar(plate.iValue);
            }
        }
    }
    return raster;
}

} // namespace kelp::vex::orb
