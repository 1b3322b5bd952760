// The RIP stand-in's special plates: with automatic special-colour (or clear) composition on,
// each ink of the job's special ink set gets a plate laid wherever the page has ink, at the
// ink's composition density, then through that ink's limit curve in the job's special colour
// adjust preset.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "settings/SpecialInksetItem.h"

#include "foundation/MethodLiteral.h"
#include "foundation/OrbRip.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

class SpecialPlateRip final : public foundation::OrbRip {
public:
    using OrbRip::OrbRip;
    void notifyError(int id, int code, const QString &add, const QString &file, int line) override
    {
        i_sError_l.append(QStringLiteral("%1 %2").arg(id & 0xFFF, 0, 16).arg(add));
    }
    QStringList i_sError_l;

protected:
    bool _checkWorkSpace() override { return true; }
};

// An edit document naming its special colour adjust preset file directly.
class SpecialEdit final : public jobmodel::XmlEdit {
public:
    QString querySpecialColorAdjustFilePath(int) const override { return sPreset; }
    QString sPreset;
};

class RipSpecialPlateTest : public jobstoretest::JobStoreFixture {
protected:
    RipSpecialPlateTest()
        : i_oNative("KELP_NATIVE_DIR", kelp::test::nativeBuildDir()),
          i_oInstall("KELP_INSTALL_DIR", i_oDir.path() + QStringLiteral("/Install")),
          i_oFail("KELP_VEX_FAIL", QString())
    {
        QDir().mkpath(i_oDir.path() + QStringLiteral("/Install/Profile"));
        // 8 x 4 dots at the print resolution: the left half white (no ink), the right half
        // coloured.
        QImage picture(8, 4, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, x < 4 ? qRgb(255, 255, 255) : qRgb(40 * y, 200, 90));
        picture.setDotsPerMeterX(14173);
        picture.setDotsPerMeterY(14173);
        i_sPicture = i_oDir.path() + QStringLiteral("/half.png");
        EXPECT_TRUE(picture.save(i_sPicture));
        // Set 3: ink 131 and the clear ink 136.
        const auto profile = i_oPrintProfiles.add(7, QStringLiteral("Special"));
        profile->setSpecialInksets({settings::SpecialInksetItem(
            3, QStringLiteral("Set"),
            {settings::InkItem(131, QStringLiteral("W"), 0),
             settings::InkItem(136, QStringLiteral("C"), 0)})});
    }

    // Pre-RIP and colour RIP of the picture; the contone raster.
    std::optional<vex::VexRaster> rip(SpecialEdit &edit, bool white)
    {
        QDir(i_oDir.path() + QStringLiteral("/Jobs")).removeRecursively();
        const QString folder =
            makeJobFolder(MethodLiteral::IDX_COLOR, QStringLiteral("20240102_030405_007"));
        JobDir dir(MethodLiteral::IDX_COLOR, folder);
        dir.setInputFilePath(i_sPicture);
        jobmodel::XmlSpool *spool = dir.createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        SpecialPlateRip orb(i_sPicture, dir.getThisDir(), dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        if (orb.preRip(*i_pEnv, *spool) != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;
        jobmodel::XmlPrint print;
        print.setDefaults();
        print.setDeviceProfile(7, QStringLiteral("Special"));
        print.setSpecialColorset(3);
        jobmodel::XmlRip *info = dir.createRipInfo();
        info->setDefaults();
        const int rc = white ? orb.whiteGenerateRip(*i_pEnv, *spool, *info, print, edit)
                             : orb.colorRip(*i_pEnv, *spool, *info, print, edit);
        EXPECT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        if (rc != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;
        return vex::vexReadRaster(dir.getThisDir() + QLatin1Char('/') + info->queryCmykFileName(1));
    }

    QString writePreset(int halvedInk)
    {
        QStringList values;
        for (int i = 0; i < 256; ++i)
            values.append(QString::number(i / 2 * 257));
        const QString path = i_oDir.path() + QStringLiteral("/Half.properties");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("#Special color adjust setting\nLimitCurve_%1=%2\n")
                       .arg(halvedInk, 4, 10, QLatin1Char('0'))
                       .arg(values.join(QLatin1Char(',')))
                       .toLatin1());
        return path;
    }

    test::ScopedEnv i_oNative;
    test::ScopedEnv i_oInstall;
    test::ScopedEnv i_oFail;
    QString i_sPicture;
};

TEST_F(RipSpecialPlateTest, EachSpecialInkLaysItsDensityThroughItsLimitCurve)
{
    struct Case {
        const char *name;
        bool special;
        bool clear;
        QList<std::optional<int>> densities;
        int halvedInk; // 0: no preset
        bool white;    // the white-generating RIP, whose white plane is ink 131's
        // Plate ink -> value laid where the page has ink; inks without a plate are absent.
        QMap<int, int> plates;
        int planes;
    };
    const Case cases[] = {
        {"CompositionOffLaysNothing", false, false, {77, 255}, 0, false, {}, 4},
        {"SpecialOnlyTakesItsDensity", true, false, {77, 255}, 0, false, {{131, 77}}, 5},
        {"ClearFollowsClearComposition", true, true, {77, 200}, 0, false, {{131, 77}, {136, 200}}, 6},
        {"TheLimitCurveHalvesItsInk", true, true, {77, 200}, 131, false, {{131, 38}, {136, 200}}, 6},
        {"AShortDensityListLaysNothingPastIt", true, true, {77}, 0, false, {{131, 77}}, 5},
        {"TheWhitePlaneTakesInk131sValue", true, true, {77, 200}, 0, true, {{131, 77}, {136, 200}}, 6},
        {"AWhitePlaneWithoutCompositionStaysFull", false, false, {77, 200}, 0, true, {{131, 255}}, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpecialEdit edit;
        edit.setDefaults();
        edit.setSpecialColorComposition(c.special);
        edit.setClearComposition(c.clear);
        edit.setSpecialColorCompositionDensity(c.densities);
        if (c.halvedInk)
            edit.sPreset = writePreset(c.halvedInk);
        const std::optional<vex::VexRaster> raster = rip(edit, c.white);
        ASSERT_TRUE(raster);
        EXPECT_EQ(raster->planes(), c.planes);
        for (int ink : {131, 136}) {
            SCOPED_TRACE(ink);
            const int plane = raster->planeOf(ink);
            ASSERT_EQ(plane >= 0, c.plates.contains(ink));
            if (plane < 0)
                continue;
            for (int y = 0; y < raster->iHeight; ++y)
                for (int x = 0; x < raster->iWidth; ++x)
                    ASSERT_EQ(raster->value(plane, x, y), x < 4 ? 0 : c.plates.value(ink))
                        << x << "," << y;
        }
    }
}

} // namespace
} // namespace kelp::jobstore
