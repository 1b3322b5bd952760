// Every RIP-relevant setting of the print and edit documents changes the raster as the RIP
// stand-in's rule for it says (platform/vex/VexOrbCtrl7/README.md): the screens, the colour
// matching, the light inks, the layer order and the special, white and discharge plates. Each
// row changes one setting from a base and compares the RIP's rasters with the base's.
#include "JobStoreTestSupport.h"
#include "TestSupport.h"

#include "jobstore/JobDir.h"

#include "settings/DbRecord.h"
#include "settings/SpecialInksetItem.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/native/OrbRip.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <functional>
#include <limits>
#include <map>

#include <gtest/gtest.h>

namespace kelp::jobstore {
namespace {

using foundation::AbRipNativeParent;
using foundation::MethodLiteral;

// An edit document naming its colour replace preset file directly.
class SettingsEdit final : public jobmodel::XmlEdit {
public:
    // Both arguments are ignored, so whatever preset a document would look up, the RIP is pointed
    // at sReplace. It starts out empty, and the tests that want a replacement fill it from
    // replacing().
    QString queryColorReplaceFilePath(const QString &, int) const override { return sReplace; }
    QString sReplace;
};

// A print document of a printer model with automatic discharge (unless a row says otherwise)
// whose cyan AM angle a row may replace by a value the document itself never stores.
class SettingsPrint final : public jobmodel::XmlPrint {
public:
    // Only the automatic discharge key can come back true, and only while bDischargeModel holds.
    // Any other model attribute reads as false, so a setting that depends on one needs its key
    // added here.
    bool queryModelBooleanAttribute(const QString &key) const override
    {
        return key == QLatin1String("F_AutoDischargeComposition") && bDischargeModel;
    }
    // The override comes first, then the angle stored in the document, then 15 degrees. A row can
    // thus hand the engine a NaN or an infinity without going through the document's setter.
    float queryAmAngleCyan() const override
    {
        return oAngleCyan.value_or(getAmAngleCyan().value_or(15.0f));
    }
    // True by default, so the discharge rows get their plate without further setup; the row for a
    // model without automatic discharge turns it off.
    bool bDischargeModel = true;
    std::optional<float> oAngleCyan;
};

// Selects the engine call rip() makes: Color runs colorRip, Layered runs whiteGenerateRip and
// RipSep runs ripRip.
enum class Kind { Color, Layered, RipSep };

// The rasters one RIP wrote, by page (or layer): contone and halftoned.
struct Ripped {
    // Keys count from 1 and exist only for files that could be read back. Check count() before
    // at(), which throws on a missing page.
    std::map<int, vex::VexRaster> contone;
    std::map<int, vex::VexRaster> dots;
    // Holds the engine's error list joined by commas, copied after a successful RIP as well, so
    // text here does not by itself mean failure. A failed call appends its own marker.
    QString error;

    // The layer whose planes are exactly inks; nullptr when none is.
    const vex::VexRaster *layerOf(const QByteArray &inks) const
    {
        // The ink bytes are compared in order, so the same inks in another plane order do not
        // match. The pointer leads into this object's map and is valid only while the Ripped
        // lives.
        for (const auto &[page, raster] : contone)
            if (raster.inks == inks)
                return &raster;
        return nullptr;
    }
};

using DocSetup = std::function<void(jobmodel::XmlPrint &, SettingsEdit &)>;

const QByteArray CMYK("\x01\x02\x03\x04", 4);
constexpr int SIX_COLOUR = 8;   // the device profile with light cyan and light magenta
constexpr int FOUR_COLOUR = 7;  // the device profile with C, M, Y, K and the special ink set 3

// The constructor writes the two input pages and registers the two device profiles. Each test then
// calls rip() with a function that changes the default documents, and checks the rasters it
// returns through differingInks(), laid() and valueAt().
class RipSettingsTest : public jobstoretest::RipEngineFixture {
protected:
    // Checks in here are EXPECT ones because the fatal ASSERT macros contain a return that a
    // constructor cannot compile.
    RipSettingsTest()
    {
        // 32 x 16 dots at the print resolution.
        i_sPicture = i_oDir.path() + QStringLiteral("/settings.png");
        // 14173 dots per metre times 0.0254 is 360 dpi, the resolution both profiles give below.
        // One picture pixel therefore becomes one dot, and the tests can address dots by picture
        // coordinates.
        EXPECT_TRUE(jobstoretest::saveSettingsPicture(i_sPicture, 14173));
        // A PostScript page of one CMYK colour, for the illustration-page rules.
        i_sPostScript = i_oDir.path() + QStringLiteral("/settings.ps");
        QFile ps(i_sPostScript);
        EXPECT_TRUE(ps.open(QIODevice::WriteOnly));
        // The fill covers the whole 8 x 4 point page, which is 40 x 20 dots at 360 dpi, so the
        // sampled dots (2, 2) and (20, 9) lie inside it. An ink of 0.6 becomes 0.6 x 255 = 153,
        // and black stays 0.
        ps.write("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 8 4\n<< /PageSize [8 4] >> setpagedevice\n"
                 "0.6 0.6 0.6 0 setcmykcolor 0 0 8 4 rectfill showpage\n");
        ps.close();
        // Both profiles share the model codes and the 360 dpi resolution and differ in the profile
        // code alone, so a comparison between them shows the effect of their inks.
        auto record = [](int code) {
            settings::DbRecord r;
            r.put(QStringLiteral("DeviceProfileCode"), code);
            r.put(QStringLiteral("ModelCode"), QStringLiteral("0105"));
            r.put(QStringLiteral("ModelSubCode"), QStringLiteral("01"));
            r.put(QStringLiteral("ModelInnerCode"), QStringLiteral("01"));
            r.put(QStringLiteral("ScanResolution"), 360);
            r.put(QStringLiteral("FeedResolution"), 360);
            return r;
        };
        const auto four = i_oPrintProfiles.add(FOUR_COLOUR, QStringLiteral("Four"));
        four->setRecord(record(FOUR_COLOUR));
        // The order of the two inks matters: density lists are matched to it by position. White
        // (131) takes the first entry and clear (136) the second.
        four->setSpecialInksets({settings::SpecialInksetItem(
            3, QStringLiteral("Set"),
            {settings::InkItem(131, QStringLiteral("W"), 0),
             settings::InkItem(136, QStringLiteral("C"), 0)})});
        const auto six = i_oPrintProfiles.add(SIX_COLOUR, QStringLiteral("Six"));
        six->setRecord(record(SIX_COLOUR));
        // This profile names its inks itself, codes 1 to 6, and gets no special ink set. A test
        // that selects it therefore also sets the special colour set to 0.
        QList<settings::InkItem> inks;
        for (int ink = 1; ink <= 6; ++ink)
            inks.append(settings::InkItem(ink, QStringLiteral("Ink%1").arg(ink), 0));
        six->setProfileInks(inks);
    }

