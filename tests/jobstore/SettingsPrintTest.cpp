// Every RIP-relevant setting of the print and edit documents, changed alone from its default,
// changes what reaches the printer: a job RIPped through the engine and printed through the print
// library to a file port gives other printer data than the same job with the defaults. The values
// the printer applies itself (UV, dot size, composition quality, the separation ink codes, the
// feed after the blank space) change only the job record, so for them the record is compared.
#include "IccTestProfiles.h"
#include "LocationPrintTestSupport.h"

#include "jobstore/LocationPages.h"
#include "jobstore/LocationSpecials.h"
#include "jobstore/LocationWhites.h"

#include "settings/SpecialInksetItem.h"

#include "jobmodel/XmlSpool.h"

#include <QtCore/QFile>

namespace kelp::jobstore {
namespace {

using lptest::AbRipNativeParent;
using lptest::LocationPrintTest;
using lptest::LpPrint;
using lptest::LpRip;
using lptest::PtDouble;
using lptest::XmlEdit;
using lptest::XmlPrint;
using lptest::LP_JOB;
using lptest::LP_METHOD;

// The constructor adds the test profiles under these two codes and the print setters select them
// by the same codes, so both sides must change together.
constexpr int SP_FOUR_COLOUR = 8;  // C, M, Y, K and the special ink set 3 (white and clear)
constexpr int SP_SIX_COLOUR = 9;   // C, M, Y, K, light cyan and light magenta

// The kind chooses the layout view and the engine call in ripAndPrint. White and Specials share
// one engine call and differ only in their view, while RipSep RIPs first and prints in a second
// step.
enum class SpKind { Color, White, Specials, RipSep };
// The input is chosen independently of the kind: the picture and the PostScript page are written
// by the constructor, the CMYK image is a ready fixture.
enum class SpInput { Picture, PostScript, CmykImage };

// Sets up the profiles and input files afresh for each test, and offers ripAndPrint to take one
// job from its documents to the printed data. The tests call it several times and compare the
// results, so a call must depend on nothing but its arguments.
class SettingsPrintTest : public LocationPrintTest {
protected:
    // i_oDir belongs to the base class and is therefore already built when the initialiser list
    // uses its path.
    SettingsPrintTest()
        : i_oInstall("KELP_INSTALL_DIR", i_oDir.path() + QStringLiteral("/Install"))
    {
        // QFile::copy creates no folders, so the Profile folder has to exist before the database
        // is copied into it.
        QDir().mkpath(i_oDir.path() + QStringLiteral("/Install/Profile"));
        EXPECT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("profile/RipCurves.mdb")),
                                i_oDir.path() + QStringLiteral("/Install/Profile/Profile.mdb")));
        // The ICC profiles the matching goes through: the device profiles as the demo's
        // profile package makes them, free input profiles under the names the jobs take.
        const QString profiles = i_pEnv->queryProfileDir();
        // The names Four and Six must be those given to the print profiles below and to
        // setDeviceProfile in the setters.
        EXPECT_TRUE(icctest::installDeviceProfile(profiles, QStringLiteral("Four")));
        EXPECT_TRUE(icctest::installDeviceProfile(profiles, QStringLiteral("Six"), 90));
        EXPECT_TRUE(icctest::installInputProfile(profiles, QStringLiteral("PerInk.icc"),
                                                 QStringLiteral("sRGB.icc")));
        EXPECT_TRUE(icctest::installInputProfile(profiles, QStringLiteral("HalfCyan.icc"),
                                                 QStringLiteral("default_cmyk.icc")));
        // 32 x 16 dots at the profiles' 254 dpi.
        i_sPicture = i_oDir.path() + QStringLiteral("/settings.png");
        // 10000 dots a metre are 10000 x 0.0254 = 254 dpi, the same resolution as the profile
        // records below.
        EXPECT_TRUE(jobstoretest::saveSettingsPicture(i_sPicture, 10000));
        // One CMYK page, for the illustration settings.
        i_sPostScript = i_oDir.path() + QStringLiteral("/settings.ps");
        QFile ps(i_sPostScript);
        EXPECT_TRUE(ps.open(QIODevice::WriteOnly));
        // The page is 8 x 4 points. Its left half mixes C, M and Y at 0.6 without K, its right
        // half is solid cyan, so it holds both a composite gray and a single pure ink for the
        // matching settings to act on.
        ps.write("%!PS-Adobe-3.0\n%%BoundingBox: 0 0 8 4\n<< /PageSize [8 4] >> setpagedevice\n"
                 "0.6 0.6 0.6 0 setcmykcolor 0 0 4 4 rectfill 1 0 0 0 setcmykcolor 4 0 4 4 "
                 "rectfill showpage\n");
        // Closing writes out the buffered text before a RIP opens the file.
        ps.close();
        settings::DbRecord record;
        record.put(QStringLiteral("ScanResolution"), 254);
        record.put(QStringLiteral("FeedResolution"), 254);
        const auto four = i_oPrintProfiles.add(SP_FOUR_COLOUR, QStringLiteral("Four"));
        four->setRecord(record);
        // The set number 3 is the one spFourColour selects. The set holds two inks, and the
        // density lists in the tests have two entries as well.
        four->setSpecialInksets({settings::SpecialInksetItem(
            3, QStringLiteral("Set"),
            {settings::InkItem(131, QStringLiteral("W"), 0),
             settings::InkItem(136, QStringLiteral("C"), 0)})});
        const auto six = i_oPrintProfiles.add(SP_SIX_COLOUR, QStringLiteral("Six"));
        six->setRecord(record);
        QList<settings::InkItem> inks;
        // The bound is inclusive: the numbers run from 1 to 6 and give the names Ink1 to Ink6.
        // This profile gets no special ink set, so its setters select set 0.
        for (int ink = 1; ink <= 6; ++ink)
            inks.append(settings::InkItem(ink, QStringLiteral("Ink%1").arg(ink), 0));
        six->setProfileInks(inks);
    }

    // The two parts are kept apart because a setting may leave the dots alone and change only the
    // record.
    struct Printed {
        QByteArray dots;  // every sheet's place, bands, inks and dots
        QString record;  // the job record, a line a value
    };

    // The job RIPped and printed with the documents the setters leave.
    std::optional<Printed> ripAndPrint(SpKind kind, SpInput input,
                                       const std::function<void(XmlPrint &)> &print,
                                       const std::function<void(XmlEdit &)> &edit)
    {
        // A RIP-separated job is laid out and printed as its own print method does.
        i_iMethod = kind == SpKind::RipSep ? int(lptest::MethodLiteral::IDX_RIP_SEP) : LP_METHOD;
        // Each run starts without the controllers and the output file of the run before. A
        // leftover file could otherwise be read as the result of a run that printed nothing.
        ApDirControler::disposeInstance();
        RpDirControler::disposeInstance();
        QFile::remove(outPath());
        // The edit setters go into the job here, before its folder is opened below. The print
        // setters are applied later, when the layout is made.
        saveJob({.edit = edit});
        {
            // This JobDir lives only in this block. The layout below brings its own, so whatever
            // the job needs later must be saved before the block ends.
            JobDir dir(i_iMethod, makeJobFolder(i_iMethod, LP_JOB));
            dir.setInputFilePath(input == SpInput::Picture      ? i_sPicture
                                 : input == SpInput::PostScript ? i_sPostScript
                                 : test::fixturePath(QStringLiteral("rip/cmyk.tif")));
            // Stores the input path set above, since the layout's JobDir is asked for it again
            // further down.
            EXPECT_TRUE(dir.savePropDir());
            jobmodel::XmlSpool *spool = dir.createSpoolInfo();
            // The defaults come first, so that they cannot undo the spooled mark set after them.
            spool->setDefaults();
            spool->setSpooled(1);
            LpRip pre(dir.getInputFilePath(), dir.getThisDir(), dir.getWrkDir());
            EXPECT_EQ(pre.preRip(*i_pEnv, *spool), AbRipNativeParent::NATIVE_SUCCESS)
                << test::str(pre.i_sError_l.join(u','));
            // Saved after the pre-RIP, so that anything it enters in the spool document is kept
            // for the print.
            EXPECT_TRUE(dir.saveSpoolInfo());
        }
        // The layout holds just this one job, and the print setters work on the layout's print
        // document, which is passed to the engine as prm.
        auto layout = layoutOf({{LP_JOB, PtDouble(1, 1)}}, print);
        std::unique_ptr<LocationPages> view;
        // Color and RipSep both take the ordinary pages; only the two layer kinds need a view of
        // their own.
        if (kind == SpKind::White)
            view = layout->createLocationWhites();
        else if (kind == SpKind::Specials)
            view = layout->createLocationSpecials();
        else
            view = layout->createLocationPages();
        // Without a view there is nothing to print. The empty result makes the caller's has_value
        // assertion fail.
        if (!view)
            return std::nullopt;
        JobDir *job = view->getJobDir();
        i_pEnv->setRipPrintCreateCmyk(false);
        LpRip orb(job->getInputFilePath(), job->getThisDir(), job->getWrkDir());
        // A reference into the layout, not a copy, so the layout has to live until the print is
        // done.
        XmlPrint &prm = *layout->getPrintParam();
        int rc = AbRipNativeParent::NATIVE_SUCCESS;
        if (kind == SpKind::RipSep) {
            // Only this kind passes the RIP information document: ripRip works without a view or
            // port, and ripPagesPrint then sends the pages. The second step is skipped if the
            // first fails, so rc keeps the code of the step that failed.
            rc = orb.ripRip(*i_pEnv, *job->getSpoolInfo(), *job->getRipInfo(), prm,
                            *job->getEditParam());
            LpPrint sender(layout->getThisDir());
            if (rc == AbRipNativeParent::NATIVE_SUCCESS)
                rc = sender.ripPagesPrint(*i_pEnv, prm, *view, i_oFilePort);
        } else if (kind == SpKind::White || kind == SpKind::Specials) {
            // One call serves white and special layers alike; the view made above tells it which
            // pages to lay.
            rc = orb.whiteGenerateRipPrint(*i_pEnv, *job->getSpoolInfo(), prm,
                                           *job->getEditParam(), *view, i_oFilePort);
        } else {
            rc = orb.colorRipPrint(*i_pEnv, *job->getSpoolInfo(), prm, *job->getEditParam(),
                                   *view, i_oFilePort);
        }
        EXPECT_EQ(rc, AbRipNativeParent::NATIVE_SUCCESS) << test::str(orb.i_sError_l.join(u','));
        const auto data = printed();
        // A failed run gives no result even if some data reached the file, so a partial print is
        // never compared with a whole one.
        if (rc != AbRipNativeParent::NATIVE_SUCCESS || !data)
            return std::nullopt;
        Printed out;
        // One flat text lets a single comparison cover every value of the record, and a failing
        // check can show both texts in readable form.
        for (const auto &[key, value] : data->job)
            out.record += key + QLatin1Char('=') + value + QLatin1Char('\n');
        // The separators keep neighbouring numbers apart: without them x 1, y 12 and x 11, y 2
        // would both read 112. A band of 32 x 16 dots at the origin becomes 0,0,32,16; in the
        // text.
        const auto rect = [&out](const QRect &r) {
            out.dots += QByteArray::number(r.x()) + ',' + QByteArray::number(r.y()) + ','
                + QByteArray::number(r.width()) + ',' + QByteArray::number(r.height()) + ';';
        };
        // Places and bands go in along with the raster, so a print with the same dots on another
        // place also counts as different.
        for (const auto &sheet : data->sheets) {
            rect(sheet.rctSheet);
            for (const QRect &band : sheet.bands)
                rect(band);
            // The ink list stands in front of the dots, so the same dots laid with other inks
            // differ too.
            out.dots += sheet.raster.inks + sheet.raster.data;
        }
        return out;
    }

    test::ScopedEnv i_oInstall;
    QString i_sPicture;
    QString i_sPostScript;
};

