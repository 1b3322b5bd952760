#include "OrbSpecialPlates.h"

#include "OrbAdjustCurves.h"
#include "OrbCmykImage.h"

#include <algorithm>

namespace kelp::vex::orb {

namespace {
namespace orbspecial {

const QString SPECIAL_FILE = QStringLiteral("OrbSpecialPlates.cpp");

} // namespace orbspecial
} // namespace

OrbSpecialPlates::OrbSpecialPlates(IfVexCallback *cb, const IfVexPrint &print,
                                   const IfVexEdit &edit, int room, const QByteArray &takenInks)
{
    const QList<int> inks = print.querySpecialColorsetInkCode();
    if (inks.isEmpty())
        return;
    const bool special = edit.querySpecialColorComposition();
    const bool clear = edit.queryClearComposition();
    if (!special && !clear)
        return;
    const QList<int> densities = edit.querySpecialColorCompositionDensity();
    const QString path = edit.querySpecialColorAdjustFilePath(print.querySpecialColorset());
    QHash<QString, QString> preset;
    if (!path.isEmpty()) {
        preset = OrbAdjustCurves::readPreset(path);
        if (preset.isEmpty() && cb)
            cb->notifyLog(1, QStringLiteral("special colour preset %1 unreadable: no limit").arg(path),
                          orbspecial::SPECIAL_FILE, __LINE__);
    }
    for (int i = 0; i < inks.size(); ++i) {
        const int ink = inks.at(i);
        // A set longer than its density list lays nothing for the inks past the list's end.
        if (i >= densities.size() || !(isClearInk(ink) ? clear : special))
            continue;
        if (ink <= 0 || ink > 255)
            continue;
        // An ink that already has a plane (ink 131 is the white plane's code) takes that plane.
        const bool own = !takenInks.contains(char(ink));
        if (own && room <= 0)
            continue;
        room -= own ? 1 : 0;
        const int density = std::clamp(densities.at(i), 0, 255);
        i_oPlate_l.append({ink, limited(preset, ink, density)});
    }
}

int OrbSpecialPlates::limited(const QHash<QString, QString> &preset, int ink, int density)
{
    const QString text =
        preset.value(QStringLiteral("LimitCurve_%1").arg(ink, 4, 10, QLatin1Char('0')));
    const QStringList values = text.split(QLatin1Char(','));
    if (text.isEmpty() || values.size() != 256)
        return density;
    bool ok = false;
    const long long value = values.at(density).trimmed().toLongLong(&ok);
    if (!ok)
        return density;
    // 0..65535 down to 0..255, rounded.
    return int((std::clamp<long long>(value, 0, 65535) * 255 + 32767) / 65535);
}

VexRaster OrbSpecialPlates::addedTo(VexRaster raster, const OrbCmykImage &image, Only only) const
{
    QList<Plate> taken;
    for (const Plate &plate : i_oPlate_l)
        if (only == Only::All || (only == Only::Clear) == isClearInk(plate.iInk))
            taken.append(plate);
    if (taken.isEmpty())
        return raster;
    QList<int> planes;
    const int before = raster.planes();
    for (const Plate &plate : taken) {
        int plane = raster.planeOf(plate.iInk);
        if (plane < 0) {
            plane = raster.planes();
            raster.inks.append(char(plate.iInk));
        }
        planes.append(plane);
    }
    raster.data.append(QByteArray(raster.planeBytes() * (raster.planes() - before), '\0'));
    for (int y = 0; y < image.iHeight && y < raster.iHeight; ++y) {
        for (int x = 0; x < image.iWidth && x < raster.iWidth; ++x) {
            const uchar *dot = image.at(x, y);
            if (!(dot[0] | dot[1] | dot[2] | dot[3]))
                continue;
            for (int p = 0; p < taken.size(); ++p)
                raster.row(planes.at(p), y)[x] = uchar(taken.at(p).iValue);
        }
    }
    return raster;
}

} // namespace kelp::vex::orb