    void useDatabase()
    {
        // QFile::copy does not overwrite, so the target must not exist yet; a test that calls this
        // repeatedly has to remove the old copy first. A failed ASSERT leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("profile/RipCurves.mdb")),
                                i_oDir.path() + QStringLiteral("/Install/Profile/Profile.mdb")));
    }

    // Pre-RIP and RIP of the input with the documents setup leaves; every raster written.
    Ripped rip(Kind kind, const DocSetup &setup, const QList<int> &pages = {},
               const QString &input = QString())
    {
        // Runs the two engine steps in the order they depend on: the pre-RIP fills the spool
        // information, then the RIP for the kind reads it with the two documents. The rasters are
        // loaded into memory, so a result outlives the job folder and can be compared with that of
        // a later call.
        Ripped out;
        // The job folder has the same name at each call. Without this removal, a layer written by
        // an earlier RIP could be read back as if this one had laid it.
        QDir(i_oDir.path() + QStringLiteral("/Jobs")).removeRecursively();
        const QString source = input.isEmpty() ? i_sPicture : input;
        const QString folder =
            makeJobFolder(MethodLiteral::IDX_COLOR, QStringLiteral("20240102_030405_008"));
        JobDir dir(MethodLiteral::IDX_COLOR, folder);
        dir.setInputFilePath(source);
        jobmodel::XmlSpool *spool = dir.createSpoolInfo();
        spool->setDefaults();
        spool->setSpooled(1);
        jobstoretest::RecordingRip orb(source, dir.getThisDir(), dir.getWrkDir(), nullptr, 0);
        orb.startProgress();
        // A pre-RIP failure ends the call with empty maps and this fixed text; the engine's own
        // error list is not copied on this path.
        if (orb.preRip(*i_pEnv, *spool) != AbRipNativeParent::NATIVE_SUCCESS) {
            out.error = QStringLiteral("pre-RIP failed");
            return out;
        }
        // Fresh documents are made at each call, so nothing carries over from one setup to the
        // next. The setups rely on getting exactly these two classes.
        SettingsPrint print;
        print.setDefaults();
        print.setDeviceProfile(FOUR_COLOUR, QStringLiteral("Four"));
        // Set 3 is the one registered with the four-colour profile. Tests of the automatic white
        // replace it by 0.
        print.setSpecialColorset(3);
        SettingsEdit edit;
        edit.setDefaults();
        // Two different values, so an expected number tells which ink it came from: 77 is the
        // white of the set and 200 its clear.
        edit.setSpecialColorCompositionDensity(QList<std::optional<int>>{77, 200});
        // Runs after the defaults and before the RIP, so a setup may override any value set above,
        // including the device profile and the special colour set.
        setup(print, edit);
        jobmodel::XmlRip *info = dir.createRipInfo();
        info->setDefaults();
        // With no pages given, the RIP information keeps its default page list. The layer tests
        // pass the numbers a view would ask for.
        if (!pages.isEmpty())
            info->setPages(pages);
        const int rc = kind == Kind::Layered ? orb.whiteGenerateRip(*i_pEnv, *spool, *info, print, edit)
            : kind == Kind::RipSep           ? orb.ripRip(*i_pEnv, *spool, *info, print, edit)
                                             : orb.colorRip(*i_pEnv, *spool, *info, print, edit);
        // Copied before the return code is looked at, so that both a failing and a passing check
        // can show what the engine reported.
        out.error = orb.i_sError_l.join(u',');
        if (rc != AbRipNativeParent::NATIVE_SUCCESS) {
            // A failed RIP returns from here before the files are read, which leaves both maps
            // empty.
            out.error += QStringLiteral(" (RIP failed)");
            return out;
        }
        // Probes the numbers 1 to 8 instead of trusting the page list, because the engine may lay
        // a layer beyond the pages asked for. A number whose file cannot be read is left out of
        // the map.
        for (int page = 1; page <= 8; ++page) {
            const QString base = dir.getThisDir() + QLatin1Char('/');
            if (const auto raster = vex::vexReadRaster(base + info->queryCmykFileName(page)))
                out.contone.emplace(page, *raster);
            if (const auto raster = vex::vexReadRaster(base + info->queryBinaryFileName(page)))
                out.dots.emplace(page, *raster);
        }
        return out;
    }

    // A colour replace preset that turns the gray ramp's dot at x 20 (K 125) into the special
    // ink alone, at 255.
    QString replacing(int ink)
    {
        // The preset lies beside the Jobs folder, not in it, so the clean-up in rip() leaves it
        // alone. A further call overwrites it.
        const QString path = i_oDir.path() + QStringLiteral("/Replace.properties");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The ramp's value at x 20 is 5 + (20 - 8) x 10 = 125, the value the preset looks for. The
        // five numbers after the semicolon follow the order of MultiColorInk: the first four inks
        // become 0 and the given special ink 255.
        file.write(QStringLiteral("MultiColorInk=1,2,3,4,%1\nMultiColorInkCount=5\nReplaceMode=0\n"
                                  "ColorValueToInkCount=1\nColorValueToInk_0000=125,0,0,0;0,0,0,0,255\n")
                       .arg(ink)
                       .toLatin1());
        return path;
    }

    QString i_sPicture;
    QString i_sPostScript;
};