using SpPrintSet = std::function<void(XmlPrint &)>;
using SpEditSet = std::function<void(XmlEdit &)>;

void spFourColour(XmlPrint &p)
{
    p.setDeviceProfile(SP_FOUR_COLOUR, QStringLiteral("Four"));
    // Must match the number of the ink set that the constructor gives to the profile Four.
    p.setSpecialColorset(3);
}

// Each case names a base, a complete job whose documents make the tested setting matter, and the
// one change to it. The base is printed once, then the job is printed again with the change
// applied on top, and the two prints must differ.
TEST_F(SettingsPrintTest, EverySettingChangesThePrint)
{
    // Several bases are needed because a setting shows only where its feature is in use: the AM
    // angles, for example, are tested on a job that already has an AM screen.
    struct Base {
        SpKind kind;
        SpInput input;
        SpPrintSet print;
        SpEditSet edit;
    };
    const SpPrintSet four = spFourColour;
    // The RGB input profile the matched pictures go through.
    const auto perInk = [](XmlEdit &e) { e.setRgbProfile(7, QStringLiteral("PerInk.icc")); };
    // Switches the CMYK matching on as well as naming the profile. It serves the two bases whose
    // input is in CMYK.
    const auto halfCyan = [](XmlEdit &e) {
        e.setCmykMatching(true);
        e.setCmykProfile(105, QStringLiteral("HalfCyan.icc"));
    };
    // The values leave room for the cases to move: the area goes from 2 to 1 and the first density
    // from 77 to 150.
    const auto special = [](XmlEdit &e) {
        e.setSpecialColorComposition(true);
        e.setSpecialColorCompositionArea(2);
        e.setSpecialColorCompositionDensity(QList<std::optional<int>>{77, 200});
    };
    // The clear composition has its own switch and area here but takes its densities from the same
    // setter as the special colours.
    const auto clear = [](XmlEdit &e) {
        e.setClearComposition(true);
        e.setClearCompositionArea(2);
        e.setSpecialColorCompositionDensity(QList<std::optional<int>>{77, 200});
    };
    const auto autoWhite = [](XmlEdit &e) { e.setAutoWhiteComposition(2); };
    // Builds on the special composition. The first maximum, 240, lies well above the composed
    // density 77, and the density case lowers it to 150.
    const auto emphasis = [special](XmlEdit &e) {
        special(e);
        e.setSpecialInkEmphasis(true);
        e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{240, 255});
    };
    // The AM cases start from a job already at halftone 4, so only the ruling or one angle differs
    // between the two prints.
    const auto am = [four](XmlPrint &p) {
        four(p);
        p.setHalftone(4);
    };
    // Keeps the four-colour device but selects no special ink set; the white layer base prints
    // this way.
    const auto noSet = [](XmlPrint &p) {
        p.setDeviceProfile(SP_FOUR_COLOUR, QStringLiteral("Four"));
        p.setSpecialColorset(0);
    };
    const auto six = [](XmlPrint &p) {
        p.setDeviceProfile(SP_SIX_COLOUR, QStringLiteral("Six"));
        p.setSpecialColorset(0);
    };
    const SpEditSet plain = [](XmlEdit &) {};
    // The composition densities alone compose nothing.
    const SpEditSet dense = [](XmlEdit &e) {
        e.setSpecialColorCompositionDensity(QList<std::optional<int>>{77, 200});
    };
    const Base colour{SpKind::Color, SpInput::Picture, four, plain};
    // Holds the densities in advance, so that a case which switches a composition on differs from
    // its base by that switch and not by the densities.
    const Base densities{SpKind::Color, SpInput::Picture, four, dense};
    const Base cmykImage{SpKind::Color, SpInput::CmykImage, four, halfCyan};
    const Base sixColour{SpKind::Color, SpInput::Picture, six, plain};
    const Base screened{SpKind::Color, SpInput::Picture, am, plain};
    // The same documents and input as colour; only the path through the engine differs.
    const Base separated{SpKind::RipSep, SpInput::Picture, four, plain};
    const Base matched{SpKind::Color, SpInput::Picture, four, perInk};
    const Base illustration{SpKind::Color, SpInput::PostScript, four, halfCyan};
    const Base layered{SpKind::Specials, SpInput::Picture, four, special};
    // The special layer with densities but no composition switched on, the counterpart of layered
    // for the overprint case.
    const Base uncomposed{SpKind::Specials, SpInput::Picture, four, dense};
    const Base layeredClear{SpKind::Specials, SpInput::Picture, four, clear};
    const Base whiteLayer{SpKind::White, SpInput::Picture, noSet, autoWhite};
    const Base composed{SpKind::Color, SpInput::Picture, four, special};
    const Base clearComposed{SpKind::Color, SpInput::Picture, four, clear};
    const Base emphasised{SpKind::Color, SpInput::Picture, four, emphasis};
    // Has the setters of emphasised but prints the CMYK page, for the case that moves the CMYK
    // point; the RGB point is tested on the picture.
    const Base emphasisedPage{SpKind::Color, SpInput::PostScript, four, emphasis};

    struct Case {
        const char *name;
        // A reference, because the address of the base is the key under which its print is kept. A
        // copy in each case would have the base printed again every time.
        const Base &base;
        SpPrintSet print;
        SpEditSet edit;
        bool recordOnly = false;  // the printer applies the value: only the job record differs
    };
    // A case that changes only one document still needs a callable for the other: calling an empty
    // std::function throws.
    const SpPrintSet same = [](XmlPrint &) {};
    const SpEditSet keep = [](XmlEdit &) {};
    // A new case needs a value that differs from what its base leaves in the document, or both
    // prints come out alike. The order of the cases is free, as each print starts afresh.
    const Case cases[] = {
        // The screens.
        {"HalftoneErrorDiffusion", colour, [](XmlPrint &p) { p.setHalftone(1); }, keep},
        {"HalftoneFineDither", colour, [](XmlPrint &p) { p.setHalftone(3); }, keep},
        {"HalftoneGradationPriority", colour, [](XmlPrint &p) { p.setHalftone(4); }, keep},
        {"HalftoneBandingReduction", colour, [](XmlPrint &p) { p.setHalftone(5); }, keep},
        {"HalftoneOnSixColours", sixColour, [](XmlPrint &p) { p.setHalftone(1); }, keep},
        {"AmLpi", screened, [](XmlPrint &p) { p.setAmLpi(30); }, keep},
        {"AmAngleCyan", screened, [](XmlPrint &p) { p.setAmAngleCyan(60.0f); }, keep},
        {"AmAngleMagenta", screened, [](XmlPrint &p) { p.setAmAngleMagenta(30.0f); }, keep},
        {"AmAngleYellow", screened, [](XmlPrint &p) { p.setAmAngleYellow(45.0f); }, keep},
        {"AmAngleBlack", screened, [](XmlPrint &p) { p.setAmAngleBlack(0.0f); }, keep},
        {"SmoothGradation", colour, [](XmlPrint &p) { p.setSmoothGradation(true); }, keep},
        {"SmoothGradationOnSixColours", sixColour,
         [](XmlPrint &p) { p.setSmoothGradation(true); }, keep},
        {"RipSepLpi", separated, [](XmlPrint &p) { p.setRipSepLpi(30); }, keep},
        {"RipSepShapeSquare", separated, [](XmlPrint &p) { p.setRipSepShape(2); }, keep},
        {"RipSepShapeLine", separated, [](XmlPrint &p) { p.setRipSepShape(3); }, keep},
        {"RipSepAngleCyan", separated, [](XmlPrint &p) { p.setRipSepAngleCyan(60.0f); }, keep},
        {"RipSepAngleMagenta", separated, [](XmlPrint &p) { p.setRipSepAngleMagenta(30.0f); },
         keep},
        {"RipSepAngleYellow", separated, [](XmlPrint &p) { p.setRipSepAngleYellow(45.0f); },
         keep},
        {"RipSepAngleBlack", separated, [](XmlPrint &p) { p.setRipSepAngleBlack(0.0f); }, keep},
        // The layers.
        {"SpecialColorCompositionOrder", layered,
         [](XmlPrint &p) { p.setSpecialColorCompositionOrder(1); }, keep},
        {"SpecialColorOverPrint", uncomposed,
         [](XmlPrint &p) { p.setSpecialColorOverPrint(true); }, keep},
        {"ClearPrintTimes", layeredClear, [](XmlPrint &p) { p.setClearPrintTimes(2); }, keep},
        // Values the printer applies.
        {"SpecialColorCompositionQuality", layered,
         [](XmlPrint &p) { p.setSpecialColorCompositionQuality(2); }, keep, true},
        {"ColorUvIrradiation", colour, [](XmlPrint &p) { p.setColorUvIrradiation(1); }, keep,
         true},
        {"ColorUvIllumination", colour, [](XmlPrint &p) { p.setColorUvIllumination(60); }, keep,
         true},
        {"ClearUvIrradiation", layeredClear, [](XmlPrint &p) { p.setClearUvIrradiation(1); },
         keep, true},
        {"ClearUvIllumination", layeredClear,
         [](XmlPrint &p) { p.setClearUvIllumination(QList<std::optional<int>>{80, 40}); }, keep,
         true},
        {"DotSizeMode", colour, [](XmlPrint &p) { p.setDotSizeMode(2); }, keep, true},
        {"DotSize", colour, [](XmlPrint &p) { p.setDotSize(QList<std::optional<int>>{3, 5, 1}); },
         keep, true},
        {"AfterSpaceFeed", colour, [](XmlPrint &p) { p.setAfterSpaceFeed(false); }, keep, true},
        {"AppSepCdInk", colour, [](XmlPrint &p) { p.setAppSepCdInk(2); }, keep, true},
        {"RipSepCdInk", separated, [](XmlPrint &p) { p.setRipSepCdInk(2); }, keep, true},
        // Colour matching.
        {"ColorMachingOff", matched, same, [](XmlEdit &e) { e.setColorMaching(false); }},
        {"ImageMatching", cmykImage, same, [](XmlEdit &e) { e.setImageMatching(1); }},
        {"ImageIntentRelative", matched, same,
         [](XmlEdit &e) { e.setImageIntent(XmlEdit::IDX_INTNT_RELATIVE); }},
        {"ImageIntentSaturation", matched, same,
         [](XmlEdit &e) { e.setImageIntent(XmlEdit::IDX_INTNT_SATURATION); }},
        {"ImageIntentAbsolute", matched, same,
         [](XmlEdit &e) { e.setImageIntent(XmlEdit::IDX_INTNT_ABSOLUTE); }},
        {"ImageGrayBalance", matched, same, [](XmlEdit &e) { e.setImageMatching(1); }},
        {"ImageSaveColor", matched, same,
         [](XmlEdit &e) { e.setImageSaveColor(XmlEdit::SAVE_BLACK); }},
        {"IllustMatching", illustration, same, [](XmlEdit &e) { e.setIllustMatching(1); }},
        {"IllustIntent", illustration, same,
         [](XmlEdit &e) { e.setIllustIntent(XmlEdit::IDX_INTNT_RELATIVE); }},
        {"IllustSaveColor", illustration, same,
         [](XmlEdit &e) { e.setIllustSaveColor(XmlEdit::SAVE_CYAN); }},
        // White, special, clear and discharge plates.
        {"AutoWhiteCompositionWhole", whiteLayer, same,
         [](XmlEdit &e) { e.setAutoWhiteComposition(1); }},
        {"AutoWhiteCompositionOrder", whiteLayer, same,
         [](XmlEdit &e) { e.setAutoWhiteCompositionOrder(1); }},
        {"SpecialColorComposition", densities, same,
         [](XmlEdit &e) { e.setSpecialColorComposition(true); }},
        {"SpecialColorCompositionArea", composed, same,
         [](XmlEdit &e) { e.setSpecialColorCompositionArea(1); }},
        {"SpecialColorCompositionDensity", composed, same,
         [](XmlEdit &e) { e.setSpecialColorCompositionDensity(QList<std::optional<int>>{150, 200}); }},
        {"ClearComposition", densities, same, [](XmlEdit &e) { e.setClearComposition(true); }},
        {"ClearCompositionArea", clearComposed, same,
         [](XmlEdit &e) { e.setClearCompositionArea(1); }},
        {"SpecialInkEmphasis", composed, same,
         [](XmlEdit &e) {
             // Switched on with the maxima of the emphasis setter, so this changed job has the
             // same documents as the emphasised base of the next two cases.
             e.setSpecialInkEmphasis(true);
             e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{240, 255});
         }},
        {"SpecialInkEmphasisMaxDensity", emphasised, same,
         [](XmlEdit &e) { e.setSpecialInkEmphasisMaxDensity(QList<std::optional<int>>{150, 255}); }},
        {"SpecialInkEmphasisRgbPoint", emphasised, same,
         [](XmlEdit &e) { e.setSpecialInkEmphasisRgbPoint(10); }},
        {"SpecialInkEmphasisCmykPoint", emphasisedPage, same,
         [](XmlEdit &e) { e.setSpecialInkEmphasisCmykPoint(200); }},
    };
    // The print of each base, made once.
    std::map<const Base *, Printed> defaults;
    for (const Case &c : cases) {
        // Adds the case name to each failure message, including those from the checks inside
        // ripAndPrint.
        SCOPED_TRACE(c.name);
        // The first case that uses a base has it printed; later ones take the stored result.
        if (!defaults.count(&c.base)) {
            const auto base = ripAndPrint(c.base.kind, c.base.input, c.base.print, c.base.edit);
            ASSERT_TRUE(base.has_value());
            defaults.emplace(&c.base, *base);
        }
        const Printed &base = defaults.at(&c.base);
        const auto changed = ripAndPrint(
            c.base.kind, c.base.input,
            [&](XmlPrint &p) {
                // The base's setters run first, so the case wins where both set the same value:
                // SpecialColorCompositionArea gets 2 from composed and then 1 from the case.
                c.base.print(p);
                c.print(p);
            },
            [&](XmlEdit &e) {
                c.base.edit(e);
                c.edit(e);
            });
        ASSERT_TRUE(changed.has_value());
        // Against an empty base any output would pass as a change, so the base must have printed
        // something.
        ASSERT_FALSE(base.dots.isEmpty());
        // The dots are compared inside EXPECT_FALSE, which keeps the raw bytes out of the failure
        // message; the record is text and may be shown in full.
        if (c.recordOnly)
            EXPECT_NE(changed->record, base.record) << "the job record is the defaults' one";
        else
            EXPECT_FALSE(changed->dots == base.dots) << "the dots are the defaults' dots";
    }
}

