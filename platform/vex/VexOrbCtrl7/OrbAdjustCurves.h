// Inside the RIP engine stand-in: the job's colour or separation adjust preset (the text file the
// edit document names for the print document's device profile), turned into one table per ink
// and applied after the profile curves: the gray-balance or linearisation curve, then the
// ink-limit curve, then the densities. No preset, an unreadable file or a curve it lacks leaves
// that step plain. One object per RIP operation, on the calling thread.
#pragma once

#include "OrbProfileCurves.h"

#include <QtCore/QHash>

namespace kelp::vex::orb {

class OrbAdjustCurves {
public:
    OrbAdjustCurves(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit);

    // The tables of a page of that kind: vector pages take the preset's illustration
    // densities, pictures its image densities.
    const OrbInkCurves &forPage(OrbPageKind kind) const;
    bool isPlain() const { return i_oVector.bIdentity && i_oPicture.bIdentity; }

    // The preset's entries ("key=value" lines, '#' and '!' comments); empty when unreadable.
    static QHash<QString, QString> readPreset(const QString &path);
    // Builds the two kinds' tables from a preset's entries; separation presets adjust every
    // plate by the curve of ink 4.
    static void build(const QHash<QString, QString> &preset, bool separation,
                      OrbInkCurves &vector, OrbInkCurves &picture);

private:
    OrbInkCurves i_oVector = OrbInkCurves::identity();
    OrbInkCurves i_oPicture = OrbInkCurves::identity();
};

} // namespace kelp::vex::orb