// The planes (by ink) whose bytes differ between two rasters of the same inks.
QList<int> differingInks(const vex::VexRaster &a, const vex::VexRaster &b)
{
    // Planes are paired by position, and surplus planes of the longer raster are ignored, so
    // callers must first check that both list the same inks. The result follows plane order, which
    // is why the expected lists are written in that order.
    QList<int> inks;
    for (int p = 0; p < a.planes() && p < b.planes(); ++p)
        if (a.data.mid(p * a.planeBytes(), a.planeBytes())
            != b.data.mid(p * b.planeBytes(), b.planeBytes()))
            inks.append(uchar(a.inks.at(p)));
    // For the cast above: ink codes such as 131 do not fit a signed char and would come out
    // negative without the detour through uchar.
    return inks;
}

// The dots a halftoned plane lays.
qint64 laid(const vex::VexRaster &raster, int plane)
{
    // Takes a plane index, not an ink code. The count runs from the first row over the plane's
    // full byte length, so it relies on the rows lying one after another.
    return vex::vexCountDots(raster.row(plane, 0), raster.planeBytes());
}

// Gives -1 when the raster has no plane for the ink. The tests expect values from 0 to 255, so a
// missing plane fails the comparison instead of passing for an empty one.
int valueAt(const vex::VexRaster &raster, int ink, int x, int y)
{
    const int plane = raster.planeOf(ink);
    return plane < 0 ? -1 : raster.value(plane, x, y);
}

// The halftone and matching settings of a colour RIP: each row's raster against its base's.
TEST_F(RipSettingsTest, ScreenAndMatchingSettingsChangeTheRasterAsTheirRulesSay)
{
    // One row is two RIPs of the same picture. The flag halftoned picks which pair of rasters both
    // changedInks and rule look at.
    struct Case {
        const char *name;
        Kind kind;
        DocSetup base;
        DocSetup changed;
        bool database;
        bool halftoned;          // compare the halftoned rasters (else the contone ones)
        QList<int> changedInks;  // exactly these planes differ; empty: at least one does
        std::function<void(const vex::VexRaster &base, const vex::VexRaster &changed)> rule;
    };
    const DocSetup none = [](jobmodel::XmlPrint &, SettingsEdit &) {};
    // Serves both as the changed side of one row and as the base of the AM rows, where ruling and
    // angle have an effect to show.
    const DocSetup am = [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setHalftone(4); };
    const QList<int> all{1, 2, 3, 4};
    // The squared input curve of the RGB profile, on the contone values.
    const auto square = [](int v) { return v * v / 255; };
    // Each setup starts from the default documents, not from its base, so a changed setup has to
    // repeat what the base sets; otherwise two settings would differ at once.
    const Case cases[] = {
        {"ErrorDiffusionInsteadOfOrderedDither", Kind::Color, none,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setHalftone(1); }, false, true, all, {}},
        {"FineDitherIsTheSixteenBySixteenMatrix", Kind::Color, none,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setHalftone(3); }, false, true, {}, {}},
        {"OtherHalftonesAreTheAmScreen", Kind::Color, none, am, false, true, all, {}},
        {"AmRulingChangesEveryPlate", Kind::Color, am,
         [](jobmodel::XmlPrint &p, SettingsEdit &) {
             // Repeats the base's halftone, so that the ruling is the only difference.
             p.setHalftone(4);
             p.setAmLpi(30);
         },
         false, true, all, {}},
        {"AmAngleOfCyanChangesCyanAlone", Kind::Color, am,
         [](jobmodel::XmlPrint &p, SettingsEdit &) {
             // Only the cyan angle moves, so the other three plates must stay byte for byte the
             // same, which the list {1} checks.
             p.setHalftone(4);
             p.setAmAngleCyan(60.0f);
         },
         false, true, {1}, {}},
        {"SmoothGradationRefinesTheDither", Kind::Color, none,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setSmoothGradation(true); }, false, true,
         {}, {}},
        {"SmoothGradationDiffusesBothWays", Kind::Color,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setHalftone(1); },
         [](jobmodel::XmlPrint &p, SettingsEdit &) {
             // Stays with the base's halftone 1, so the row shows what smooth gradation does to
             // the diffusion and not a change of halftone.
             p.setHalftone(1);
             p.setSmoothGradation(true);
         },
         false, true, all, {}},
        {"RipSeparationRuling", Kind::RipSep, none,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setRipSepLpi(30); }, false, true, all, {}},
        {"RipSeparationDotShape", Kind::RipSep, none,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setRipSepShape(2); }, false, true, all, {}},
        {"RipSeparationAngleOfBlack", Kind::RipSep, none,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setRipSepAngleBlack(0.0f); }, false, true,
         {4}, {}},
        {"MatchingOffLeavesTheInputCurveOut", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             // The curve of this profile has to be found in the profile database, which is why the
             // row asks for it.
             e.setRgbProfile(5, QStringLiteral("Square.icc"));
             e.setImageMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
         },
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setRgbProfile(5, QStringLiteral("Square.icc"));
             e.setImageMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
             e.setColorMaching(false);
         },
         true, false, all,
         [&](const vex::VexRaster &base, const vex::VexRaster &off) {
             // Integer division rounds down: where matching off leaves 100, the curve gives 100 x
             // 100 / 255 = 39. The loop starts at column 8 because the left end of this picture
             // row is blank.
             for (int x = 8; x < 32; ++x)
                 EXPECT_EQ(valueAt(base, 3, x, 9), square(valueAt(off, 3, x, 9))) << x;
         }},
        {"SaveBlackKeepsAPureBlackRampAsGiven", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setRgbProfile(5, QStringLiteral("Square.icc"));
             e.setImageMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
         },
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setRgbProfile(5, QStringLiteral("Square.icc"));
             e.setImageMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
             // The single added setting. Only plane 4 may change, so the coloured parts of the
             // picture must still go through the curve.
             e.setImageSaveColor(jobmodel::XmlEdit::SAVE_BLACK);
         },
         true, false, {4},
         [&](const vex::VexRaster &base, const vex::VexRaster &kept) {
             // The gray ramp's black: plain (10 a step), against the squared value.
             for (int x = 9; x < 32; ++x) {
                 // The ramp starts at column 8 and rises by 10 a dot: at x 9 the kept black is 15
                 // against a squared 0, at x 31 it is 235 against 216.
                 EXPECT_EQ(valueAt(kept, 4, x, 1), 5 + (x - 8) * 10) << x;
                 EXPECT_EQ(valueAt(base, 4, x, 1), square(5 + (x - 8) * 10)) << x;
             }
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy of the row before. Rows without a database would otherwise still find
        // it, and useDatabase() could not copy onto it.
        QFile::remove(i_oDir.path() + QStringLiteral("/Install/Profile/Profile.mdb"));
        if (c.database)
            useDatabase();
        const Ripped base = rip(c.kind, c.base);
        const Ripped changed = rip(c.kind, c.changed);
        // Both maps are checked before at(1) below, which would throw on a RIP that wrote nothing
        // and hide its error text.
        ASSERT_TRUE(base.contone.count(1) && base.dots.count(1)) << test::str(base.error);
        ASSERT_TRUE(changed.contone.count(1) && changed.dots.count(1)) << test::str(changed.error);
        const vex::VexRaster &a = c.halftoned ? base.dots.at(1) : base.contone.at(1);
        const vex::VexRaster &b = c.halftoned ? changed.dots.at(1) : changed.contone.at(1);
        // Needed before differingInks(), which pairs planes by position. The hex form keeps a
        // failure message readable for unprintable ink bytes.
        ASSERT_EQ(a.inks.toHex(), b.inks.toHex());
        // An empty list is the weaker check: some plane must differ, whichever it is. A filled
        // list also demands that the planes not named are identical.
        if (c.changedInks.isEmpty())
            EXPECT_FALSE(differingInks(a, b).isEmpty());
        else
            EXPECT_EQ(differingInks(a, b), c.changedInks);
        // Rows given {} hold an empty function, which must not be called. The two rows with a rule
        // compare contone rasters, so their rules see ink values and not dots.
        if (c.rule)
            c.rule(a, b);
    }
}

