// The tone curves of the job's profiles: the input profile's gray-balance curves, then the device
// profile's linearisation and ink-limit curves, one per ink, composed into one table per ink.
#include "OrbProfileCurves.h"

#include "OrbBands.h"

#include "vex/VexIntent.h"
#include "vex/VexRaster.h"

#include <algorithm>
#include <vector>

namespace kelp::vex::orb {

namespace {
namespace orbcurves {

const QString CURVES_FILE = QStringLiteral("OrbProfileCurves.cpp");

// The ink codes of the four planes, in plane order.
constexpr int CURVE_INKS[4] = {VEX_INK_CYAN, VEX_INK_MAGENTA, VEX_INK_YELLOW, VEX_INK_BLACK};

// The database library, loaded once beside this one.
IfVexPdbAccs7 *profileDatabase()
{
    static IfVexPdbAccs7 *c_pLibrary =
        static_cast<IfVexPdbAccs7 *>(orbSiblingLibrary(QStringLiteral("libVexPdbAccs7.so")));
    return c_pLibrary;
}

// Hands the database library the caller's folders and cancel query, but turns its error
// reports into log lines: a profile the database cannot answer for leaves the RIP plain, it
// does not fail it.
class QuietCallback final : public IfVexCallback {
public:
    explicit QuietCallback(IfVexCallback *cb) : i_pCallback(cb) {}
    QString querySourcePath() override { return i_pCallback->querySourcePath(); }
    QString queryJobDir() override { return i_pCallback->queryJobDir(); }
    QString queryJobWorkDir() override { return i_pCallback->queryJobWorkDir(); }
    bool queryCancel() override { return false; }
    bool notifyProgress(int, int, int) override { return false; }
    void notifyLog(int level, const QString &text, const QString &file, int line) override
    {
        i_pCallback->notifyLog(level, text, file, line);
    }
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        i_pCallback->notifyLog(2,
                               QStringLiteral("profile database: error 0x%1 (%2) %3, plain "
                                              "conversion")
                                   .arg(id, 0, 16)
                                   .arg(code)
                                   .arg(add),
                               file, line);
    }

private:
    IfVexCallback *i_pCallback;
};

// The installed input profiles' codes by name, from the enumeration's rows.
class InputProfileRows final : public IfVexPdbRows {
public:
    struct Row {
        int iCode = 0;
        QString sName;
    };
    std::vector<Row> oRow_l;

    void addRecord() override { oRow_l.emplace_back(); }
    void setText(const QString &column, const QString &value) override
    {
        if (!oRow_l.empty() && column == QLatin1String("InputProfileName"))
            oRow_l.back().sName = value;
    }
    void setInt(const QString &column, std::int32_t value) override
    {
        if (!oRow_l.empty() && column == QLatin1String("InputProfileCode"))
            oRow_l.back().iCode = value;
    }
    void setLong(const QString &column, std::int64_t value) override
    {
        setInt(column, std::int32_t(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)));
    }
    void setBoolean(const QString &, bool) override {}
    void setFloat(const QString &, float) override {}
    void setDouble(const QString &, double) override {}
    void setDate(const QString &, int, int, int, int, int, int) override {}
};

// The input curves g as the matching method uses them (a known intent: orbIntentError): the
// gray-balance method balances C, M and Y by the curve of C, K its own; an ICC intent (a page
// not matched through the ICC profiles: "Colour matching" of the README) keeps g as it is.
OrbInkCurves intended(const OrbInkCurves &g, VexIntent intent)
{
    if (g.bIdentity || intent != VexIntent::GrayBalance)
        return g;
    OrbInkCurves shaped = g;
    for (size_t ink = 0; ink < 3; ++ink)
        shaped.lut[ink] = g.lut[0];
    return shaped;
}

} // namespace orbcurves
} // namespace

