// Colour matching through the job's ICC profiles with Little CMS: the profiles are opened and
// checked once per operation, the transforms built once per profile pair and intent and kept, as
// are the gray profiles Ghostscript is given (one per RGB profile and intent).
#include "OrbColorMatch.h"

#include "OrbBands.h"

#include "vex/VexIntent.h"
#include "vex/VexStandIn.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <lcms2.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace kelp::vex::orb {

struct OrbColorMatch::Transform {
    cmsHTRANSFORM hTransform = nullptr;
    bool bRgb = false;
    ~Transform()
    {
        if (hTransform)
            cmsDeleteTransform(hTransform);
    }
};

namespace {
namespace orbmatch {

const QString MATCH_FILE = QStringLiteral("OrbColorMatch.cpp");

struct ProfileCloser {
    void operator()(void *profile) const
    {
        if (profile)
            cmsCloseProfile(profile);
    }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// Little CMS reports a damaged profile through its error handler; the caller learns it from the
// failed open and names the profile itself.
void quietErrors(cmsContext, cmsUInt32Number, const char *) {}

Profile openProfile(const QString &path)
{
    static std::once_flag c_oQuiet;
    std::call_once(c_oQuiet, [] { cmsSetLogErrorHandler(quietErrors); });
    return Profile(cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r"));
}

// A profile file usable in its place: an input profile of that colour space, or (device) a
// CMYK profile that converts into CMYK for the intent.
bool usable(const QString &path, cmsColorSpaceSignature space, bool output)
{
    if (!QFileInfo(path).isFile())
        return false;
    const Profile profile = openProfile(path);
    if (!profile || cmsGetColorSpace(profile.get()) != space)
        return false;
    // A profile of one table serves every intent through it.
    const cmsUInt32Number direction = output ? LCMS_USED_AS_OUTPUT : LCMS_USED_AS_INPUT;
    for (cmsUInt32Number intent = INTENT_PERCEPTUAL; intent <= INTENT_SATURATION; ++intent)
        if (cmsIsIntentSupported(profile.get(), intent, direction))
            return true;
    return false;
}

// The ICC intent of a code of vex/VexIntent.h, -1 for the gray-balance method (not matched).
int iccIntent(int code)
{
    const VexIntentEntry *entry = vexIntentOf(code);
    if (!entry)
        return -1;
    switch (entry->eIntent) {
    case VexIntent::Perceptual: return INTENT_PERCEPTUAL;
    case VexIntent::Relative: return INTENT_RELATIVE_COLORIMETRIC;
    case VexIntent::Saturation: return INTENT_SATURATION;
    case VexIntent::Absolute: return INTENT_ABSOLUTE_COLORIMETRIC;
    default: return -1;
    }
}

// A profile file as it lies on disk: a changed file gets a transform of its own.
using FileKey = std::tuple<QString, qint64, qint64>;
FileKey fileKey(const QString &path)
{
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.size(),
            info.lastModified().toMSecsSinceEpoch()};
}

// Values made from a key and kept for later calls, the most recently used first to stay: the
// oldest goes once more than kept are there. A value that could not be made (empty) is not kept.
// Any thread; a value is made under the lock, so each is made once.
template <typename Key, typename Value>
class KeptByKey {
public:
    explicit KeptByKey(size_t kept) : i_nKept(kept) {}

    template <typename Make>
    Value get(const Key &key, const Make &make)
    {
        std::lock_guard lock(i_oLock);
        for (auto it = i_oEntry_l.begin(); it != i_oEntry_l.end(); ++it) {
            if (it->first == key) {
                Value found = it->second;
                i_oEntry_l.erase(it);
                i_oEntry_l.emplace_back(key, found);
                return found;
            }
        }
        Value made = make();
        if (isEmpty(made))
            return made;
        i_oEntry_l.emplace_back(key, made);
        if (i_oEntry_l.size() > i_nKept)
            i_oEntry_l.erase(i_oEntry_l.begin());
        return made;
    }

private:
    template <typename T>
    static bool isEmpty(const std::shared_ptr<T> &value) { return value == nullptr; }
    static bool isEmpty(const QByteArray &value) { return value.isEmpty(); }