// The gray-balance matching method balances C, M and Y by the curve of C: the CMYK profile's
// halved cyan halves magenta and yellow too on an illustration page, against the plain values
// of matching off.
TEST_F(RipSettingsTest, GrayBalanceMethodGivesEveryChromaticInkTheCurveOfCyan)
{
    useDatabase();
    // The two RIPs share the profile and the method and differ in the matching flag alone, so the
    // halving measured below comes from the matching.
    auto with = [](bool matching) {
        return [matching](jobmodel::XmlPrint &, SettingsEdit &e) {
            e.setColorMaching(matching);
            e.setCmykMatching(true);
            // The halving curve is on cyan only. If each ink used its own curve, magenta and
            // yellow would keep their plain values.
            e.setCmykProfile(105, QStringLiteral("HalfCyan.icc"));
            e.setIllustMatching(jobmodel::XmlEdit::IDX_MCH_GRAY);
        };
    };
    const Ripped plain = rip(Kind::Color, with(false), {}, i_sPostScript);
    const Ripped gray = rip(Kind::Color, with(true), {}, i_sPostScript);
    ASSERT_TRUE(plain.contone.count(1) && gray.contone.count(1))
        << test::str(plain.error + gray.error);
    const vex::VexRaster &a = plain.contone.at(1), &b = gray.contone.at(1);
    // The page is one flat colour, so any dot inside it will do.
    const int m = valueAt(a, 2, 2, 2);
    // Guards the halving checks: with a plain value near 0, half of it would hardly differ and
    // they would prove little. The page's 153 should come out as 76.
    ASSERT_GT(m, 100);
    EXPECT_EQ(valueAt(b, 1, 2, 2), valueAt(a, 1, 2, 2) / 2);
    EXPECT_EQ(valueAt(b, 2, 2, 2), m / 2);
    EXPECT_EQ(valueAt(b, 3, 2, 2), valueAt(a, 3, 2, 2) / 2);
    // Black takes no part in the gray balance.
    EXPECT_EQ(valueAt(b, 4, 2, 2), valueAt(a, 4, 2, 2));
}

// An intent code the engine does not know fails the RIP with an error naming it, printing
// nothing (the known ones are ICC intents: RipColorMatchTest).
TEST_F(RipSettingsTest, AnIntentTheEngineDoesNotKnowFailsTheRip)
{
    useDatabase();
    for (const int code : {0, 6, 99, -1}) {
        SCOPED_TRACE(code);
        // The intent is set together with a profile from the database, so the RIP has a colour
        // match to make with it.
        const Ripped matched = rip(Kind::Color, [code](jobmodel::XmlPrint &, SettingsEdit &e) {
            e.setRgbProfile(5, QStringLiteral("Square.icc"));
            e.setImageIntent(code);
        });
        EXPECT_TRUE(matched.contone.empty() && matched.dots.empty());
        // The value is part of the expected text, for example "imageIntent 99", so an error about
        // some other setting does not satisfy the check.
        EXPECT_TRUE(matched.error.contains(QStringLiteral("imageIntent %1").arg(code)))
            << test::str(matched.error);
    }
}