OrbInkCurves OrbInkCurves::identity()
{
    OrbInkCurves curves;
    for (auto &table : curves.lut)
        for (int v = 0; v < 256; ++v)
            table[size_t(v)] = uchar(v);
    return curves;
}

OrbInkCurves OrbInkCurves::then(const OrbInkCurves &next) const
{
    if (next.bIdentity)
        return *this;
    if (bIdentity)
        return next;
    OrbInkCurves both;
    both.bIdentity = false;
    for (size_t ink = 0; ink < 4; ++ink)
        for (size_t v = 0; v < 256; ++v)
            both.lut[ink][v] = next.lut[ink][lut[ink][v]];
    return both;
}

void OrbInkCurves::apply(OrbCmykImage &image, int save) const
{
    if (bIdentity || image.isNull())
        return;
    auto *dots = reinterpret_cast<uchar *>(image.px.data());
    // The save bit of each plane: C 0x8, M 0x4, Y 0x2, K 0x1.
    const bool kept[4] = {(save & 0x8) != 0, (save & 0x4) != 0, (save & 0x2) != 0,
                          (save & 0x1) != 0};
    orbForBands(image.iHeight, image.iWidth, [&](int from, int to) {
        uchar *dot = dots + qint64(from) * image.iWidth * 4;
        const uchar *end = dots + qint64(to) * image.iWidth * 4;
        for (; dot != end; dot += 4) {
            if (save != 0) {
                // A dot of one ink alone, kept pure: no curve changes it.
                const int inks = (dot[0] != 0) + (dot[1] != 0) + (dot[2] != 0) + (dot[3] != 0);
                if (inks == 1 && kept[dot[0] ? 0 : dot[1] ? 1 : dot[2] ? 2 : 3])
                    continue;
            }
            for (size_t ink = 0; ink < 4; ++ink)
                dot[ink] = lut[ink][dot[ink]];
        }
    });
}

OrbProfileCurves::OrbProfileCurves(IfVexCallback *cb, const IfVexPrint &print,
                                   const IfVexEdit &edit)
    : i_pCallback(cb), i_pDb(orbcurves::profileDatabase()), i_sRgbProfile(edit.queryRgbProfile()),
      i_sCmykProfile(edit.queryCmykProfile()), i_iIllustIntent(edit.queryIllustIntent()),
      i_iImageIntent(edit.queryImageIntent())
{
    // Colour matching off: no input profile.
    if (!edit.queryColorMaching()) {
        i_sRgbProfile.clear();
        i_sCmykProfile.clear();
    }
    const int device =
        print.queryIntegerDeviceProfileAttribute(QStringLiteral("DeviceProfileCode"));
    if (!i_pDb) {
        if (device > 0 || !i_sRgbProfile.isEmpty() || !i_sCmykProfile.isEmpty())
            cb->notifyLog(1, QStringLiteral("profile database library missing: plain conversion"),
                          orbcurves::CURVES_FILE, __LINE__);
        return;
    }
    if (device <= 0)
        return;
    // The model whose database the queries address is the device profile's.
    i_oModel = {print.queryStringDeviceProfileAttribute(QStringLiteral("ModelCode")),
                print.queryStringDeviceProfileAttribute(QStringLiteral("ModelSubCode")),
                print.queryStringDeviceProfileAttribute(QStringLiteral("ModelInnerCode"))};
    orbcurves::QuietCallback quiet(cb);
    bool installed = false;
    if (i_pDb->isDeviceProfileInstalled(&quiet, i_oModel, device, installed) != VEX_SUCCESS ||
        !installed) {
        cb->notifyLog(
            1, QStringLiteral("device profile %1 not installed: no device curves").arg(device),
            orbcurves::CURVES_FILE, __LINE__);
        return;
    }
    const OrbInkCurves linearization =
        _curves("linearization", device, [this, &quiet, device](int ink, int *curve) {
            return i_pDb->getLinearizationCurve256(&quiet, i_oModel, device, ink, curve);
        });
    const OrbInkCurves inkLimit =
        _curves("ink limit", device, [this, &quiet, device](int ink, int *curve) {
            return i_pDb->getInkLimitCurve256(&quiet, i_oModel, device, ink, curve);
        });
    i_oDevice = linearization.then(inkLimit);
}

