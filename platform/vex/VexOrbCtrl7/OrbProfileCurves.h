// Inside the RIP engine stand-in: the tone curves of a job's input and device profiles, read
// from the profile database library ("libVexPdbAccs7.so" beside this one) once per RIP
// operation and applied to every rasterised page's ink values. Without the library, without a
// database, or for profiles the database does not have, the tables are the identity and the
// conversion stays plain. One object per operation, on the calling thread.
#pragma once

#include "OrbEngine.h"

#include "vex/VexPdbAccs7.h"

#include <array>
#include <optional>

namespace kelp::vex::orb {

// One table per ink (C, M, Y, K): ink value in, ink value out.
struct OrbInkCurves {
    std::array<std::array<uchar, 256>, 4> lut{};
    bool bIdentity = true;

    static OrbInkCurves identity();
    // This table, then next.
    OrbInkCurves then(const OrbInkCurves &next) const;
    // save: the process inks a dot holding that ink alone keeps as it is (bits: K 0x1, Y 0x2,
    // M 0x4, C 0x8).
    void apply(OrbCmykImage &image, int save = 0) const;
};

// The intent the edit document names that is none of the known codes, as "illustIntent 99";
// empty when both are known. The RIP refuses such a job before it renders anything.
QString orbIntentError(const IfVexEdit &edit);

class OrbProfileCurves {
public:
    // Asks the database for the device profile the print document names (its record's
    // "DeviceProfileCode" and model codes) at once, for the input profiles the edit document
    // names when a page of their kind comes. Database failures are logged through cb, never
    // reported as errors: the RIP goes on plainly.
    OrbProfileCurves(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit);

    // The tables of a page of that kind: RGB and gray pictures go through the RGB input
    // profile, CMYK pictures and rendered PostScript or PDF pages (CMYK by then) through the
    // CMYK input profile; then every page through the device profile.
    // These serve the pages not matched through the ICC profiles (OrbColorMatch). Colour
    // matching off (the edit document's colorMaching) leaves the input curves out; the
    // gray-balance method (intent 5 of vex/VexIntent.h) gives the curve of C to each of C, M
    // and Y (equal C, M and Y stay equal), K its own; the ICC intents keep the curves as stored.
    const OrbInkCurves &forPage(OrbPageKind kind);

private:
    OrbInkCurves _inputCurves(bool cmyk, const QString &name);
    // The four curves of one kind (getLinearizationCurve256 and its siblings); identity where
    // the database has none.
    template <class Query> OrbInkCurves _curves(const char *what, int profile, Query query);

    IfVexCallback *i_pCallback;
    IfVexPdbAccs7 *i_pDb = nullptr;
    VexPdbModel i_oModel;
    OrbInkCurves i_oDevice = OrbInkCurves::identity();
    QString i_sRgbProfile;
    QString i_sCmykProfile;
    int i_iIllustIntent = 1;
    int i_iImageIntent = 1;
    // By page kind: vector, RGB, gray and CMYK pictures.
    std::optional<OrbInkCurves> i_oCurves[4];
    std::optional<OrbInkCurves> i_oRgb;
    std::optional<OrbInkCurves> i_oCmyk;
};

} // namespace kelp::vex::orb
