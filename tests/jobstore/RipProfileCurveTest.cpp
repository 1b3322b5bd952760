// The RIP stand-in's gray-balance matching method: the input profile's curves and then the
// device profile's, read from a small profile database, applied to every ink of the rasterised
// page (the input curve of cyan on cyan, magenta and yellow, black's own on black); a job whose
// profiles the database lacks, or that runs without the database, gets the plain conversion.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "settings/DbRecord.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

using CurveRip = jobstoretest::RecordingRip;

// An edit document naming its colour adjust preset file directly.
class PresetEdit final : public jobmodel::XmlEdit {
public:
    QString queryColorAdjustFilePath(const QString &) const override { return sPreset; }
    QString sPreset;
};

// Ink value out for ink (1 C, 2 M, 3 Y, 4 K) and value in.
using InkCurve = std::function<int(int ink, int value)>;

int plainInk(int, int value)
{
    return value;
}
int invertedThenLimited(int ink, int value)
{
    return ink == vex::VEX_INK_BLACK ? (255 - value) * 200 / 255 : 255 - value;
}
int squared(int, int value)
{
    return value * value / 255;
}

struct CurveCase {
    const char *name;
    int device;      // the device profile's code, 0: the print document names none
    const char *rgb; // the RGB input profile, nullptr: none
    bool rgbMatching;
    const char *cmyk;  // the CMYK input profile, nullptr: none
    const char *fail;  // the stand-ins' failure switch
    bool database;     // whether the installation has the profile database
    InkCurve rgbPage;  // what an RGB picture's inks go through
    InkCurve cmykPage; // what a CMYK picture's inks go through
};

void PrintTo(const CurveCase &c, std::ostream *os)
{
    *os << c.name;
}

const CurveCase CURVE_CASES[] = {
    {"NoProfilesIsPlain", 0, nullptr, false, nullptr, "", true, plainInk, plainInk},
    {"DeviceCurvesInvertAndLimitBlack", 51, nullptr, false, nullptr, "", true, invertedThenLimited,
     invertedThenLimited},
    {"InputCurveAloneActsOnItsKindOfPage", 0, "Square.icc", true, nullptr, "", true, squared,
     plainInk},
    {"InputCurveThenDeviceCurves", 51, "Square.icc", true, "HalfCyan.icc", "", true,
     [](int ink, int v) { return invertedThenLimited(ink, squared(ink, v)); },
     // Cyan's halving balances magenta and yellow too.
     [](int ink, int v) { return invertedThenLimited(ink, ink != vex::VEX_INK_BLACK ? v / 2 : v); }},
    {"StoredValuesBeyondTheInkRangeClamp", 52, nullptr, false, nullptr, "", true,
     [](int ink, int v) { return ink == vex::VEX_INK_MAGENTA ? std::min(255, v + 100) : v; },
     [](int ink, int v) { return ink == vex::VEX_INK_MAGENTA ? std::min(255, v + 100) : v; }},
    {"UninstalledProfilesArePlain", 53, "Retired.icc", true, nullptr, "", true, plainInk, plainInk},
    {"ProfilesTheDatabaseLacksArePlain", 99, "Nowhere.icc", true, "Nowhere.icc", "", true, plainInk,
     plainInk},
    {"InputProfileWithMatchingOffIsPlain", 0, "Square.icc", false, nullptr, "", true, plainInk,
     plainInk},
    {"FailingDatabaseIsPlain", 51, "Square.icc", true, nullptr, "VexPdbAccs7.*", true, plainInk,
     plainInk},
    {"MissingDatabaseIsPlain", 51, "Square.icc", true, nullptr, "", false, plainInk, plainInk},
};