// The AM screens keep tone through the RIP: a flat gray picture's black plate is covered by the
// share of dots its ink value asks for, for both AM halftones and every shape of the
// RIP-separated screen, at several tints and rulings. (A round dot's threshold taken straight
// from its distance laid a 25 % tint about 39 % covered, a square one about 12 %.)
TEST_F(RipSettingsTest, AmScreensCoverTheShareOfDotsTheInkAsks)
{
    struct Case {
        const char *name;
        Kind kind;
        DocSetup setup;
    };
    // Between them the rows cover both AM halftones, a coarse and a fine ruling, turned screens
    // and four shape settings of the separated screen, the default among them.
    const Case cases[] = {
        {"GradationPriority", Kind::Color, [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setHalftone(4); }},
        {"BandingReductionCoarse", Kind::Color,
         [](jobmodel::XmlPrint &p, SettingsEdit &) {
             p.setHalftone(5);
             p.setAmLpi(30);
             p.setAmAngleBlack(15.0f);
         }},
        {"SeparatedRound", Kind::RipSep, [](jobmodel::XmlPrint &, SettingsEdit &) {}},
        {"SeparatedSquare", Kind::RipSep,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setRipSepShape(2); }},
        {"SeparatedEuclidean", Kind::RipSep,
         [](jobmodel::XmlPrint &p, SettingsEdit &) { p.setRipSepShape(5); }},
        {"SeparatedLineFine", Kind::RipSep,
         [](jobmodel::XmlPrint &p, SettingsEdit &) {
             p.setRipSepShape(3);
             p.setRipSepLpi(60);
             p.setRipSepAngleBlack(22.5f);
         }},
    };
    // The black asked for is 255 minus the gray: 25, 64, 127 and 191, or tints of about 10, 25, 50
    // and 75 percent. Light and dark tints are both needed, since a threshold can be right at one
    // end of the scale and wrong at the other.
    for (const int gray : {230, 191, 128, 64}) {
        const QString picture = i_oDir.path() + QStringLiteral("/flat%1.png").arg(gray);
        // Large enough to average over many screen cells: at 360 dpi a 30 lpi cell is 12 dots
        // wide, which gives 20 cells across, so cells cut at the edge weigh little.
        QImage image(240, 240, QImage::Format_Grayscale8);
        // For an 8-bit image fill() takes the lowest byte of the number, here the blue part, which
        // equals the gray.
        image.fill(qRgb(gray, gray, gray));
        image.setDotsPerMeterX(14173);
        image.setDotsPerMeterY(14173);
        ASSERT_TRUE(image.save(picture));
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", gray " << gray);
            const Ripped ripped = rip(c.kind, c.setup, {}, picture);
            ASSERT_TRUE(ripped.contone.count(1) && ripped.dots.count(1)) << test::str(ripped.error);
            const vex::VexRaster &contone = ripped.contone.at(1), &dots = ripped.dots.at(1);
            const int k = valueAt(contone, 4, 120, 120);
            // The coverage is judged against k, so the contone value must be right first. This
            // check keeps a colour error from being reported as a screen error.
            ASSERT_EQ(k, 255 - gray);
            // Divides by width times height in dots, not by the bytes of the plane, so any padding
            // at the end of a row does not count as paper.
            const double covered =
                double(laid(dots, dots.planeOf(4))) / (double(dots.iWidth) * dots.iHeight);
            // The margin is 3 points of coverage either way. A 25 percent tint may come out
            // between about 22 and 28 percent, which shuts out both the 39 and the 12 named above.
            EXPECT_NEAR(covered, k / 255.0, 0.03);
        }
    }
}

// Layer order, plate areas and the plates of the white, discharge and emphasis settings.
TEST_F(RipSettingsTest, LayerAndPlateSettingsChangeThePlatesAsTheirRulesSay)
{
    // Layers are compared by their exact list of ink bytes; a layer of one special ink is a list
    // of one byte.
    const QByteArray white(1, char(vex::VEX_INK_WHITE));
    const QByteArray clear(1, char(vex::VEX_INK_CLEAR));
    // The two sample dots tell the areas apart: a plate over the whole image has ink on both, one
    // limited to the valid area only on the inked dot.
    struct Case {
        const char *name;
        Kind kind;
        DocSetup setup;
        QList<QByteArray> layers;  // the planes of each layer in print order (colour RIP: 1)
        int ink;                   // a plate checked on the blank and on an inked dot
        int blank;                 // its value at (2, 9), no ink there
        int inked;                 // its value at (20, 9)
    };
    // Builds the setup for one layer order: 0 puts the special colour first, 1 the colour. The
    // area is 2, so the white lies only where the picture has ink.
    const auto special = [](int order) {
        return [order](jobmodel::XmlPrint &p, SettingsEdit &e) {
            e.setSpecialColorComposition(true);
            e.setSpecialColorCompositionArea(2);
            p.setSpecialColorCompositionOrder(order);
        };
    };
    // The expected numbers show where an ink's value comes from: 77 and 200 are the composition
    // densities rip() sets, 240 is the emphasis density of a row, and 255 is full ink, as the
    // automatic white and the discharge plate lay it.
    const Case cases[] = {
        {"SpecialColourFirstLaysTheWhiteUnderTheColour", Kind::Layered, special(0),
         {white, CMYK}, 131, 0, 77},
        {"ColourFirstLaysTheWhiteOverIt", Kind::Layered, special(1), {CMYK, white}, 131, 0, 77},
        {"AutomaticWhiteColourFirst", Kind::Layered,
         [](jobmodel::XmlPrint &p, SettingsEdit &e) {
             // Takes away the special ink set that rip() selects, so the white of this row comes
             // from the automatic composition and not from the set.
             p.setSpecialColorset(0);
             e.setAutoWhiteComposition(2);
             e.setAutoWhiteCompositionOrder(0);
         },
         {CMYK, white}, 131, 0, 255},
        {"AutomaticWhiteFirst", Kind::Layered,
         [](jobmodel::XmlPrint &p, SettingsEdit &e) {
             p.setSpecialColorset(0);
             e.setAutoWhiteComposition(2);
             e.setAutoWhiteCompositionOrder(1);
         },
         {white, CMYK}, 131, 0, 255},
        {"AutomaticWhiteOnTheWholeImage", Kind::Layered,
         [](jobmodel::XmlPrint &p, SettingsEdit &e) {
             // The order is left at its default here, and the expected layers show the colour
             // first.
             p.setSpecialColorset(0);
             e.setAutoWhiteComposition(1);
         },
         {CMYK, white}, 131, 255, 255},
        {"SpecialCompositionOnTheWholeImage", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             e.setSpecialColorCompositionArea(1);
         },
         {CMYK + white}, 131, 77, 77},
        {"SpecialCompositionInTheValidArea", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             e.setSpecialColorCompositionArea(2);
         },
         {CMYK + white}, 131, 0, 77},
        {"ClearCompositionOnTheWholeImage", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setClearComposition(true);
             e.setClearCompositionArea(1);
         },
         {CMYK + clear}, 136, 200, 200},
        {"ClearCompositionInTheValidArea", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setClearComposition(true);
             e.setClearCompositionArea(2);
         },
         {CMYK + clear}, 136, 0, 200},
        {"EmphasisRaisesTheSpecialInkToItsMostDensity", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             e.setSpecialColorCompositionArea(2);
             e.setSpecialInkEmphasis(true);
             // Matched to the inks by position like the composition densities, so the white gets
             // 240. The row expects 77 to rise to that on the inked dot and the blank dot to stay
             // 0.
             e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{240, 255});
         },
         {CMYK + white}, 131, 0, 240},
        {"EmphasisOnlyPastItsRgbPoint", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             e.setSpecialColorCompositionArea(2);
             e.setSpecialInkEmphasis(true);
             e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{240, 255});
             // The sampled dot does not meet a point of 10, so it keeps the composition's 77
             // although the emphasis is on.
             e.setSpecialInkEmphasisRgbPoint(10);
         },
         {CMYK + white}, 131, 0, 77},
        {"EmphasisNeverLowersTheComposition", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             e.setSpecialColorCompositionArea(2);
             e.setSpecialInkEmphasis(true);
             // A most density of 40 lies below the composition's 77, and the larger of the two is
             // expected to stand.
             e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{40, 255});
         },
         {CMYK + white}, 131, 0, 77},
        {"DischargeOnTheWholeImage", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) { e.setAutoDischargeComposition(1); },
         {CMYK + QByteArray(1, char(vex::VEX_INK_DISCHARGE))}, vex::VEX_INK_DISCHARGE, 255, 255},
        {"DischargeInTheValidArea", Kind::Color,
         [](jobmodel::XmlPrint &, SettingsEdit &e) { e.setAutoDischargeComposition(2); },
         {CMYK + QByteArray(1, char(vex::VEX_INK_DISCHARGE))}, vex::VEX_INK_DISCHARGE, 0, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Ripped out = rip(c.kind, c.setup);
        // Stops the row when a layer is missing or surplus, before the loop pairs the layers with
        // the expected ones by number.
        ASSERT_EQ(out.contone.size(), size_t(c.layers.size())) << test::str(out.error);
        // Points into out, which lives to the end of the row. When several layers carry the ink,
        // the last one is kept.
        const vex::VexRaster *plate = nullptr;
        // Layers are numbered from 1 as in the file names, the expected list from 0, hence the
        // shift by one below.
        for (int layer = 1; layer <= c.layers.size(); ++layer) {
            ASSERT_TRUE(out.contone.count(layer));
            const vex::VexRaster &raster = out.contone.at(layer);
            EXPECT_EQ(raster.inks.toHex(), c.layers.at(layer - 1).toHex()) << layer;
            if (raster.planeOf(c.ink) >= 0)
                plate = &raster;
        }
        // The ink must have turned up in some layer, since the checks below dereference the
        // pointer.
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(valueAt(*plate, c.ink, 2, 9), c.blank);
        EXPECT_EQ(valueAt(*plate, c.ink, 20, 9), c.inked);
    }
}