const OrbInkCurves &OrbProfileCurves::forPage(OrbPageKind kind)
{
    const bool cmyk = kind == OrbPageKind::CmykPicture || kind == OrbPageKind::Vector;
    std::optional<OrbInkCurves> &input = cmyk ? i_oCmyk : i_oRgb;
    if (!input)
        input = _inputCurves(cmyk, cmyk ? i_sCmykProfile : i_sRgbProfile);
    std::optional<OrbInkCurves> &curves = i_oCurves[int(kind)];
    if (!curves) {
        const int code = kind == OrbPageKind::Vector ? i_iIllustIntent : i_iImageIntent;
        const VexIntentEntry *intent = vexIntentOf(code);
        // orbIntentError refused other codes before the RIP began; one that slips past prints
        // the profile's curve as it stands.
        curves = orbcurves::intended(*input, intent ? intent->eIntent : VexIntent::Relative)
                     .then(i_oDevice);
    }
    return *curves;
}

OrbInkCurves OrbProfileCurves::_inputCurves(bool cmyk, const QString &name)
{
    if (!i_pDb || name.isEmpty())
        return OrbInkCurves::identity();
    orbcurves::QuietCallback quiet(i_pCallback);
    orbcurves::InputProfileRows rows;
    const int rc = cmyk ? i_pDb->enumInstalledCmykProfile(&quiet, i_oModel, rows)
                        : i_pDb->enumInstalledRgbProfile(&quiet, i_oModel, rows);
    const auto found = std::find_if(rows.oRow_l.cbegin(), rows.oRow_l.cend(),
                                    [&name](const auto &row) { return row.sName == name; });
    if (rc != VEX_SUCCESS || found == rows.oRow_l.cend()) {
        i_pCallback->notifyLog(
            1, QStringLiteral("input profile %1 not installed: no input curves").arg(name),
            orbcurves::CURVES_FILE, __LINE__);
        return OrbInkCurves::identity();
    }
    const int code = found->iCode;
    return _curves("gray balance", code, [this, &quiet, code](int ink, int *curve) {
        return i_pDb->getGrayBalanceCurve256(&quiet, i_oModel, code, ink, curve);
    });
}

template <class Query>
OrbInkCurves OrbProfileCurves::_curves(const char *what, int profile, Query query)
{
    OrbInkCurves curves = OrbInkCurves::identity();
    for (size_t ink = 0; ink < 4; ++ink) {
        std::array<int, IfVexPdbAccs7::CURVE_SIZE> curve{};
        if (query(orbcurves::CURVE_INKS[ink], curve.data()) != VEX_SUCCESS)
            continue;
        // A stored value outside the ink range is taken as the nearest ink value.
        for (size_t v = 0; v < 256; ++v)
            curves.lut[ink][v] = uchar(std::clamp(curve[v], 0, 255));
        curves.bIdentity = false;
        i_pCallback->notifyLog(2,
                               QStringLiteral("profile %1: %2 curve of ink %3")
                                   .arg(profile)
                                   .arg(QLatin1String(what))
                                   .arg(orbcurves::CURVE_INKS[ink]),
                               orbcurves::CURVES_FILE, __LINE__);
    }
    return curves;
}

QString orbIntentError(const IfVexEdit &edit)
{
    const std::pair<const char *, int> intents[] = {{"illustIntent", edit.queryIllustIntent()},
                                                    {"imageIntent", edit.queryImageIntent()}};
    for (const auto &[name, code] : intents)
        if (!vexIntentOf(code))
            return QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(code);
    return QString();
}

} // namespace kelp::vex::orb
