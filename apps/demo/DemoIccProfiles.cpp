// The demo's ICC profile files, made with Little CMS.
#include "DemoIccProfiles.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <lcms2.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace kelp::demo {

namespace {

// Where Debian keeps free profiles: colord-data, icc-profiles-free and Ghostscript's own.
QStringList profileFolders()
{
    // The list is in order of preference, since findProfile takes the first folder that holds a
    // usable file.
    QStringList folders{QStringLiteral("/usr/share/color/icc/colord"),
                        QStringLiteral("/usr/share/color/icc"),
                        QStringLiteral("/usr/share/color/icc/ghostscript")};
    const QDir ghostscript(QStringLiteral("/usr/share/ghostscript"));
    // Every version folder of Ghostscript is tried, sorted by name with the last first, so 9.56.1
    // comes before 9.55.0. Without a Ghostscript folder the listing is empty and only the fixed
    // folders remain.
    for (const QString &version :
         ghostscript.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
        folders.append(ghostscript.filePath(version) + QStringLiteral("/iccprofiles"));
    return folders;
}

QString findProfile(const QStringList &fileNames)
{
    // The names form the outer loop, so an earlier name found in the last folder wins over a later
    // name found in the first.
    for (const QString &fileName : fileNames)
        for (const QString &folder : profileFolders()) {
            const QString path = folder + QLatin1Char('/') + fileName;
            // The header is checked rather than mere existence, so a file of the right name that
            // is no ICC profile is passed over and the search goes on.
            if (demoIsIccProfile(path))
                return path;
        }
    return QString();
}

// The free profile of each input profile the sample database installs; a name missing here
// takes the first of its kind.
struct Source {
    const char *name;
    bool cmyk;
    // Alternative file names for the same colour space, the preferred one first.
    QStringList files;
};

const Source &sourceOf(const QString &name, bool cmyk)
{
    // Static, because callers get a reference into the table. The fallback below picks rows by
    // index: row 0 must stay the default RGB entry and row 3 the first CMYK one, so a row added or
    // moved above them changes what unknown names receive.
    static const Source c_aSource[] = {
        {"sRGB.icm", false, {QStringLiteral("sRGB.icc"), QStringLiteral("srgb.icc")}},
        {"AdobeRGB1998.icc", false,
         {QStringLiteral("AdobeRGB1998.icc"), QStringLiteral("compatibleWithAdobeRGB1998.icc"),
          QStringLiteral("a98.icc")}},
        {"AppleRGB.icc", false, {QStringLiteral("AppleRGB.icc")}},
        {"TalvorCMYK.icm", true, {QStringLiteral("default_cmyk.icc")}},
        {"WideTalvorCMYK.icm", true, {QStringLiteral("ps_cmyk.icc")}},
        {"JapanColor2001Coated.icc", true, {QStringLiteral("default_cmyk.icc")}},
    };
    // Both the kind and the whole name with its extension must match, though not its case.
    // "SRGB.ICM" as RGB finds row 0, while the same name asked for as CMYK falls through to row 3.
    for (const Source &source : c_aSource)
        if (source.cmyk == cmyk && name.compare(QLatin1String(source.name), Qt::CaseInsensitive) == 0)
            return source;
    return cmyk ? c_aSource[3] : c_aSource[0];
}

// Little CMS hands out profiles as plain void pointers, which the default deleter cannot delete,
// so the handle needs this closer.
struct ProfileCloser {
    void operator()(void *profile) const
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// The profile's bytes with a fixed creation date (Little CMS stamps the time it saves), so the
// same records give the same file.
bool saveProfile(cmsHPROFILE profile, const QString &path)
{
    // The first call has no buffer and only reports the size needed; the second fills a buffer of
    // that size. An ICC header alone takes 128 bytes, so the size check also guarantees that the
    // date field cleared below lies inside the buffer.
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size) || size < 128)
        return false;
    QByteArray bytes(qsizetype(size), '\0');
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        return false;
    // Bytes 24 to 35 of an ICC header hold the creation date as six 16-bit numbers.
    std::memset(bytes.data() + 24, 0, 12);
    QDir().mkpath(QFileInfo(path).path());
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a failed write
    // leaves an earlier file at this path as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void describe(cmsHPROFILE profile, const QString &text)
{
    cmsMLU *mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text.toLatin1().constData());
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUsetASCII(mlu, "en", "US", "No copyright, use freely");
    cmsWriteTag(profile, cmsSigCopyrightTag, mlu);
    // cmsWriteTag stores its own duplicate of the value, so the string can be freed while the
    // profile is still open.
    cmsMLUfree(mlu);
}

// An RGB profile from its white point, primaries and gamma, for a name no free profile here
// stands in for.
Profile builtRgb(const QString &name)
{
    struct Space {
        const char *name;
        cmsCIExyYTRIPLE primaries;
        // The exponent of the tone curve; 563.0 / 256 is 2.19921875.
        double gamma;
    };
    static const Space c_aSpace[] = {
        {"AdobeRGB1998.icc", {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}}, 563.0 / 256},
        {"AppleRGB.icc", {{0.625, 0.34, 1}, {0.28, 0.595, 1}, {0.155, 0.07, 1}}, 1.8},
    };
    for (const Space &space : c_aSpace) {
        if (name.compare(QLatin1String(space.name), Qt::CaseInsensitive) != 0)
            continue;
        cmsCIExyY white;
        cmsWhitePointFromTemp(&white, 6504);
        cmsToneCurve *gamma = cmsBuildGamma(nullptr, space.gamma);
        // All three channels share one curve. The profile keeps copies of it, so it is freed
        // exactly once, after the profile is made.
        cmsToneCurve *curves[3] = {gamma, gamma, gamma};
        Profile profile(cmsCreateRGBProfile(&white, &space.primaries, curves));
        cmsFreeToneCurve(gamma);
        return profile;
    }
    // Names without a row above get sRGB, in line with the RGB default of sourceOf.
    return Profile(cmsCreate_sRGBProfile());
}