// On an illustration page special-ink emphasis takes the dots whose largest ink reaches the CMYK
// point: the page's C, M and Y of 153 reach 100 and 153 itself, not 154 or 200.
TEST_F(RipSettingsTest, EmphasisOnIllustrationPagesFollowsTheCmykPoint)
{
    // The points 153 and 154 stand on either side of the page's ink value: reaching the point is
    // enough, falling one short is not.
    for (const auto &[point, value] : {std::pair(100, 240), std::pair(153, 240), std::pair(154, 77),
                                      std::pair(200, 77)}) {
        SCOPED_TRACE(point);
        // The point is copied under its own name because it is a structured binding, which a
        // lambda could not capture directly before C++20.
        const Ripped out = rip(Kind::Color, [point = point](jobmodel::XmlPrint &, SettingsEdit &e) {
            e.setSpecialColorComposition(true);
            e.setSpecialInkEmphasis(true);
            e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{240, 255});
            e.setSpecialInkEmphasisCmykPoint(point);
        }, {}, i_sPostScript);
        ASSERT_TRUE(out.contone.count(1)) << test::str(out.error);
        // 240 is the emphasis density, 77 the composition density the dot keeps when the emphasis
        // passes it over.
        EXPECT_EQ(valueAt(out.contone.at(1), 131, 20, 9), value);
    }
}

