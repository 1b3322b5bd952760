// The RIP stand-in's special plates: with automatic special-colour (or clear) composition on,
// each ink of the job's special ink set gets a plate laid wherever the page has ink, at the
// ink's composition density, then through that ink's limit curve in the job's special colour
// adjust preset.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "settings/SpecialInksetItem.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <map>

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

using SpecialPlateRip = jobstoretest::RecordingRip;

// An edit document naming its special colour adjust and colour replace preset files directly.
class SpecialEdit final : public jobmodel::XmlEdit {
public:
    QString querySpecialColorAdjustFilePath(int) const override { return sPreset; }
    QString queryColorReplaceFilePath(const QString &, int) const override { return sReplace; }
    QString sPreset;
    QString sReplace;
};

class RipSpecialPlateTest : public jobstoretest::RipEngineFixture {
protected:
    RipSpecialPlateTest()
    {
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
    std::optional<vex::VexRaster> rip(SpecialEdit &edit)
    {
        const std::optional<std::map<int, vex::VexRaster>> pages = ripPages(edit, false, {});
        if (!pages || !pages->count(1))
            return std::nullopt;
        return pages->at(1);
    }

    // Pre-RIP and colour RIP (or layered, white or special plate, RIP with that page list) of
    // the picture; the contone raster of every page the job folder then holds, by page number.
    std::optional<std::map<int, vex::VexRaster>> ripPages(SpecialEdit &edit, bool layered,
                                                          const QList<int> &pages,
                                                          bool overPrint = false)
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
        print.setSpecialColorOverPrint(overPrint);
        // The layers in the order the page list names them: colour, special colour, clear.
        print.setSpecialColorCompositionOrder(1);
        // Plates under the page's ink (the valid area).
        edit.setSpecialColorCompositionArea(2);
        edit.setClearCompositionArea(2);
        jobmodel::XmlRip *info = dir.createRipInfo();
        info->setDefaults();
        if (!pages.isEmpty())
            info->setPages(pages);
        const int rc = layered ? orb.whiteGenerateRip(*i_pEnv, *spool, *info, print, edit)
                               : orb.colorRip(*i_pEnv, *spool, *info, print, edit);
        i_sError = orb.i_sError_l.join(u',');
        i_oPrintPlate = info->getPrintPlate();
        if (rc != AbRipNativeParent::NATIVE_SUCCESS)
            return std::nullopt;
        std::map<int, vex::VexRaster> written;
        for (int page = 1; page <= 8; ++page) {
            const QString path = dir.getThisDir() + QLatin1Char('/') + info->queryCmykFileName(page);
            if (QFile::exists(path)) {
                const std::optional<vex::VexRaster> raster = vex::vexReadRaster(path);
                if (!raster)
                    return std::nullopt;
                written.emplace(page, *raster);
            }
        }
        return written;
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

    QString i_sPicture;
    QString i_sError;  // the errors the last RIP reported
    std::optional<jobmodel::XmlRip::PagePlateMap> i_oPrintPlate;  // what the last RIP reported
};

// The value every dot of the plane of ink holds: 0 on the picture's white left half, inked on
// its right half.
void expectHalves(const vex::VexRaster &raster, int ink, int inked)
{
    const int plane = raster.planeOf(ink);
    ASSERT_GE(plane, 0) << "no plane of ink " << ink;
    for (int y = 0; y < raster.iHeight; ++y)
        for (int x = 0; x < raster.iWidth; ++x)
            ASSERT_EQ(raster.value(plane, x, y), x < 4 ? 0 : inked) << ink << " at " << x << "," << y;
}

TEST_F(RipSpecialPlateTest, EachSpecialInkLaysItsDensityThroughItsLimitCurve)
{
    struct Case {
        const char *name;
        bool special;
        bool clear;
        QList<std::optional<int>> densities;
        int halvedInk; // 0: no preset
        // Plate ink -> value laid where the page has ink; inks without a plate are absent.
        QMap<int, int> plates;
        int planes;
    };
    const Case cases[] = {
        {"CompositionOffLaysNothing", false, false, {77, 255}, 0, {}, 4},
        {"SpecialOnlyTakesItsDensity", true, false, {77, 255}, 0, {{131, 77}}, 5},
        {"ClearFollowsClearComposition", true, true, {77, 200}, 0, {{131, 77}, {136, 200}}, 6},
        {"TheLimitCurveHalvesItsInk", true, true, {77, 200}, 131, {{131, 38}, {136, 200}}, 6},
        {"AShortDensityListLaysNothingPastIt", true, true, {77}, 0, {{131, 77}}, 5},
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
        const std::optional<vex::VexRaster> raster = rip(edit);
        ASSERT_TRUE(raster) << test::str(i_sError);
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

// The layered RIP that generates white or special plates: the RIP document's page list names
// layers of the job's first page (1 the colour, then the special colour and clear layers as
// composed, or the white layer), each written once as that page's raster files.
TEST_F(RipSpecialPlateTest, LayeredRipWritesTheLayersItsPageListNames)
{
    struct Layer {
        QByteArray inks;  // the planes' ink codes
        int ink;          // a plane checked: 0 on the blank half, value on the inked half
        int value;
    };
    struct Case {
        const char *name;
        bool special;
        bool clear;
        bool overPrint;
        int halvedInk;  // 0: no preset
        QList<int> pages;
        std::map<int, Layer> layers;  // by page; empty when the RIP fails
    };
    const QByteArray cmyk("\x01\x02\x03\x04", 4);
    const QByteArray white(1, char(vex::VEX_INK_WHITE));
    const Case cases[] = {
        {"NothingComposedGivesTheWhiteLayer", false, false, false, 0, {1, 2},
         {{1, {cmyk, 4, -1}}, {2, {white, vex::VEX_INK_WHITE, 255}}}},
        {"WithoutAPageListEveryLayerIsWritten", true, true, false, 0, {},
         {{1, {cmyk, 4, -1}}, {2, {"\x83", 131, 77}}, {3, {"\x88", 136, 200}}}},
        {"SpecialColourIsLayerTwo", true, false, false, 0, {1, 2},
         {{1, {cmyk, 4, -1}}, {2, {"\x83", 131, 77}}}},
        {"ClearAloneIsLayerTwo", false, true, false, 0, {1, 2},
         {{1, {cmyk, 4, -1}}, {2, {"\x88", 136, 200}}}},
        {"TheLimitCurveHalvesTheSpecialLayer", true, true, false, 131, {1, 2, 3},
         {{1, {cmyk, 4, -1}}, {2, {"\x83", 131, 38}}, {3, {"\x88", 136, 200}}}},
        {"RepeatedClearPassesWriteTheLayerOnce", true, true, false, 0, {1, 2, 3, 3, 3},
         {{1, {cmyk, 4, -1}}, {2, {"\x83", 131, 77}}, {3, {"\x88", 136, 200}}}},
        {"OverPrintWithoutCompositionLaysAnEmptySpecialLayer", false, true, true, 0, {1, 2, 3},
         {{1, {cmyk, 4, -1}}, {2, {"\x83", 131, 0}}, {3, {"\x88", 136, 200}}}},
        {"ALayerTheJobDoesNotComposeFails", true, false, false, 0, {1, 2, 3}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpecialEdit edit;
        edit.setDefaults();
        edit.setSpecialColorComposition(c.special);
        edit.setClearComposition(c.clear);
        edit.setSpecialColorCompositionDensity(QList<std::optional<int>>{77, 200});
        if (c.halvedInk)
            edit.sPreset = writePreset(c.halvedInk);
        const auto pages = ripPages(edit, true, c.pages, c.overPrint);
        if (c.layers.empty()) {
            EXPECT_FALSE(pages.has_value());
            EXPECT_TRUE(i_sError.contains(QStringLiteral("layer 3"))) << test::str(i_sError);
            continue;
        }
        ASSERT_TRUE(pages.has_value()) << test::str(i_sError);
        ASSERT_EQ(pages->size(), c.layers.size());
        for (const auto &[page, layer] : c.layers) {
            SCOPED_TRACE(page);
            ASSERT_TRUE(pages->count(page));
            const vex::VexRaster &raster = pages->at(page);
            EXPECT_EQ(raster.iPage, page);
            EXPECT_EQ(raster.inks.toHex(), layer.inks.toHex());
            // Every layer is the first page's size.
            EXPECT_EQ(raster.iWidth, pages->at(1).iWidth);
            EXPECT_EQ(raster.iHeight, pages->at(1).iHeight);
            if (layer.value >= 0)
                expectHalves(raster, layer.ink, layer.value);
            // The RIP document names each layer's plates by their ink codes.
            ASSERT_TRUE(i_oPrintPlate.has_value());
            ASSERT_TRUE(i_oPrintPlate->count(page));
            const jobmodel::XmlRip::PlateMap &plates = i_oPrintPlate->at(page);
            ASSERT_EQ(plates.size(), size_t(layer.inks.size()));
            for (char ink : layer.inks)
                EXPECT_TRUE(plates.count(uchar(ink))) << int(uchar(ink));
            if (layer.value >= 0) {
                EXPECT_EQ(plates.at(layer.ink), layer.value > 0);
            }
        }
        // The colour layer holds the page's process inks alone.
        const vex::VexRaster &colour = pages->at(1);
        for (int x = 0; x < colour.iWidth; ++x) {
            int ink = 0;
            for (int plane = 0; plane < colour.planes(); ++plane)
                ink += colour.value(plane, x, 0);
            EXPECT_EQ(ink > 0, x >= 4) << x;
        }
    }
}

// A colour replaced by a special ink of the set prints on that ink's plate, composed or not: the
// picture's row 0 (K 55, C 200, M 0, Y 110 on its right half) is given no process ink and the
// amount of ink 131; the other rows keep their inks and, with composition on, the density.
TEST_F(RipSpecialPlateTest, AColourReplacedBySpecialInkPrintsOnItsPlate)
{
    struct Case {
        const char *name;
        bool compose;
        bool layered;
        int amount;     // of ink 131 for the replaced colour
        int halvedInk;  // 0: no limit preset
        int replacedValue;  // ink 131 on the replaced dots; -1: no plate of ink 131
        int otherValue;     // ink 131 on the other inked dots
    };
    const Case cases[] = {
        {"WithoutCompositionOnlyTheReplacedColour", false, false, 255, 0, 255, 0},
        {"TheReplacedAmountOverridesTheDensity", true, false, 128, 0, 128, 77},
        {"TheLimitCurveActsOnTheReplacedAmount", false, false, 255, 131, 127, 0},
        {"WithoutASpecialLayerItPrintsWithTheColour", false, true, 255, 0, 255, 0},
        {"AnAmountOfNothingAddsNoPlate", false, false, 0, 0, -1, 0},
    };
    const QString replace = i_oDir.path() + QStringLiteral("/W.properties");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(replace);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("#Color replace setting\nMultiColorInk=1,2,3,4,131\n"
                                  "MultiColorInkCount=5\nReplaceMode=0\nColorValueToInkCount=1\n"
                                  "ColorValueToInk_0000=55,200,0,110;0,0,0,0,%1\n")
                       .arg(c.amount)
                       .toLatin1());
        file.close();
        SpecialEdit edit;
        edit.setDefaults();
        edit.setSpecialColorComposition(c.compose);
        edit.setSpecialColorCompositionDensity(QList<std::optional<int>>{77, 200});
        edit.sReplace = replace;
        if (c.halvedInk)
            edit.sPreset = writePreset(c.halvedInk);
        const auto pages = ripPages(edit, c.layered, c.layered ? QList<int>{1, 2} : QList<int>{});
        ASSERT_TRUE(pages.has_value()) << test::str(i_sError);
        ASSERT_TRUE(pages->count(1));
        const vex::VexRaster &colour = pages->at(1);
        // A layered RIP without a special colour layer lays the replaced ink with the colour.
        const vex::VexRaster &special = colour;
        const int plane = special.planeOf(131);
        ASSERT_EQ(plane >= 0, c.replacedValue >= 0);
        for (int y = 0; y < colour.iHeight; ++y) {
            for (int x = 0; x < colour.iWidth; ++x) {
                int process = 0;
                for (int ink = vex::VEX_INK_CYAN; ink <= vex::VEX_INK_BLACK; ++ink)
                    process += colour.value(colour.planeOf(ink), x, y);
                const bool replaced = x >= 4 && y == 0;
                ASSERT_EQ(process > 0, x >= 4 && !replaced) << x << "," << y;
                if (plane >= 0) {
                    ASSERT_EQ(special.value(plane, x, y),
                              x < 4 ? 0 : replaced ? c.replacedValue : c.otherValue)
                        << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace kelp::jobstore