struct Sampling {
    cmsHTRANSFORM hTransform;
    double dChroma = 1.0;  // a* and b* scaled by this before the transform (Lab in)
};

// Called by Little CMS for each grid point of a lookup table, with cargo pointing to the Sampling
// of the table being filled. Returning 1 lets the sampling go on; 0 would stop it.
cmsInt32Number sample(const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo)
{
    const auto *sampling = static_cast<Sampling *>(cargo);
    // The exact comparison works because the factor is set from the literal 1.0. Tables with CMYK
    // input must take this branch, since the code below reads the input as three encoded Lab
    // values.
    if (sampling->dChroma == 1.0) {
        cmsDoTransform(sampling->hTransform, in, out, 1);
        return 1;
    }
    cmsCIELab lab;
    cmsLabEncoded2Float(&lab, in);
    // The clamp keeps the raised value inside the range of the 16-bit Lab encoding: with a factor
    // of 1.2, an a* of 50 becomes 60, but 110 would become 132 and is held at 127.
    lab.a = std::clamp(lab.a * sampling->dChroma, -128.0, 127.0);
    lab.b = std::clamp(lab.b * sampling->dChroma, -128.0, 127.0);
    cmsUInt16Number scaled[3];
    cmsFloat2LabEncoded(scaled, &lab);
    cmsDoTransform(sampling->hTransform, scaled, out, 1);
    return 1;
}

// A tone curve of 256 ink values 0..255.
cmsToneCurve *toneCurve(const std::vector<int> &values)
{
    std::vector<cmsUInt16Number> table(256);
    for (size_t v = 0; v < 256; ++v) {
        // A position the list does not reach keeps its own value, so an empty list gives the
        // identity curve.
        const int value = v < values.size() ? std::clamp(values[v], 0, 255) : int(v);
        // Multiplying by 257 spreads 0..255 exactly over 0..65535: 255 becomes 65535 and 128
        // becomes 32896.
        table[v] = cmsUInt16Number(value * 257);
    }
    return cmsBuildTabulatedToneCurve16(nullptr, 256, table.data());
}

// A pipeline of identity curves of that many channels.
cmsStage *identityCurves(int channels)
{
    // With no curves given, Little CMS fills the stage with a gamma of 1.0 for each channel.
    return cmsStageAllocToneCurves(nullptr, cmsUInt32Number(channels), nullptr);
}

} // namespace

bool demoIsIccProfile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(40);
    // A shorter file fails the size test, so text files of a few bytes are turned down too.
    return header.size() == 40 && header.mid(36, 4) == "acsp";
}

QString demoInputProfileSource(const QString &name, bool cmyk)
{
    return findProfile(sourceOf(name, cmyk).files);
}

QString demoPrintingProfileSource()
{
    return findProfile({QStringLiteral("default_cmyk.icc")});
}

bool demoWriteInputProfile(const QString &name, bool cmyk, const QString &path)
{
    const QString source = demoInputProfileSource(name, cmyk);
    if (!source.isEmpty()) {
        // QFile::copy never overwrites, so an existing file at the path has to go first.
        QFile::remove(path);
        QDir().mkpath(QFileInfo(path).path());
        return QFile::copy(source, path);
    }
    // Only RGB spaces can be built from primaries; a CMYK profile needs measured tables, so
    // without a source file there is nothing to write.
    if (cmyk)
        return false;
    const Profile profile = builtRgb(name);
    if (!profile)
        return false;
    describe(profile.get(), QFileInfo(name).completeBaseName());
    return saveProfile(profile.get(), path);
}