// Values the engine cannot lay as given. A code it does not know ends the RIP with an error
// naming the setting and the value, before anything is written; a ruling outside 16..150 lpi is
// laid at the nearer end of that range, a composition density outside 0..255 likewise; the
// discharge plate is laid only on a model with automatic discharge.
TEST_F(RipSettingsTest, OutOfRangeSettingsAreRefusedOrClampedAsStated)
{
    using PrintSetup = std::function<void(SettingsPrint &, SettingsEdit &)>;
    // Lets a row use the extra members of SettingsPrint through the plain DocSetup signature. The
    // cast is valid only because rip() passes a SettingsPrint; calling such a setup with another
    // print document would be undefined behaviour.
    const auto with = [](PrintSetup f) -> DocSetup {
        return [f](jobmodel::XmlPrint &p, SettingsEdit &e) { f(static_cast<SettingsPrint &>(p), e); };
    };
    // Sets halftone 4 along with the ruling, so that both sides of a comparison go through the AM
    // screen and the ruling has something to act on.
    const auto amLpi = [&](int lpi) {
        return with([lpi](SettingsPrint &p, SettingsEdit &) {
            p.setHalftone(4);
            p.setAmLpi(lpi);
        });
    };
    const auto ripSepLpi = [&](int lpi) {
        return with([lpi](SettingsPrint &p, SettingsEdit &) { p.setRipSepLpi(lpi); });
    };
    // Only the white's density varies; the second entry stays at 200.
    const auto density = [&](int first) {
        return with([first](SettingsPrint &, SettingsEdit &e) {
            e.setSpecialColorComposition(true);
            e.setSpecialColorCompositionArea(2);
            e.setSpecialColorCompositionDensity(QList<std::optional<int>>{first, 200});
        });
    };
    // Takes the model flag and the area separately, so a row can ask for a plate on a model that
    // lacks the feature.
    const auto discharge = [&](bool model, int area) {
        return with([model, area](SettingsPrint &p, SettingsEdit &e) {
            p.bDischargeModel = model;
            e.setAutoDischargeComposition(area);
        });
    };
    // A row is either refused or clamped. A refused row names the text to find, a clamped one
    // gives an in-range setup whose rasters must come out identical.
    struct Case {
        const char *name;
        Kind kind;
        DocSetup setup;
        const char *error;  // what the error names; nullptr: the RIP lays what same lays
        DocSetup same;
    };
    // Rows that expect an error leave the last setup empty. The loop skips it for them, since
    // calling an empty function would throw.
    const Case cases[] = {
        {"AmRulingZeroLaysSixteen", Kind::Color, amLpi(0), nullptr, amLpi(16)},
        {"AmRulingNegativeLaysSixteen", Kind::Color, amLpi(-45), nullptr, amLpi(16)},
        {"AmRulingOfAMillionLays150", Kind::Color, amLpi(1000000), nullptr, amLpi(150)},
        {"RipSepRulingZeroLaysSixteen", Kind::RipSep, ripSepLpi(0), nullptr, ripSepLpi(16)},
        {"RipSepRulingPast150Lays150", Kind::RipSep, ripSepLpi(400), nullptr, ripSepLpi(150)},
        {"DensityPast255Lays255", Kind::Color, density(300), nullptr, density(255)},
        {"NegativeDensityLaysNone", Kind::Color, density(-5), nullptr, density(0)},
        {"DischargeOnAModelWithoutIt", Kind::Color, discharge(false, 1), nullptr,
         discharge(false, 0)},
        {"UnknownHalftone", Kind::Color,
         with([](SettingsPrint &p, SettingsEdit &) { p.setHalftone(99); }), "halftone 99", {}},
        {"NegativeHalftone", Kind::Color,
         with([](SettingsPrint &p, SettingsEdit &) { p.setHalftone(-1); }), "halftone -1", {}},
        {"UnknownDotShape", Kind::RipSep,
         with([](SettingsPrint &p, SettingsEdit &) { p.setRipSepShape(10); }), "ripSepShape 10",
         {}},
        {"AngleNotANumber", Kind::Color,
         with([](SettingsPrint &p, SettingsEdit &) {
             // The AM halftone is selected so that the cyan angle is one the screen uses.
             p.setHalftone(4);
             p.oAngleCyan = std::numeric_limits<float>::quiet_NaN();
         }),
         "amAngleCyan nan", {}},
        {"AngleInfinite", Kind::Color,
         with([](SettingsPrint &p, SettingsEdit &) {
             // The other AM halftone, so the two angle rows between them cover both.
             p.setHalftone(5);
             p.oAngleCyan = -std::numeric_limits<float>::infinity();
         }),
         "amAngleCyan -inf", {}},
        {"UnknownDischarge", Kind::Color, discharge(true, 7), "autoDischargeComposition 7", {}},
        {"UnknownWhite", Kind::Layered,
         with([](SettingsPrint &p, SettingsEdit &e) {
             // Without a special ink set the white comes from the automatic composition, the
             // setting this row gives an unknown code.
             p.setSpecialColorset(0);
             e.setAutoWhiteComposition(7);
         }),
         "autoWhiteComposition 7", {}},
        {"UnknownWhiteOrder", Kind::Layered,
         with([](SettingsPrint &p, SettingsEdit &e) {
             p.setSpecialColorset(0);
             // A known composition code, so that the order is the only value left to complain
             // about.
             e.setAutoWhiteComposition(2);
             e.setAutoWhiteCompositionOrder(7);
         }),
         "autoWhiteCompositionOrder 7", {}},
        {"UnknownCompositionOrder", Kind::Layered,
         with([](SettingsPrint &p, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             p.setSpecialColorCompositionOrder(7);
         }),
         "specialColorCompositionOrder 7", {}},
        {"UnknownCompositionArea", Kind::Color,
         with([](SettingsPrint &, SettingsEdit &e) {
             e.setSpecialColorComposition(true);
             e.setSpecialColorCompositionArea(7);
         }),
         "specialColorCompositionArea 7", {}},
        {"RotationNotAQuarterTurn", Kind::Color,
         with([](SettingsPrint &, SettingsEdit &e) { e.setRotate(45); }), "rotate 45", {}},
        {"UnknownClearArea", Kind::Color,
         with([](SettingsPrint &, SettingsEdit &e) {
             e.setClearComposition(true);
             e.setClearCompositionArea(7);
         }),
         "clearCompositionArea 7", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Ripped out = rip(c.kind, c.setup);
        if (c.error) {
            EXPECT_TRUE(out.contone.empty() && out.dots.empty());
            // The error must carry the code, the name and the value together, for instance "20e
            // halftone 99".
            EXPECT_TRUE(out.error.contains(QStringLiteral("20e ") + QLatin1String(c.error)))
                << test::str(out.error);
            continue;
        }
        // This RIP clears the job folder of the first one, which does no harm because out already
        // holds its rasters in memory.
        const Ripped same = rip(c.kind, c.same);
        // Without this, two RIPs that both laid nothing would have equal sizes and pass.
        ASSERT_TRUE(out.dots.count(1)) << test::str(out.error);
        // Equal sizes make the loop over same complete: a page found only in out would otherwise
        // go unnoticed.
        ASSERT_EQ(out.dots.size(), same.dots.size());
        for (const auto &[page, raster] : same.dots) {
            EXPECT_EQ(out.dots.at(page).inks.toHex(), raster.inks.toHex()) << page;
            // Compares with == inside EXPECT_TRUE, so a failure names the page and does not dump
            // the raster bytes.
            EXPECT_TRUE(out.dots.at(page).data == raster.data) << page;
            // The contone values are compared too, so a clamped density must already agree before
            // the screen turns it into dots.
            EXPECT_TRUE(out.contone.at(page).data == same.contone.at(page).data) << page;
        }
    }
}

// Prints that came out wrong: the layers a view numbers, the special ink set 0, the white of the
// special colour layer and the light inks of a six-colour profile.
TEST_F(RipSettingsTest, AReplacedWhiteLeavesTheClearLayerWhereTheViewNumbersIt)
{
    const QByteArray clear(1, char(vex::VEX_INK_CLEAR));
    const Ripped out = rip(Kind::Layered, [this](jobmodel::XmlPrint &, SettingsEdit &e) {
        e.setClearComposition(true);
        e.setClearCompositionArea(2);
        // The preset is written while rip() runs the setup, which is before the engine reads the
        // edit document.
        e.sReplace = replacing(131);
    }, {1, 2});
    ASSERT_TRUE(out.contone.count(2)) << test::str(out.error);
    // The white has gone into layer 1, and the clear must still be in layer 2, the number the page
    // list gives it, and not move to another.
    EXPECT_EQ(out.contone.at(2).inks.toHex(), clear.toHex());
    // 200 is the clear density rip() sets, so this plate comes from the composition and not from
    // the preset.
    EXPECT_EQ(valueAt(out.contone.at(2), 136, 25, 9), 200);
    // The replaced white prints with the colour.
    EXPECT_EQ(valueAt(out.contone.at(1), 131, 20, 1), 255);
    // The preset swaps the black of this dot for white, so the 125 of the ramp must be gone and
    // not printed beneath it.
    EXPECT_EQ(valueAt(out.contone.at(1), 4, 20, 1), 0);
}

TEST_F(RipSettingsTest, AReplacedClearWithOverprintGetsItsClearLayer)
{
    const QByteArray clear(1, char(vex::VEX_INK_CLEAR));
    const Ripped out = rip(Kind::Layered, [this](jobmodel::XmlPrint &p, SettingsEdit &e) {
        p.setSpecialColorOverPrint(true);
        p.setSpecialColorCompositionOrder(1);
        // No clear composition is switched on here, so the clear ink can only come from the
        // preset.
        e.sReplace = replacing(136);
    }, {1, 2});
    // Only pages 1 and 2 are asked for, yet the clear must get a third layer; rip() finds it
    // because it probes beyond the page list.
    ASSERT_TRUE(out.contone.count(3)) << test::str(out.error);
    EXPECT_EQ(out.contone.at(3).inks.toHex(), clear.toHex());
    // 255 is the preset's value for the dot; the composition density of the clear would have given
    // 200.
    EXPECT_EQ(valueAt(out.contone.at(3), 136, 20, 1), 255);
}

TEST_F(RipSettingsTest, NoSpecialInkSetWithCompositionOnPrintsEveryLayer)
{
    const QByteArray clear(1, char(vex::VEX_INK_CLEAR));
    const Ripped out = rip(Kind::Layered, [](jobmodel::XmlPrint &p, SettingsEdit &e) {
        // With set 0 there is no set to take the white and clear inks from, while both
        // compositions below remain switched on.
        p.setSpecialColorset(0);
        p.setSpecialColorCompositionOrder(1);
        e.setSpecialColorComposition(true);
        e.setClearComposition(true);
    }, {1, 2, 3});
    ASSERT_EQ(out.contone.size(), size_t(3)) << test::str(out.error);
    // Order 1 lays the colour first, so the white is layer 2. It is full at 255 and not the 77
    // that the density list gives the ink of a set.
    EXPECT_EQ(valueAt(out.contone.at(2), 131, 20, 9), 255);
    EXPECT_EQ(out.contone.at(3).inks.toHex(), clear.toHex());
}

TEST_F(RipSettingsTest, OverprintWithTheAutomaticWhitePrintsTheWhite)
{
    const QByteArray white(1, char(vex::VEX_INK_WHITE));
    const Ripped out = rip(Kind::Layered, [](jobmodel::XmlPrint &p, SettingsEdit &e) {
        p.setSpecialColorOverPrint(true);
        e.setAutoWhiteComposition(2);
    }, {1, 2});
    // Looks the white up by its inks, so the test does not depend on which number the layer gets.
    const vex::VexRaster *layer = out.layerOf(white);
    ASSERT_NE(layer, nullptr) << test::str(out.error);
    // Area 2 limits the white to dots with ink, so the blank dot must stay empty while the inked
    // one is full.
    EXPECT_EQ(valueAt(*layer, 131, 2, 9), 0);
    EXPECT_EQ(valueAt(*layer, 131, 20, 9), 255);
    // Its halftone lays white dots.
    qint64 dots = 0;
    // A raster counts only when white is its sole ink, so plane 0 is the white plane.
    for (const auto &[page, raster] : out.dots)
        dots += raster.inks == white ? laid(raster, 0) : 0;
    EXPECT_GT(dots, 0);
}

TEST_F(RipSettingsTest, ASixColourProfilePrintsLightCyanAndLightMagenta)
{
    // The four-colour RIP of the same picture supplies the unsplit values the six-colour one is
    // measured against.
    const Ripped four = rip(Kind::Color, [](jobmodel::XmlPrint &, SettingsEdit &) {});
    const Ripped six = rip(Kind::Color, [](jobmodel::XmlPrint &p, SettingsEdit &) {
        p.setDeviceProfile(SIX_COLOUR, QStringLiteral("Six"));
        p.setSpecialColorset(0);
    });
    ASSERT_TRUE(four.contone.count(1) && six.contone.count(1)) << test::str(six.error);
    const vex::VexRaster &plain = four.contone.at(1), &split = six.contone.at(1);
    // Fixes the plane order as well as the inks; the plane numbers 4 and 5 used at the end rely on
    // it.
    EXPECT_EQ(split.inks.toHex(), QByteArray("\x01\x02\x03\x04\x05\x06").toHex());
    for (int x = 8; x < 32; ++x) {
        // Pairs each dark ink with its light one: cyan 1 with 5, magenta 2 with 6.
        for (const auto &[dark, light] : {std::pair(1, 5), std::pair(2, 6)}) {
            const int v = valueAt(plain, dark, x, 9);
            // Below 128 the light ink carries the tone alone at twice the value, so 100 becomes
            // 200 light and no dark. From 128 on doubling would pass 255, and the two inks share a
            // total of 255 instead.
            if (v < 128) {
                EXPECT_EQ(valueAt(split, dark, x, 9), 0) << x;
                EXPECT_EQ(valueAt(split, light, x, 9), 2 * v) << x;
            } else {
                EXPECT_EQ(valueAt(split, dark, x, 9) + valueAt(split, light, x, 9), 255) << x;
            }
        }
        // Yellow has no light ink and must come through the split unchanged.
        EXPECT_EQ(valueAt(split, 3, x, 9), valueAt(plain, 3, x, 9));
    }
    ASSERT_TRUE(six.dots.count(1));
    // Plane indexes 4 and 5 are inks 5 and 6, so this checks that the light inks reach the
    // halftoned output and not just the contone page.
    EXPECT_GT(laid(six.dots.at(1), 4), 0);
    EXPECT_GT(laid(six.dots.at(1), 5), 0);
}

} // namespace
} // namespace kelp::jobstore