class RipProfileCurveFixture : public jobstoretest::RipEngineFixture {
protected:
    RipProfileCurveFixture()
    {
        // A 16 x 8 picture at the print resolution (360 dpi, the engine's own when no device
        // profile names one), so its dots reach the raster one to one; they run through many
        // values of every channel.
        QImage picture(16, 8, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 17, y * 36, 255 - x * 9 - y * 11));
        picture.setDotsPerMeterX(14173);
        picture.setDotsPerMeterY(14173);
        i_oPicture = picture;
        i_sPicture = i_oDir.path() + QStringLiteral("/ramp.png");
        EXPECT_TRUE(picture.save(i_sPicture));
    }

    void useDatabase(bool present)
    {
        const QString target = i_oDir.path() + QStringLiteral("/Install/Profile/Profile.mdb");
        QFile::remove(target);
        if (present) {
            ASSERT_TRUE(
                QFile::copy(test::fixturePath(QStringLiteral("profile/RipCurves.mdb")), target));
        }
    }

    // Pre-RIP and colour RIP of the input with the case's profiles; the contone raster.
    std::optional<vex::VexRaster> rip(const QString &input, const CurveCase &c,
                                      const QString &preset = QString())
    {
        QDir(i_oDir.path() + QStringLiteral("/Jobs")).removeRecursively();
        const QString folder =
            makeJobFolder(MethodLiteral::IDX_COLOR, QStringLiteral("20240102_030405_006"));
        JobDir dir(MethodLiteral::IDX_COLOR, folder);
        dir.setInputFilePath(input);
        jobmodel::XmlSpool *spool = dir.createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        CurveRip orb(input, dir.getThisDir(), dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        if (orb.preRip(*i_pEnv, *spool) != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;

        jobmodel::XmlPrint print;
        print.setDefaults();
        if (c.device) {
            // The device profile's record as the profile controllers read it from the database.
            const QString name = QStringLiteral("Profile%1").arg(c.device);
            settings::DbRecord record;
            record.put(QStringLiteral("DeviceProfileCode"), c.device);
            record.put(QStringLiteral("ModelCode"), QStringLiteral("0105"));
            record.put(QStringLiteral("ModelSubCode"), QStringLiteral("01"));
            record.put(QStringLiteral("ModelInnerCode"), QStringLiteral("01"));
            record.put(QStringLiteral("ScanResolution"), 360);
            record.put(QStringLiteral("FeedResolution"), 360);
            i_oPrintProfiles.add(c.device, name)->setRecord(record);
            print.setDeviceProfile(c.device, name);
        }
        PresetEdit edit;
        edit.setDefaults();
        edit.sPreset = preset;
        edit.setRgbMatching(c.rgbMatching);
        if (c.rgb)
            edit.setRgbProfile(1, QString::fromLatin1(c.rgb));
        edit.setCmykMatching(c.cmyk != nullptr);
        if (c.cmyk)
            edit.setCmykProfile(101, QString::fromLatin1(c.cmyk));
        // The database's curves serve the gray-balance method (the ICM method matches through
        // the profiles' ICC files instead).
        edit.setIllustMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
        edit.setImageMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
        jobmodel::XmlRip *info = dir.createRipInfo();
        info->setDefaults();
        const int rc = orb.colorRip(*i_pEnv, *spool, *info, print, edit);
        EXPECT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        // A profile the database cannot answer for is no error of the RIP.
        EXPECT_TRUE(orb.i_sError_l.isEmpty()) << test::str(orb.i_sError_l.join(u','));
        if (rc != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;
        return vex::vexReadRaster(dir.getThisDir() + QLatin1Char('/') + info->queryCmykFileName(1));
    }

    // Every dot of every ink plane of raster is curve(plain value).
    static void expectCurved(const vex::VexRaster &raster, const vex::VexRaster &plain,
                             const InkCurve &curve)
    {
        ASSERT_EQ(QSize(raster.iWidth, raster.iHeight), QSize(plain.iWidth, plain.iHeight));
        for (int ink = vex::VEX_INK_CYAN; ink <= vex::VEX_INK_BLACK; ++ink) {
            SCOPED_TRACE(ink);
            int wrong = 0;
            for (int y = 0; y < raster.iHeight; ++y)
                for (int x = 0; x < raster.iWidth; ++x)
                    wrong += raster.value(raster.planeOf(ink), x, y) !=
                             curve(ink, plain.value(plain.planeOf(ink), x, y));
            EXPECT_EQ(wrong, 0);
        }
    }

    QImage i_oPicture;
    QString i_sPicture;
};

class RipProfileCurveTest : public RipProfileCurveFixture,
                            public ::testing::WithParamInterface<CurveCase> {};

TEST_P(RipProfileCurveTest, InksGoThroughTheJobsProfileCurves)
{
    const CurveCase &c = GetParam();
    // The plain conversion: C = 255 - R and so on, the common part moved to black.
    useDatabase(false);
    const std::optional<vex::VexRaster> plainRgb = rip(i_sPicture, CURVE_CASES[0]);
    ASSERT_TRUE(plainRgb);
    ASSERT_EQ(QSize(plainRgb->iWidth, plainRgb->iHeight), i_oPicture.size());
    for (int y = 0; y < i_oPicture.height(); ++y)
        for (int x = 0; x < i_oPicture.width(); ++x) {
            const QRgb dot = i_oPicture.pixel(x, y);
            const int k = 255 - std::max({qRed(dot), qGreen(dot), qBlue(dot)});
            ASSERT_EQ(plainRgb->value(plainRgb->planeOf(vex::VEX_INK_CYAN), x, y),
                      255 - qRed(dot) - k);
            ASSERT_EQ(plainRgb->value(plainRgb->planeOf(vex::VEX_INK_BLACK), x, y), k);
        }
    const QString cmykInput = test::fixturePath(QStringLiteral("rip/cmyk.tif"));
    const std::optional<vex::VexRaster> plainCmyk = rip(cmykInput, CURVE_CASES[0]);
    ASSERT_TRUE(plainCmyk);

    useDatabase(c.database);
    i_oFail.set(QString::fromLatin1(c.fail));
    const std::optional<vex::VexRaster> rgb = rip(i_sPicture, c);
    ASSERT_TRUE(rgb);
    {
        SCOPED_TRACE("RGB picture");
        expectCurved(*rgb, *plainRgb, c.rgbPage);
    }
    const std::optional<vex::VexRaster> cmyk = rip(cmykInput, c);
    ASSERT_TRUE(cmyk);
    {
        SCOPED_TRACE("CMYK picture");
        expectCurved(*cmyk, *plainCmyk, c.cmykPage);
    }
}

// A page Ghostscript renders arrives in CMYK: the CMYK input profile is the one it goes through
// (its cyan curve, halving, on cyan, magenta and yellow).
TEST_F(RipProfileCurveFixture, RenderedPageGoesThroughTheCmykInputProfile)
{
    const QString drawing = test::fixturePath(QStringLiteral("rip/drawing.eps"));
    useDatabase(true);
    const std::optional<vex::VexRaster> plain = rip(drawing, CURVE_CASES[0]);
    ASSERT_TRUE(plain);
    int magentaDots = 0;
    for (int y = 0; y < plain->iHeight; ++y)
        for (int x = 0; x < plain->iWidth; ++x)
            magentaDots += plain->value(plain->planeOf(vex::VEX_INK_MAGENTA), x, y) > 1;
    ASSERT_GT(magentaDots, 0); // else halving magenta would show nothing
    CurveCase profiled = CURVE_CASES[0];
    profiled.rgb = "Square.icc";
    profiled.rgbMatching = true;
    profiled.cmyk = "HalfCyan.icc";
    const std::optional<vex::VexRaster> raster = rip(drawing, profiled);
    ASSERT_TRUE(raster);
    expectCurved(*raster, *plain,
                 [](int ink, int v) { return ink != vex::VEX_INK_BLACK ? v / 2 : v; });
}

// The job's colour adjust preset after the profile curves: per ink the gray-balance curve, the
// ink-limit curve, then total plus image density in percent of the value (pictures take the
// image densities).
TEST_F(RipProfileCurveFixture, AdjustPresetCurvesActPerInk)
{
    useDatabase(false);
    const std::optional<vex::VexRaster> plain = rip(i_sPicture, CURVE_CASES[0]);
    ASSERT_TRUE(plain);
    const auto curve = [](const std::function<int(int)> &value) {
        QStringList values;
        for (int i = 0; i < 256; ++i)
            values.append(QString::number(value(i)));
        return values.join(QLatin1Char(',')).toLatin1();
    };
    const QByteArray identity = curve([](int i) { return i; });
    struct Case {
        const char *name;
        QByteArray entries;
        InkCurve expected;
    };
    const Case cases[] = {
        {"IdentityPrintsAsNoPreset",
         "GrayCurve_0001=" + identity + "\nLimitCurve_0001=" + identity +
             "\nLimitCurve_0004=" + identity + "\ng_TotalDensity=0\nr_Cyan=0\n",
         plainInk},
        {"GrayCurveHalvesOnlyCyan", "GrayCurve_0001=" + curve([](int i) { return i / 2; }) + "\n",
         [](int ink, int v) { return ink == vex::VEX_INK_CYAN ? v / 2 : v; }},
        {"LinearisationOfSixteenBitPresetHalvesOnlyCyan",
         "LinearCurve_0001=" + curve([](int i) { return i / 2 * 257; }) + "\nLimitCurve_01_0001=" +
             curve([](int i) { return i * 257; }) + "\n",
         [](int ink, int v) { return ink == vex::VEX_INK_CYAN ? v / 2 : v; }},
        {"LimitAfterGrayBalance",
         "GrayCurve_0002=" + curve([](int i) { return 255 - i; }) + "\nLimitCurve_0002=" +
             curve([](int i) { return i / 4; }) + "\n",
         [](int ink, int v) { return ink == vex::VEX_INK_MAGENTA ? (255 - v) / 4 : v; }},
        {"ImageDensitiesInPercent", QByteArray("g_TotalDensity=10\nr_Black=-40\nv_Cyan=50\n"),
         [](int ink, int v) {
             const int percent = ink == vex::VEX_INK_BLACK ? 70 : 110;
             return std::min(255, (v * percent + 50) / 100);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = i_oDir.path() + QStringLiteral("/Preset.properties");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#Color adjust setting\n" + c.entries);
        file.close();
        const std::optional<vex::VexRaster> adjusted = rip(i_sPicture, CURVE_CASES[0], path);
        ASSERT_TRUE(adjusted);
        expectCurved(*adjusted, *plain, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RipProfileCurveTest, ::testing::ValuesIn(CURVE_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kelp::jobstore