    const size_t i_nKept;
    std::mutex i_oLock;
    std::vector<std::pair<Key, Value>> i_oEntry_l;
};

// The transforms built so far, for later pages and RIPs; the oldest go past a few dozen.
std::shared_ptr<OrbColorMatch::Transform> keptTransform(const QString &source, bool rgb,
                                                        const QString &device, int intent)
{
    using Key = std::tuple<FileKey, FileKey, int, bool>;
    static KeptByKey<Key, std::shared_ptr<OrbColorMatch::Transform>> c_oKept(32);
    const auto make = [&]() -> std::shared_ptr<OrbColorMatch::Transform> {
        const Profile in = openProfile(source);
        const Profile out = openProfile(device);
        if (!in || !out)
            return nullptr;
        auto made = std::make_shared<OrbColorMatch::Transform>();
        made->bRgb = rgb;
        made->hTransform = cmsCreateTransform(in.get(), rgb ? TYPE_RGB_8 : TYPE_CMYK_8,
                                              out.get(), TYPE_CMYK_8, cmsUInt32Number(intent),
                                              cmsFLAGS_HIGHRESPRECALC);
        if (!made->hTransform)
            return nullptr;
        return made;
    };
    return c_oKept.get(Key{fileKey(source), fileKey(device), intent, rgb}, make);
}

// The media white of a profile as the library takes it for the absolute intent: the profile's
// white point tag, D50 for a display profile before version 4 or without the tag.
cmsCIEXYZ mediaWhite(void *profile)
{
    const auto *tag =
        static_cast<const cmsCIEXYZ *>(cmsReadTag(profile, cmsSigMediaWhitePointTag));
    if (!tag
        || (cmsGetEncodedICCversion(profile) < 0x4000000
            && cmsGetDeviceClass(profile) == cmsSigDisplayClass))
        return *cmsD50_XYZ();
    return *tag;
}

// A gray profile on the RGB profile's neutral axis: its media white and, as its tone curve, the
// luminance of the RGB gray (g, g, g) for the intent (the relative one for the absolute intent,
// whose white the media white gives), so a gray colour converts as that RGB gray does. Empty
// when the RGB profile gives no such curve.
QByteArray neutralGrayProfile(const QString &rgbPath, int intent)
{
    const Profile rgb = openProfile(rgbPath);
    const Profile xyz(cmsCreateXYZProfile());
    if (!rgb || !xyz)
        return {};
    const cmsUInt32Number sampled = intent == INTENT_ABSOLUTE_COLORIMETRIC
        ? INTENT_RELATIVE_COLORIMETRIC
        : cmsUInt32Number(intent);
    cmsHTRANSFORM toXyz = cmsCreateTransform(rgb.get(), TYPE_RGB_16, xyz.get(), TYPE_XYZ_DBL,
                                             sampled, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE);
    if (!toXyz)
        return {};
    constexpr int STEPS = 4096;
    std::vector<cmsUInt16Number> grays(size_t(STEPS) * 3);
    for (int i = 0; i < STEPS; ++i)
        std::fill_n(grays.begin() + i * 3, 3,
                    cmsUInt16Number((i * 65535 + (STEPS - 1) / 2) / (STEPS - 1)));
    std::vector<cmsCIEXYZ> measured(STEPS);
    cmsDoTransform(toXyz, grays.data(), measured.data(), cmsUInt32Number(STEPS));
    cmsDeleteTransform(toXyz);
    std::vector<cmsFloat32Number> luminance(STEPS);
    for (int i = 0; i < STEPS; ++i)
        luminance[size_t(i)] = cmsFloat32Number(std::clamp(measured[size_t(i)].Y, 0.0, 1.0));
    cmsToneCurve *curve = cmsBuildTabulatedToneCurveFloat(nullptr, cmsUInt32Number(STEPS),
                                                          luminance.data());
    if (!curve)
        return {};
    const cmsCIEXYZ white = mediaWhite(rgb.get());
    cmsCIExyY whiteXyY;
    cmsXYZ2xyY(&whiteXyY, &white);
    const Profile gray(cmsCreateGrayProfile(&whiteXyY, curve));
    cmsFreeToneCurve(curve);
    cmsUInt32Number bytes = 0;
    if (!gray || !cmsSaveProfileToMem(gray.get(), nullptr, &bytes) || bytes == 0)
        return {};
    QByteArray saved(qsizetype(bytes), '\0');
    if (!cmsSaveProfileToMem(gray.get(), saved.data(), &bytes))
        return {};
    return saved;
}

// The gray profiles made so far, each for an RGB profile file as it lies on disk and an intent:
// the same profile and intent make the same bytes, so later RIPs take them as they are.
QByteArray keptGrayProfile(const QString &rgbPath, int intent)
{
    using Key = std::tuple<FileKey, int>;
    static KeptByKey<Key, QByteArray> c_oKept(8);
    return c_oKept.get(Key{fileKey(rgbPath), intent},
                       [&] { return neutralGrayProfile(rgbPath, intent); });
}

// Whether the dot is one process ink alone whose save bit (C 0x8, M 0x4, Y 0x2, K 0x1) is set.
bool kept(const uchar *dot, int save)
{
    if (save == 0)
        return false;
    const int inks = (dot[0] != 0) + (dot[1] != 0) + (dot[2] != 0) + (dot[3] != 0);
    if (inks != 1)
        return false;
    const int bit = dot[0] ? 0x8 : dot[1] ? 0x4 : dot[2] ? 0x2 : 0x1;
    return (save & bit) != 0;
}

} // namespace orbmatch
} // namespace

OrbColorMatch::OrbColorMatch(IfVexCallback *cb, const IfVexPrint &print, const IfVexEdit &edit,
                             bool postScript, const QString &profileFolder)
{
    const QString rgb = edit.queryRgbProfile();
    const QString cmyk = edit.queryCmykProfile();
    const QString device = print.queryDeviceProfile();
    // Only the part the input's pages belong to: illustration or image.
    i_iIllustIntent = postScript ? orbmatch::iccIntent(edit.queryIllustIntent()) : -1;
    i_iImageIntent = postScript ? -1 : orbmatch::iccIntent(edit.queryImageIntent());
    // Nothing to match from or into: the plain conversion and the database's curves.
    if (!edit.queryColorMaching() || device.isEmpty() || (rgb.isEmpty() && cmyk.isEmpty())
        || (i_iIllustIntent < 0 && i_iImageIntent < 0)) {
        i_iIllustIntent = i_iImageIntent = -1;
        return;
    }
    const QString root = (profileFolder.isEmpty()
                              ? vexInstallationDir() + QStringLiteral("/Profile")
                              : QDir::cleanPath(profileFolder))
        + QLatin1Char('/');
    // A name that leaves its folder is no profile of the installation.
    const auto place = [&](const QString &name, const char *folder, cmsColorSpaceSignature space,
                           bool output) {
        const QString path = root + QLatin1String(folder) + QLatin1Char('/') + name;
        if (i_sFailed.isEmpty()
            && (!orbIsPlainName(name) || !orbmatch::usable(path, space, output)))
            i_sFailed = name;
        return path;
    };
    i_sDevicePath = place(device, "Device", cmsSigCmykData, true);
    if (!rgb.isEmpty())
        i_sRgbPath = place(rgb, "Input", cmsSigRgbData, false);
    if (!cmyk.isEmpty())
        i_sCmykPath = place(cmyk, "Input", cmsSigCmykData, false);
    if (!i_sFailed.isEmpty())
        return;
    const auto build = [&](const QString &source, bool isRgb, int intent) {
        std::shared_ptr<Transform> made;
        if (intent >= 0 && !source.isEmpty() && i_sFailed.isEmpty()) {
            made = orbmatch::keptTransform(source, isRgb, i_sDevicePath, intent);
            if (!made)
                i_sFailed = QFileInfo(source).fileName();
        }
        return made;
    };
    i_pImageRgb = build(i_sRgbPath, true, i_iImageIntent);
    i_pImageCmyk = build(i_sCmykPath, false, i_iImageIntent);
    // Ghostscript converts the illustration pages itself, but for their CMYK when RGB matching
    // is off (the plain RGB values go on as CMYK) or the page comes plain.
    i_pIllustCmyk = build(i_sCmykPath, false, i_iIllustIntent);
    // Ghostscript takes gray colours through a gray profile of the RGB input profile's neutral
    // axis, so they print as the same gray does in a picture (through the RGB input profile),
    // not on black alone. Its file is written for this operation beside Ghostscript's own work
    // folders.
    if (i_iIllustIntent >= 0 && !i_sRgbPath.isEmpty() && i_sFailed.isEmpty()) {
        const QByteArray gray = orbmatch::keptGrayProfile(i_sRgbPath, i_iIllustIntent);
        if (gray.isEmpty()) {
            i_sFailed = rgb;
            return;
        }
        const QString work = cb->queryJobWorkDir();
        QDir().mkpath(work);
        i_pGrayFile = std::make_unique<QTemporaryFile>(
            QDir(work).filePath(QStringLiteral("gs-gray-XXXXXX.icc")));
        errno = 0;
        if (!i_pGrayFile->open() || i_pGrayFile->write(gray) != gray.size()
            || !i_pGrayFile->flush()) {
            i_iGrayError = errno ? errno : EIO;
            i_sGrayFailed = work;
            i_pGrayFile.reset();
            return;
        }
        i_pGrayFile->close();
    }
    cb->notifyLog(2,
                  QStringLiteral("colour matching: RGB %1, CMYK %2 into %3; intents: "
                                 "illustration %4, image %5")
                      .arg(rgb.isEmpty() ? QStringLiteral("off") : rgb,
                           cmyk.isEmpty() ? QStringLiteral("off") : cmyk, device)
                      .arg(i_iIllustIntent)
                      .arg(i_iImageIntent),
                  orbmatch::MATCH_FILE, __LINE__);
}

OrbColorMatch::~OrbColorMatch() = default;

bool OrbColorMatch::matches(OrbPageKind kind) const
{
    if (!i_sFailed.isEmpty())
        return false;
    return (kind == OrbPageKind::Vector ? i_iIllustIntent : i_iImageIntent) >= 0;
}

bool OrbColorMatch::convertsVector() const
{
    return matches(OrbPageKind::Vector) && (i_sRgbPath.isEmpty() || i_bPlainPages)
        && i_pIllustCmyk != nullptr;
}

QStringList OrbColorMatch::ghostscriptArgs() const
{
    if (!matches(OrbPageKind::Vector) || i_sRgbPath.isEmpty() || i_bPlainPages) {
        // The plain conversion: RGB by the formula, CMYK as it is.
        return {QStringLiteral("-dUseFastColor")};
    }
    // CMYK matching off: the CMYK colours are the device's own, taken as they are.
    QStringList args{QStringLiteral("-sDefaultRGBProfile=") + i_sRgbPath,
                     QStringLiteral("-sDefaultCMYKProfile=")
                         + (i_sCmykPath.isEmpty() ? i_sDevicePath : i_sCmykPath),
                     QStringLiteral("-sOutputICCProfile=") + i_sDevicePath,
                     QStringLiteral("-dRenderIntent=%1").arg(i_iIllustIntent),
                     // The conversion as the pictures', without black point compensation
                     // (Ghostscript would add it by default).
                     QStringLiteral("-dBlackPtComp=0")};
    if (i_pGrayFile)
        args << QStringLiteral("-sDefaultGrayProfile=") + i_pGrayFile->fileName()
             << QStringLiteral("-dDeviceGrayToK=false");
    return args;
}

QString OrbColorMatch::ghostscriptKey() const
{
    // The gray profile's file is this operation's own; the RGB input profile it is made of is
    // named already.
    QStringList args = ghostscriptArgs();
    args.removeIf([](const QString &arg) {
        return arg.startsWith(QLatin1String("-sDefaultGrayProfile="));
    });
    return args.join(QLatin1Char(' '));
}

void OrbColorMatch::apply(OrbCmykImage &image, OrbPageKind kind, int save,
                          const QByteArray *replaced) const
{
    if (!matches(kind) || image.isNull()
        || (kind == OrbPageKind::Vector && !convertsVector()))
        return;
    const uchar *taken = replaced && replaced->size() == qsizetype(image.iWidth) * image.iHeight
        ? reinterpret_cast<const uchar *>(replaced->constData())
        : nullptr;
    const bool picture = kind == OrbPageKind::RgbPicture || kind == OrbPageKind::GrayPicture;
    // RGB matching off: the plain values go on as CMYK colours.
    const Transform *transform = kind == OrbPageKind::Vector ? i_pIllustCmyk.get()
        : picture && i_pImageRgb                             ? i_pImageRgb.get()
                                                             : i_pImageCmyk.get();
    if (!transform)
        return;
    auto *dots = reinterpret_cast<uchar *>(image.px.data());
    const int width = image.iWidth;
    orbForBands(image.iHeight, width, [&](int from, int to) {
        std::vector<uchar> in(size_t(width) * 4), out(size_t(width) * 4);
        for (int y = from; y < to; ++y) {
            uchar *row = dots + qint64(y) * width * 4;
            if (transform->bRgb) {
                // The picture's RGB, back from its plain values (C = 255 - R less the common K).
                for (int x = 0; x < width; ++x) {
                    const uchar *dot = row + x * 4;
                    for (int c = 0; c < 3; ++c)
                        in[size_t(x) * 3 + size_t(c)] =
                            uchar(255 - std::min(255, dot[c] + dot[3]));
                }
                cmsDoTransform(transform->hTransform, in.data(), out.data(),
                               cmsUInt32Number(width));
            } else {
                cmsDoTransform(transform->hTransform, row, out.data(), cmsUInt32Number(width));
            }
            const uchar *rowTaken = taken ? taken + qint64(y) * width : nullptr;
            for (int x = 0; x < width; ++x) {
                uchar *dot = row + x * 4;
                if (!orbmatch::kept(dot, save) && !(rowTaken && rowTaken[x]))
                    std::copy_n(out.data() + size_t(x) * 4, 4, dot);
            }
        }
    });
}

} // namespace kelp::vex::orb