bool demoWriteDeviceProfile(const QString &name, const std::array<std::vector<int>, 4> &curves,
                            const QString &path)
{
    const QString source = demoPrintingProfileSource();
    if (source.isEmpty())
        return false;
    const Profile base(cmsOpenProfileFromFile(QFile::encodeName(source).constData(), "r"));
    const Profile lab(cmsCreateLab4Profile(nullptr));
    const Profile device(cmsCreateProfilePlaceholder(nullptr));
    if (!base || !lab || !device)
        return false;
    // Set before any tag is written, because Little CMS chooses the stored form of the lookup
    // tables by the profile's version.
    cmsSetProfileVersion(device.get(), 4.3);
    cmsSetDeviceClass(device.get(), cmsSigOutputClass);
    cmsSetColorSpace(device.get(), cmsSigCmykData);
    cmsSetPCS(device.get(), cmsSigLabData);
    cmsSetHeaderRenderingIntent(device.get(), INTENT_PERCEPTUAL);
    describe(device.get(), name);
    // The value read belongs to the base profile and must not be freed here. A base without the
    // tag leaves it out of the device profile too.
    if (const void *white = cmsReadTag(base.get(), cmsSigMediaWhitePointTag))
        cmsWriteTag(device.get(), cmsSigMediaWhitePointTag, white);

    cmsToneCurve *inks[4];
    cmsToneCurve *back[4];
    // Each curve and its inverse are built once and serve all three intents, since the stages made
    // from them hold copies. If a curve sends 128 to 100, the table into the device outputs 100
    // for a separation value of 128, and the table out of it turns 100 back into about 128 before
    // looking up the colour.
    for (size_t i = 0; i < 4; ++i) {
        inks[i] = toneCurve(curves[i]);
        back[i] = cmsReverseToneCurve(inks[i]);
    }
    bool ok = true;
    // Into the device: the printing profile's separation for the intent, then each ink through
    // the device's own curve.
    const cmsTagSignature into[3] = {cmsSigBToA0Tag, cmsSigBToA1Tag, cmsSigBToA2Tag};
    const cmsTagSignature from[3] = {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag};
    // The loop number is both the ICC intent (0 perceptual, 1 relative colorimetric, 2 saturation)
    // and the index of its tag pair, so the order of the two arrays matters.
    for (int intent = 0; intent < 3 && ok; ++intent) {
        // The printing profile's relative colorimetric separation; perceptual maps the black
        // of the colour space onto the device's (black point compensation), saturation raises
        // the chroma of every colour by a fifth before the separation.
        cmsUInt32Number flags = cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE;
        if (intent == INTENT_PERCEPTUAL)
            flags |= cmsFLAGS_BLACKPOINTCOMPENSATION;
        cmsHTRANSFORM separation =
            cmsCreateTransform(lab.get(), TYPE_Lab_16, base.get(), TYPE_CMYK_16,
                               INTENT_RELATIVE_COLORIMETRIC, flags);
        // Nothing here depends on the loop's intent, so the three tables out of the device
        // describe the same colours.
        cmsHTRANSFORM measure =
            cmsCreateTransform(base.get(), TYPE_CMYK_16, lab.get(), TYPE_Lab_16,
                               INTENT_RELATIVE_COLORIMETRIC,
                               cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
        if (!separation || !measure) {
            ok = false;
        } else {
            cmsPipeline *out = cmsPipelineAlloc(nullptr, 3, 4);
            // 33 steps on each of three Lab axes give 35937 grid points with four inks each.
            cmsStage *grid = cmsStageAllocCLut16bit(nullptr, 33, 3, 4, nullptr);
            Sampling sampling{separation, intent == INTENT_SATURATION ? 1.2 : 1.0};
            // The order of stages is fixed: the version 4 table types take a lookup table only
            // between two sets of curves, so identity curves fill the Lab side. The && chain stops
            // at the first failure.
            ok = grid && cmsStageSampleCLut16bit(grid, sample, &sampling, 0)
                && cmsPipelineInsertStage(out, cmsAT_END, identityCurves(3))
                && cmsPipelineInsertStage(out, cmsAT_END, grid)
                && cmsPipelineInsertStage(out, cmsAT_END,
                                          cmsStageAllocToneCurves(nullptr, 4, inks))
                && cmsWriteTag(device.get(), into[intent], out);
            // The tag holds its own copy; this frees the pipeline together with the stages
            // inserted into it.
            cmsPipelineFree(out);
            // Out of the device: each ink back through its curve, then the printing profile's
            // colour of it.
            cmsPipeline *in = cmsPipelineAlloc(nullptr, 4, 3);
            // Four inputs make the grid grow faster, so it has 17 steps an axis: 83521 points.
            cmsStage *measured = cmsStageAllocCLut16bit(nullptr, 17, 4, 3, nullptr);
            Sampling measuring{measure, 1.0};
            ok = ok && measured && cmsStageSampleCLut16bit(measured, sample, &measuring, 0)
                && cmsPipelineInsertStage(in, cmsAT_END,
                                          cmsStageAllocToneCurves(nullptr, 4, back))
                && cmsPipelineInsertStage(in, cmsAT_END, measured)
                && cmsPipelineInsertStage(in, cmsAT_END, identityCurves(3))
                && cmsWriteTag(device.get(), from[intent], in);
            cmsPipelineFree(in);
        }
        if (separation)
            cmsDeleteTransform(separation);
        if (measure)
            cmsDeleteTransform(measure);
    }
    for (size_t i = 0; i < 4; ++i) {
        cmsFreeToneCurve(inks[i]);
        cmsFreeToneCurve(back[i]);
    }
    // After a failure in any intent nothing is saved, so an incomplete profile never reaches the
    // path.
    return ok && saveProfile(device.get(), path);
}

} // namespace kelp::demo