// The automatic discharge plate belongs to the models that offer it (the RIP's own tests lay it
// there): the roll 010501 has none, so a stored discharge area prints nothing of it.
TEST_F(SettingsPrintTest, NoDischargePlateOnAModelWithoutAutomaticDischarge)
{
    const auto base = ripAndPrint(SpKind::Color, SpInput::Picture, spFourColour, [](XmlEdit &) {});
    ASSERT_TRUE(base.has_value());
    // Both areas are tried against the one base print, which has no discharge setting at all.
    for (const int area : {1, 2}) {
        SCOPED_TRACE(area);
        const auto discharged =
            ripAndPrint(SpKind::Color, SpInput::Picture, spFourColour,
                        [area](XmlEdit &e) { e.setAutoDischargeComposition(area); });
        ASSERT_TRUE(discharged.has_value());
        // Here the prints must be equal, which also relies on the same job giving the same dots
        // every time it is RIPped.
        EXPECT_TRUE(discharged->dots == base->dots);
    }
}

// Each rendering intent prints differently from every other, and from the gray-balance method
// (intent 5), through the job's ICC profiles.
TEST_F(SettingsPrintTest, EachRenderingIntentPrintsItsOwnCurves)
{
    const SpPrintSet four = spFourColour;
    const auto intent = [](int code, const char *profile, int profileCode) {
        // Captures by value, because the returned setter is called after intent has returned. The
        // profile pointer stays valid since the caller passes a string literal.
        return [=](XmlEdit &e) {
            // The profile is the same for all five codes, so a difference in the dots can come
            // only from the intent or the method.
            e.setRgbProfile(profileCode, QString::fromLatin1(profile));
            // Code 5 is this test's own mark for the gray-balance method. It is set through the
            // image matching and never passed to setImageIntent.
            if (code == 5)
                e.setImageMatching(1);
            else
                e.setImageIntent(code);
        };
    };
    std::map<int, QByteArray> prints;
    for (const int code : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(code);
        const auto print =
            ripAndPrint(SpKind::Color, SpInput::Picture, four, intent(code, "PerInk.icc", 7));
        ASSERT_TRUE(print.has_value());
        // Each print is checked against all those before it, 0 + 1 + 2 + 3 + 4 = 10 pairs for the
        // five codes.
        for (const auto &[other, dots] : prints)
            EXPECT_FALSE(dots == print->dots) << "intent " << code << " prints as intent " << other;
        // Stored only after the loop, so a print is not compared with itself.
        prints.emplace(code, print->dots);
    }
}

} // namespace
} // namespace kelp::jobstore
