// The placement views of one-job layouts: bound placement by the area's policies and origin,
// copy and page grids, scan centring, clips, page lists of the layer and separation views,
// overprint and clear detection, and the factories of the layout folder.
#include "JobStoreTestSupport.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/LocationJobs.h"
#include "jobstore/LocationPages.h"
#include "jobstore/LocationPanel.h"
#include "jobstore/LocationRipPages.h"
#include "jobstore/LocationSpecials.h"
#include "jobstore/LocationTiles.h"
#include "jobstore/LocationWhites.h"
#include "jobstore/RpDirControler.h"

#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/RectDouble.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;
using foundation::PtDouble;
using foundation::RectDouble;
using jobmodel::XmlAreaV;
using jobmodel::XmlEdit;
using jobmodel::XmlPrint;
using jobmodel::XmlRip;

// 254 dpi: ten dots per millimetre.
constexpr int LOC_DPI = 254;
const QString LOC_JOB = QStringLiteral("20240102_030405_006");
const QString LOC_LAYOUT = QStringLiteral("20240102_030405_006");
constexpr int LOC_PRN_COMPOSING = 2;     // a model that composes special colours
constexpr int LOC_PRN_PLAIN = 3; // a model that does not

// What one view is made of; every length in mm unless named in dots.
struct LocViewSetup {
    // The cases name these fields with designated initialisers, which C++ accepts only in the
    // order of declaration. Moving a field breaks the cases that name it together with its
    // neighbours.
    int method = MethodLiteral::IDX_APP_SEP;
    int printerNo = LOC_PRN_COMPOSING;
    RectDouble areaMm{0, 0, 100, 200};
    PtDouble orgMm{0, 0};
    int policyScan = 0;
    int policyFeed = 0;
    PtDouble offsetMm{0, 0};
    QList<int> pages{1};
    // At ten dots per millimetre this is a page of 10 by 5 mm, and the expected rectangles below
    // are built from 100 and 50 wherever a case gives no size of its own.
    QSize editedDots{100, 50};
    std::function<void(XmlEdit &)> edit = nullptr;
    std::function<void(XmlPrint &)> print = nullptr;
    std::function<void(XmlRip &)> rip = nullptr;
};

class LocationViewTest : public jobstoretest::JobStoreFixture {
protected:
    LocationViewTest()
    {
        addPrinter(LOC_PRN_COMPOSING, QStringLiteral("010501"));
        addPrinter(LOC_PRN_PLAIN, QStringLiteral("020201"));
        auto &registry = foundation::ClassRegistry::getInstance();
        // The two names are cleared before the classes register themselves, so the registry holds
        // these controllers whatever an earlier fixture registered.
        registry.unregisterClass(QStringLiteral("ApDirControler"));
        registry.unregisterClass(QStringLiteral("RpDirControler"));
        ApDirControler::registerClass();
        RpDirControler::registerClass();
        // Controllers keep job folders by key: each test starts with fresh ones.
        ApDirControler::disposeInstance();
        RpDirControler::disposeInstance();
    }
    ~LocationViewTest() override
    {
        ApDirControler::disposeInstance();
        RpDirControler::disposeInstance();
    }

    // The saved job and an unsaved layout folder holding the print, area and layout documents.
    std::unique_ptr<LayoutDir> makeLayout(const LocViewSetup &s)
    {
        // The job goes to disk first, because the layout holds just its key and offset and the
        // view has to find the job's documents under that key.
        saveJob(s, LOC_JOB);
        return layoutOf(s, {{LOC_JOB, s.offsetMm}});
    }

    void saveJob(const LocViewSetup &s, const QString &key)
    {
        {
            // The folder object lives only inside this block. What a view is to see of the job
            // must therefore be saved before the block ends.
            JobDir job(s.method, makeJobFolder(s.method, key));
            job.setPrinterNo(s.printerNo);
            job.setLayoutDir(LOC_LAYOUT);
            EXPECT_TRUE(job.savePropDir());
            XmlEdit *edit = job.createEditParam();
            if (s.edit)
                s.edit(*edit);
            EXPECT_TRUE(job.saveEditParam());
            XmlRip *rip = job.createRipInfo();
            rip->setPages(s.pages);
            rip->setEditedSize(s.editedDots);
            rip->setCmykFileBaseName(QStringLiteral("Cmyk"));
            // The hook runs after the defaults above, so a case can add to the RIP information or
            // replace its pages, size and file name before it is saved.
            if (s.rip)
                s.rip(*rip);
            EXPECT_TRUE(job.saveRipInfo());
        }
    }

    // The layout of the jobs at their offsets, in this order.
    std::unique_ptr<LayoutDir> layoutOf(const LocViewSetup &s,
                                        const QList<std::pair<QString, PtDouble>> &jobs)
    {
        auto layout = std::make_unique<LayoutDir>(s.method, makeLayoutFolder(s.method, LOC_LAYOUT));
        auto doc = std::make_unique<jobmodel::XmlLayout>();
        // The order of the list becomes the job index that the group view is asked about later, as
        // in queryJobOffsetScan(0, 1) for the second job.
        for (const auto &job : jobs)
            doc->addJob(job.first, job.second);
        layout->setLayoutParam(std::move(doc));
        auto print = settings::AccessXml::newPropertyAs<XmlPrint>(QStringLiteral("XmlPrint"),
                                                                 s.printerNo);
        // Each document is filled while it is still owned here and then moved into the layout
        // folder; after the move the local pointer is empty.
        if (s.print)
            s.print(*print);
        layout->setPrintParam(std::move(print));
        auto area = settings::AccessXml::newPropertyAs<XmlAreaV>(QStringLiteral("XmlAreaV"),
                                                                s.printerNo);
        area->setPrintArea(s.areaMm);
        area->setOrgPosition(s.orgMm);
        area->setPlacePolicyScan(s.policyScan);
        area->setPlacePolicyFeed(s.policyFeed);
        layout->setAreaParam(std::move(area));
        return layout;
    }
};

// Taking the base type lets one helper serve the page, panel, job group and tile views. Both
// resolutions are LOC_DPI, so the rectangle comes out in dots at ten to the millimetre.
QRect locBoundOf(AbLocation &view)
{
    return QRect(view.queryBoundX(LOC_DPI, LOC_DPI), view.queryBoundY(LOC_DPI, LOC_DPI),
                 view.queryBoundScan(LOC_DPI, LOC_DPI), view.queryBoundFeed(LOC_DPI, LOC_DPI));
}

// One row of a bound table, used by the page and the panel test. The expected rectangle is x, y,
// scan size and feed size in dots.
struct LocBoundCase {
    const char *name;
    LocViewSetup setup;
    QRect expected;
};

TEST_F(LocationViewTest, PageBoundFollowsPoliciesAndGrids)
{
    auto pages = [](int n) {
        QList<int> list;
        for (int p = 1; p <= n; ++p)
            list.append(p);
        return list;
    };
    // The 100 mm area is 1000 dots wide, so centring 300 dots without an origin starts at (1000 -
    // 300) / 2 = 350. The start policy adds area origin, origin and offset, 100 + 50 + 20 = 170
    // along the scan; the end policy subtracts the size, 300 - 100 = 200. An offset of 2.06 mm is
    // 20.6 dots and counts as 20, and -2.06 mm as -20. Halves lose their fraction too: 301 / 2 is
    // 150, so centring on 50 starts at -100.
    const LocBoundCase cases[] = {
        {"RollWithoutScanOriginCentresTheBound",
         {.orgMm = {jobmodel::AbXmlArea::NONE_MM, 0}, .policyScan = 1, .editedDots = {300, 40}},
         QRect(350, 0, 300, 40)},
        {"FeedEndPutsTheBlockBeforeTheOrigin",
         {.policyFeed = 2, .editedDots = {100, 400}},
         QRect(0, -400, 100, 400)},
        {"StartAddsAreaOriginAndOffset",
         {.areaMm = {10, 20, 100, 200}, .orgMm = {5, 6}, .offsetMm = {2, 3}},
         QRect(100 + 50 + 20, 200 + 60 + 30, 100, 50)},
        {"ScanEndSubtractsTheWidth",
         {.orgMm = {30, 0}, .policyScan = 2},
         QRect(300 - 100, 0, 100, 50)},
        {"OtherCentrePolicyWithoutScanOriginTakesTheOffsetAlone",
         {.orgMm = {jobmodel::AbXmlArea::NONE_MM, 0}, .policyScan = 3, .offsetMm = {2, 0},
          .editedDots = {300, 40}},
         QRect(20, 0, 300, 40)},
        {"OffsetsAreTruncatedTowardZero",
         {.offsetMm = {2.06, 3.07}, .editedDots = {100, 40}},
         QRect(20, 30, 100, 40)},
        {"NegativeOffsetsAreTruncatedTowardZero",
         {.orgMm = {10, 10}, .offsetMm = {-2.06, -3.07}, .editedDots = {100, 40}},
         QRect(100 - 20, 100 - 30, 100, 40)},
        {"CentreWithAnOriginHalvesTheSizes",
         {.orgMm = {5, 5}, .policyScan = 1, .policyFeed = 1, .editedDots = {301, 51}},
         QRect(50 - 150, 50 - 25, 301, 51)},
        {"ThreeCopiesInTwoColumnsMakeTwoRows",
         {.edit = [](XmlEdit &e) {
              // Three copies in two columns need two rows, the last one half empty, and the bound
              // still holds the full grid: 210 dots by 120. A margin counts between copies, not
              // after the last.
              e.setDuplicateCount(3);
              e.setDuplicateScanCount(2);
              e.setDuplicateMarginScan(1.0);
              e.setDuplicateMarginFeed(2.0);
          }},
         QRect(0, 0, 100 * 2 + 10, 50 * 2 + 20)},
        {"CopyPitchesReplaceSizesAndMargins",
         {.edit = [](XmlEdit &e) {
              // With interval way 1 the pitch runs from the start of one copy to the next. Two
              // steps of 150 dots plus the last copy's 100 make 400, and the 1 mm margin set below
              // has no effect.
              e.setDuplicateCount(3);
              e.setDuplicateScanCount(3);
              e.setDuplicateIntervalWay(1);
              e.setDuplicatePitchScan(15.0);
              e.setDuplicateMarginScan(1.0);
          }},
         QRect(0, 0, 100 + 2 * 150, 50)},
        {"FivePagesWithoutFormFeedStackWithPageMargins",
         {.pages = pages(5),
          .edit = [](XmlEdit &e) {
              // The copies make a block 2 * 100 + 10 = 210 dots wide, and that block repeats for
              // each page along the feed: five times 50 plus four gaps of 20 gives 330.
              e.setDuplicateCount(2);
              e.setDuplicateScanCount(2);
              e.setDuplicateMarginScan(1.0);
              e.setPageMarginFeed(2.0);
          }},
         QRect(0, 0, 210, 50 * 5 + 4 * 20)},
        {"FormFeedPerPagePrintsOnePagesBlock",
         {.pages = pages(5),
          .edit = [](XmlEdit &e) { e.setPageMarginFeed(2.0); },
          .print = [](XmlPrint &p) { p.setSendFfEveryPage(true); }},
         QRect(0, 0, 100, 50)},
        {"NestedPagesFormTheirOwnGrid",
         {.pages = pages(5),
          .edit = [](XmlEdit &e) {
              // Nested pages fill two columns, so five pages need three rows: 210 dots by 3 * 50 +
              // 2 * 10 = 170. The four copies and the form feed do not change this bound.
              e.setPageNest(true);
              e.setPageScanCount(2);
              e.setPageMarginScan(1.0);
              e.setPageMarginFeed(1.0);
              e.setDuplicateCount(4);
          },
          .print = [](XmlPrint &p) { p.setSendFfEveryPage(true); }},
         QRect(0, 0, 100 * 2 + 10, 50 * 3 + 2 * 10)},
        // The plates a separated print selects follow one another as pages do, as the job
        // editor sizes and draws the job.
        {"SeparationPlatesStackAsPages",
         {.method = MethodLiteral::IDX_RIP_SEP,
          .edit = [](XmlEdit &e) { e.setPageMarginFeed(2.0); },
          .print = [](XmlPrint &p) { p.setRipSepPrintMagenta(false); }},
         QRect(0, 0, 100, 50 * 3 + 2 * 20)},
    };
    for (const LocBoundCase &c : cases) {
        // The case name is added to every failure in the loop. The fatal check on the view ends
        // the whole test, so the cases after a missing view do not run.
        SCOPED_TRACE(c.name);
        auto layout = makeLayout(c.setup);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(locBoundOf(*view), c.expected);
    }
}

TEST_F(LocationViewTest, BoundIsKeptFromTheFirstQuery)
{
    // The offset of 10 mm is 100 dots at 254 dpi and would be 200 at twice that, so the second
    // query shows whether the bound was worked out again.
    auto layout = makeLayout({.offsetMm = {10, 0}});
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->queryBoundX(LOC_DPI, LOC_DPI), 100);
    EXPECT_EQ(view->queryBoundX(LOC_DPI * 2, LOC_DPI * 2), 100) << "later resolutions are not used";
    // The offset of a job is counted from the corner of the bound. A single job lies exactly
    // there, so it is 0 although the bound itself starts at 100.
    EXPECT_EQ(view->queryJobOffsetScan(LOC_DPI, 0), 0);
}

TEST_F(LocationViewTest, ClipIsTheAreaAndAnUnlimitedRollHasNoFeedClip)
{
    // A feed length of NONE_MM stands for a roll without an end. The clip reports it as -1, which
    // cannot be mistaken for a real length, while the other three values convert at ten dots per
    // millimetre.
    auto layout = makeLayout({.areaMm = {1, 2, 30, jobmodel::AbXmlArea::NONE_MM}});
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->queryClipX(LOC_DPI), 10);
    EXPECT_EQ(view->queryClipY(LOC_DPI), 20);
    EXPECT_EQ(view->queryClipScan(LOC_DPI), 300);
    EXPECT_EQ(view->queryClipFeed(LOC_DPI), -1);
    EXPECT_EQ(view->queryLayoutWorkDir(), layout->getWrkDir());
}

TEST_F(LocationViewTest, PageQueriesReadTheJobsDocuments)
{
    // Nesting is asked for, but there is a single page to nest. The file size of 1 << 33 does not
    // fit in 32 bits, so it comes back unchanged only if every step carries 64 bits.
    auto layout = makeLayout({.pages = {1},
                              .edit = [](XmlEdit &e) { e.setPageNest(true); },
                              .rip = [](XmlRip &r) { r.setCmykFileSize(1LL << 33); }});
    auto view = layout->createLocationPages();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->queryPageNest(), 0) << "one ripped page never nests";
    EXPECT_EQ(view->queryPages(), QList<int>({1}));
    EXPECT_EQ(view->queryPageCmykFileSize(), 1LL << 33);
    JobDir *job = view->getJobDir();
    ASSERT_NE(job, nullptr);
    // The path is built from the job's folder and the RIP information's file name. Page 2 is not
    // in the page list, and its path is still formed.
    EXPECT_EQ(view->queryPageCmykFilePath(2),
              job->getThisDir() + QLatin1Char('/') + job->getRipInfo()->queryCmykFileName(2));

    // Reports made through the view are read back from the job folder that the view itself hands
    // out, so both must work on one RIP document. A page without a record becomes an empty map
    // here.
    view->notifyPageEditedScanSize(640);
    view->notifyPagePrintPlate(1, 3, true);
    EXPECT_EQ(job->getRipInfo()->queryEditedScanSize(), 640) << "reports reach the document";
    EXPECT_EQ(job->getRipInfo()->getPagePrintPlate(1).value_or(XmlRip::PlateMap()).at(3), true);
}

TEST_F(LocationViewTest, LayerAndSeparationViewsListTheirPages)
{
    struct PagesCase {
        const char *name;
        LocViewSetup setup;
        // Each row brings its own factory, since the page, white and special views come from
        // different methods of the layout folder and are compared through their common base.
        std::function<std::unique_ptr<LocationPages>(LayoutDir &)> make;
        QList<int> expected;
    };
    auto specials = [](LayoutDir &l) -> std::unique_ptr<LocationPages> {
        return l.createLocationSpecials();
    };
    const PagesCase cases[] = {
        {"RipSeparationPrintsTheSelectedPlates",
         {.method = MethodLiteral::IDX_RIP_SEP,
          .print = [](XmlPrint &p) {
              // A separated print lists the chosen plates as pages, numbered by their place in
              // cyan, magenta, yellow, black. With magenta and yellow off, 1 and 4 remain.
              p.setRipSepPrintCyan(true);
              p.setRipSepPrintMagenta(false);
              p.setRipSepPrintYellow(false);
              p.setRipSepPrintBlack(true);
          }},
         [](LayoutDir &l) { return l.createLocationPages(); },
         {1, 4}},
        {"WhiteLayerIsAlwaysTwoPages",
         {},
         [](LayoutDir &l) -> std::unique_ptr<LocationPages> { return l.createLocationWhites(); },
         {1, 2}},
        {"SpecialLayerWithOverprintClearAndUvPasses",
         {.edit = [](XmlEdit &e) { e.setClearComposition(true); },
          .print =
              [](XmlPrint &p) {
                  // Colour is page 1, overprint takes page 2 and clear moves to page 3, which is
                  // listed once for each pass, four times with these settings. Without overprint,
                  // as in the next case, clear is page 2.
                  p.setSpecialColorOverPrint(true);
                  p.setClearPrintTimes(2);
                  p.setClearUvIrradiation(1);
                  p.setClearUvTimes(2);
              }},
         specials,
         {1, 2, 3, 3, 3, 3}},
        {"SpecialLayerClearWithoutOverprintUsesPageTwo",
         {.edit = [](XmlEdit &e) { e.setClearComposition(true); },
          .print = [](XmlPrint &p) { p.setClearPrintTimes(1); }},
         specials,
         {1, 2}},
        {"SpecialLayerOfAModelThatDoesNotComposeIsColourOnly",
         {.printerNo = LOC_PRN_PLAIN,
          .edit = [](XmlEdit &e) {
              // Both compositions and three clear passes are asked for, yet the list stays at the
              // colour page because the printer model does not compose.
              e.setClearComposition(true);
              e.setSpecialColorComposition(true);
          },
          .print = [](XmlPrint &p) { p.setClearPrintTimes(3); }},
         specials,
         {1}},
    };
    for (const PagesCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = makeLayout(c.setup);
        auto view = c.make(*layout);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->queryPages(), c.expected);
    }
}

// The white and special layers print one page's copy grid: their pages lie over one another,
// so the bound is never the pages stacked along the feed, with or without a form feed.
TEST_F(LocationViewTest, LayerViewsBoundOnePagesCopyGrid)
{
    struct LayerCase {
        const char *name;
        std::function<std::unique_ptr<LocationPages>(LayoutDir &)> make;
        bool formFeed;
    };
    const LayerCase cases[] = {
        {"white layer", [](LayoutDir &l) -> std::unique_ptr<LocationPages> {
             return l.createLocationWhites();
         }, false},
        {"white layer, form feed", [](LayoutDir &l) -> std::unique_ptr<LocationPages> {
             return l.createLocationWhites();
         }, true},
        {"special layer", [](LayoutDir &l) -> std::unique_ptr<LocationPages> {
             return l.createLocationSpecials();
         }, false},
    };
    for (const LayerCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The offset puts the corner at (10, 20), and three copies in two columns give 210 by 120
        // dots. The page margin of 3 mm must not appear in the result; pages stacked along the
        // feed would make the bound longer than 120.
        LocViewSetup setup{.offsetMm = {1, 2},
                           .edit = [](XmlEdit &e) {
                               e.setClearComposition(true);
                               e.setDuplicateCount(3);
                               e.setDuplicateScanCount(2);
                               e.setDuplicateMarginScan(1.0);
                               e.setDuplicateMarginFeed(2.0);
                               e.setPageMarginFeed(3.0);
                           }};
        // The hook keeps a reference to the loop's case. That holds because the setup and the
        // layout made from it do not outlive this pass of the loop.
        setup.print = [&c](XmlPrint &p) {
            p.setSpecialColorOverPrint(true);
            p.setClearPrintTimes(1);
            p.setSendFfEveryPage(c.formFeed);
        };
        auto layout = makeLayout(setup);
        auto view = c.make(*layout);
        ASSERT_NE(view, nullptr);
        // With a single page a stacked bound and a one-page bound would be equal, so the
        // comparison below means something only when the view lists more than one.
        ASSERT_GT(view->queryPages().size(), 1);
        EXPECT_EQ(locBoundOf(*view), QRect(10, 20, 100 * 2 + 10, 50 * 2 + 20));
    }
}

TEST_F(LocationViewTest, OverprintAndClearFollowTheDocumentsAndPrintedPlates)
{
    struct FlagCase {
        const char *name;
        LocViewSetup setup;
        bool overPrint;
        bool clear;
    };
    // Overprint can be asked for by the print parameters or by the edit parameters' special colour
    // composition, while clear comes here from the edit parameters. On a model that does not
    // compose, the request has no effect.
    const FlagCase cases[] = {
        {"NothingAsked", {}, false, false},
        {"PrintParametersOverprint",
         {.print = [](XmlPrint &p) { p.setSpecialColorOverPrint(true); }}, true, false},
        {"EditParametersCompose",
         {.edit = [](XmlEdit &e) {
              e.setSpecialColorComposition(true);
              e.setClearComposition(true);
          }},
         true, true},
        {"ModelWithoutCompositionNeverOverprints",
         {.printerNo = LOC_PRN_PLAIN,
          .print = [](XmlPrint &p) { p.setSpecialColorOverPrint(true); }},
         false, false},
    };
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = makeLayout(c.setup);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->queryOverPrint(), c.overPrint);
        EXPECT_EQ(view->queryClearPrint(), c.clear);
    }
}

TEST_F(LocationViewTest, PrintedClearPlatesOfTheSpecialSetSetClear)
{
    auto profile = i_oPrintProfiles.add(7, QStringLiteral("Dev"));
    // The set belongs to profile 7 "Dev", which each case's print parameters name again. As the
    // cases below show, ink 136 counts as a clear plate and ink 140 does not.
    profile->setSpecialInksets(
        {settings::SpecialInksetItem(1, QStringLiteral("Set1"),
                                     {settings::InkItem(140, QStringLiteral("W"), 0),
                                      settings::InkItem(136, QStringLiteral("Cl"), 0)})});
    struct PlateCase {
        const char *name;
        int printerNo;
        int specialSet;
        XmlRip::PlateMap plates;
        bool clear;
        bool overPrint = false; // asked by the print parameters
    };
    // A clear plate counts when the model composes, a special set is chosen and ink 136 is
    // recorded as printed. The rows that expect no clear each miss one of these, and the last two
    // show that asking for overprint does not change the rule.
    const PlateCase cases[] = {
        {"ClearInkPrinted", LOC_PRN_COMPOSING, 1, {{136, true}}, true},
        {"ClearInkRecordedButNotPrinted", LOC_PRN_COMPOSING, 1, {{136, false}}, false},
        {"OtherSpecialInkPrinted", LOC_PRN_COMPOSING, 1, {{140, true}}, false},
        {"NoSpecialSetChosen", LOC_PRN_COMPOSING, 0, {{136, true}}, false},
        {"ModelWithoutComposition", LOC_PRN_PLAIN, 1, {{136, true}}, false},
        {"OverprintAloneStillLooksForClearPlates", LOC_PRN_COMPOSING, 1, {{136, true}}, true,
         true},
        {"OverprintWithoutAPrintedClearPlate", LOC_PRN_COMPOSING, 1, {{136, false}}, false,
         true},
    };
    for (const PlateCase &c : cases) {
        SCOPED_TRACE(c.name);
        LocViewSetup setup{.printerNo = c.printerNo};
        setup.print = [&c](XmlPrint &p) {
            p.setDeviceProfile(7, QStringLiteral("Dev"));
            p.setSpecialColorset(c.specialSet);
            p.setSpecialColorOverPrint(c.overPrint);
        };
        // Plates are recorded for page 1 alone, which is why the query for page 2 at the end of
        // the loop must answer false in each case.
        setup.rip = [&c](XmlRip &r) { r.setPrintPlate(XmlRip::PagePlateMap{{1, c.plates}}); };
        auto layout = makeLayout(setup);
        auto view = layout->createLocationPages();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->queryOverPrint(), c.overPrint);
        // No edit parameter asks for clear here, so this answer comes from the recorded plates and
        // has to agree with the two plate queries after it.
        EXPECT_EQ(view->queryClearPrint(), c.clear);
        EXPECT_EQ(view->queryPageClearPlate(1), c.clear);
        EXPECT_EQ(view->queryClearPlate(), c.clear);
        EXPECT_FALSE(view->queryPageClearPlate(2)) << "no record for that page";
    }
}

TEST_F(LocationViewTest, PanelBoundByKind)
{
    const LocBoundCase cases[] = {
        {"ThreeSealsInFourColumnsMakeOneRow",
         {.edit = [](XmlEdit &e) {
              // The columns never exceed the seals: three seals in four columns make a row of
              // three, 3 * 100 + 2 * 10 = 320 dots. The feed margin of 5 mm goes unused because
              // there is no second row.
              e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
              e.setSealCounts(3);
              e.setSealScanCounts(4);
              e.setSealMarginScan(1.0);
              e.setSealMarginFeed(5.0);
          }},
         QRect(0, 0, 3 * 100 + 2 * 10, 50)},
        {"FiveSealsInTwoColumnsMakeThreeRows",
         {.edit = [](XmlEdit &e) {
              // Five seals in two columns need three rows, so the bound is 210 dots wide and 3 *
              // 50 + 2 * 20 = 190 long, with one place in the last row left empty.
              e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
              e.setSealCounts(5);
              e.setSealScanCounts(2);
              e.setSealMarginScan(1.0);
              e.setSealMarginFeed(2.0);
          }},
         QRect(0, 0, 2 * 100 + 10, 3 * 50 + 2 * 20)},
        {"PanelsByCount",
         {.edit = [](XmlEdit &e) {
              // By count, the page size is multiplied without margins, 3 * 100 by 2 * 50. By size,
              // as in the next case, the 12 by 7 mm given decide the bound and the page's own 100
              // by 50 dots do not matter.
              e.setPanelType(XmlEdit::IDX_PANEL_A);
              e.setPanelSizeWay(XmlEdit::IDX_PANEL_WAY_NUM);
              e.setPanelScanCounts(3);
              e.setPanelFeedCounts(2);
          }},
         QRect(0, 0, 300, 100)},
        {"PanelsBySize",
         {.edit = [](XmlEdit &e) {
              e.setPanelType(XmlEdit::IDX_PANEL_A);
              e.setPanelSizeWay(XmlEdit::IDX_PANEL_WAY_SIZE);
              e.setPanelScanSize(12.0);
              e.setPanelFeedSize(7.0);
          }},
         QRect(0, 0, 120, 70)},
    };
    for (const LocBoundCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto layout = makeLayout(c.setup);
        auto view = layout->createLocationPanel();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(locBoundOf(*view), c.expected);
    }
}

TEST_F(LocationViewTest, NoViewWithoutTheJobsRipInformation)
{
    auto layout = makeLayout({});
    // The document is removed from the saved folder before the first view is asked for, so the
    // factory meets a job without sizes or pages and answers with a null pointer.
    ASSERT_TRUE(JobDir(MethodLiteral::IDX_APP_SEP, orgDir(MethodLiteral::IDX_APP_SEP) +
                                                      QLatin1Char('/') + LOC_JOB)
                    .removeRipInfo());
    EXPECT_EQ(layout->createLocationPages(), nullptr);

    // This folder was given no layout, print or area document. The factory has to return null here
    // too, so callers check the pointer before using a view.
    LayoutDir empty(MethodLiteral::IDX_APP_SEP, makeLayoutFolder(MethodLiteral::IDX_APP_SEP,
                                                                 QStringLiteral("Empty")));
    EXPECT_EQ(empty.createLocationWhites(), nullptr) << "no layout documents";
}

// Two jobs whose absolute rectangles are (100, 50, 200, 100) and (400, 0, 100, 300).
TEST_F(LocationViewTest, GroupBoundHoldsEveryJobAndOffsetsAreInsideIt)
{
    const QString second = QStringLiteral("20240102_030405_007");
    struct GroupCase {
        const char *name;
        LocViewSetup setup;
        QRect expected;
    };
    // The jobs cover 100 to 500 along the scan and 0 to 300 along the feed, which gives the union
    // of 400 by 300. Centring puts the middle of the 1000-dot area, 500, at the middle of the
    // group, so the bound starts at 500 - 200 = 300.
    const GroupCase cases[] = {
        {"UnionOfTheJobs", {}, QRect(100, 0, 400, 300)},
        {"ScanCentringMovesOnlyTheBound",
         {.orgMm = {jobmodel::AbXmlArea::NONE_MM, 0}, .policyScan = 1},
         QRect(500 - 200, 0, 400, 300)},
    };
    for (const GroupCase &c : cases) {
        SCOPED_TRACE(c.name);
        LocViewSetup first = c.setup;
        first.editedDots = {200, 100};
        first.rip = [](XmlRip &r) { r.setBinaryFileBaseName(QStringLiteral("Bin")); };
        saveJob(first, LOC_JOB);
        LocViewSetup other = c.setup;
        other.editedDots = {100, 300};
        saveJob(other, second);
        // Controllers keep job folders by key, and both cases save under the same two keys.
        // Disposing of them after the saves makes the view read the new documents.
        ApDirControler::disposeInstance();
        auto layout = layoutOf(c.setup, {{LOC_JOB, PtDouble(10, 5)}, {second, PtDouble(40, 0)}});
        auto view = layout->createLocationJobs();
        ASSERT_NE(view, nullptr);
        // The offsets are worked out together with the bound, so this query has to come before
        // locBoundOf and the ones below after it.
        EXPECT_EQ(view->queryJobOffsetScan(LOC_DPI, 1), 0) << "no offsets before the bound";
        EXPECT_EQ(locBoundOf(*view), c.expected);
        // The resolutions passed are 0 because the offsets are already fixed in dots. The first
        // job lies at 100 - 100 = 0 and 50 - 0 = 50 inside the group, and centring leaves these
        // values as they are.
        EXPECT_EQ(QPoint(view->queryJobOffsetScan(0, 0), view->queryJobOffsetFeed(0, 0)),
                  QPoint(0, 50));
        EXPECT_EQ(QPoint(view->queryJobOffsetScan(0, 1), view->queryJobOffsetFeed(0, 1)),
                  QPoint(300, 0));
        EXPECT_EQ(view->queryJobCounts(), 2);
        // The job index counts from 0 and the z-order from 1, so the second job answers 2.
        EXPECT_EQ(view->queryZOrder(1), 2);
        EXPECT_EQ(view->queryJobEditedFeedSize(1), 300);
        ASSERT_EQ(view->getJobDirIterator().size(), 2u);
        JobDir *job = view->getFirstJobDir();
        EXPECT_EQ(view->queryJobBinaryFilePath(0),
                  job->getThisDir() + QLatin1Char('/') + job->getRipInfo()->queryBinaryFileName(1));
    }
}

// Adds tiles to the one-job fixture. A tile is described in two places that must use the same
// number: its RIP document in the job folder, which gives the size, and its entry in the layout
// position, which gives the offset.
class LocationTilesTest : public LocationViewTest {
protected:
    struct LocTile {
        // The column along the scan is x and the row along the feed is y, both counted from 1.
        QPoint number;
        PtDouble offsetMm;
        QSize editedDots;
    };

    // The tiled job with its tile documents and a layout placing the tiles.
    std::unique_ptr<LayoutDir> makeTiled(const LocViewSetup &s, const QList<LocTile> &tiles)
    {
        saveJob(s, LOC_JOB);
        {
            // saveJob has made the folder already, so it is opened here by its path. The tile
            // documents are saved one by one before the block ends, since the layout is built
            // without this object.
            JobDir job(s.method, orgDir(s.method) + QLatin1Char('/') + LOC_JOB);
            for (const LocTile &t : tiles) {
                XmlRip *info = job.createTileInfo(t.number.x(), t.number.y());
                info->setEditedSize(t.editedDots);
                info->setTileNumber(t.number);
                info->setCmykFileBaseName(QStringLiteral("Tile"));
                EXPECT_TRUE(job.saveTileInfo(t.number.x(), t.number.y()));
            }
        }
        auto layout = layoutOf(s, {{LOC_JOB, PtDouble(0, 0)}});
        // The layout holds one job, so its position has index 0. The tiles hang on that position
        // in the order of the list, which is the order the view reports them in.
        auto position = layout->getLayoutParam()->getPosition(0);
        for (const LocTile &t : tiles)
            position->addTile(t.number, t.offsetMm);
        return layout;
    }
};

TEST_F(LocationTilesTest, TileBoundsAndOffsets)
{
    auto layout = makeTiled({}, {{QPoint(1, 1), PtDouble(5, 0), QSize(100, 80)},
                                 {QPoint(2, 1), PtDouble(20, 0), QSize(120, 80)},
                                 {QPoint(1, 3), PtDouble(5, 250), QSize(100, 60)}});
    auto view = layout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->queryTileCounts(), 3);
    EXPECT_EQ(view->queryTileScans(), QList<int>({1, 2, 1}));
    EXPECT_EQ(view->queryTileFeeds(), QList<int>({1, 1, 3}));
    EXPECT_EQ(view->queryTileOffsetFeed(LOC_DPI, 1, 3), 0) << "no offsets before the bound";

    // Along the scan the tiles cover 50 to 150 and 200 to 320, so the bound is 270 wide from 50.
    // Along the feed the last tile starts at 2500 and is 60 long, which gives 2560.
    EXPECT_EQ(locBoundOf(*view), QRect(50, 0, 270, 2560));
    // Once the bound is known the offsets are counted from its corner: tile (2, 1) starts at 200 -
    // 50 = 150, and tile (1, 3) below keeps its 2500 along the feed.
    EXPECT_EQ(QPoint(view->queryTileOffsetScan(0, 2, 1), view->queryTileOffsetFeed(0, 2, 1)),
              QPoint(150, 0));
    EXPECT_EQ(QPoint(view->queryTileOffsetScan(0, 1, 3), view->queryTileOffsetFeed(0, 1, 3)),
              QPoint(0, 2500));

    struct TileBoundCase {
        const char *name;
        QPoint number;
        QRect expected;
    };
    // Taken alone, a tile is bounded by its own size and scan offset, but its feed offset is left
    // out: tile (1, 3) starts at 0, not at 2500. A tile that was not placed answers 0 to all four
    // queries, which equals an empty QRect.
    const TileBoundCase cases[] = {
        {"FirstTile", QPoint(1, 1), QRect(50, 0, 100, 80)},
        {"StoredFeedOffsetIsIgnored", QPoint(1, 3), QRect(50, 0, 100, 60)},
        {"TileNotPlacedHasNoBound", QPoint(4, 4), QRect()},
    };
    for (const TileBoundCase &c : cases) {
        SCOPED_TRACE(c.name);
        const int col = c.number.x();
        const int row = c.number.y();
        EXPECT_EQ(QRect(view->queryTileBoundX(LOC_DPI, LOC_DPI, col, row),
                        view->queryTileBoundY(LOC_DPI, LOC_DPI, col, row),
                        view->queryTileBoundScan(LOC_DPI, LOC_DPI, col, row),
                        view->queryTileBoundFeed(LOC_DPI, LOC_DPI, col, row)),
                  c.expected);
    }
    // Index 2 is the third tile placed, (1, 3). The single-tile bound leaves out the feed offset
    // without clearing it in the layout document.
    EXPECT_EQ(layout->getLayoutParam()->getPosition(0)->getPosition(2)->getOffset()->getY(), 250.0)
        << "the stored offset stays";
}

TEST_F(LocationTilesTest, TileFilesSizesAndReports)
{
    // The job is divided into two columns and three rows, but just two of the six tiles are
    // placed. Files, sizes and reports are answered for placed tiles.
    auto layout = makeTiled({.edit = [](XmlEdit &e) {
                                e.setTiling(true);
                                e.setTileScanDivision(2);
                                e.setTileFeedDivision(3);
                            }},
                            {{QPoint(1, 3), PtDouble(0, 0), QSize(10, 10)},
                             {QPoint(2, 1), PtDouble(0, 0), QSize(10, 10)}});
    auto view = layout->createLocationTiles();
    ASSERT_NE(view, nullptr);
    JobDir *job = view->getJobDir();
    EXPECT_EQ(view->queryTileCmykFilePath(1, 3),
              job->getThisDir() + QLatin1Char('/') +
                  job->getTileInfo(1, 3)->queryTileCmykFileName());
    EXPECT_EQ(view->queryTileCmykFilePath(3, 3), QString()) << "a tile not placed";
    // The view numbers tiles from 1 and the edit parameters from 0, so tile (2, 1) is asked for
    // there as (1, 0).
    EXPECT_EQ(view->queryTileRippedScanSize(720, 2, 1),
              job->getEditParam()->queryTileScanSize(1, 0, 720));

    view->notifyTileEditedScanSize(2, 1, 333);
    view->notifyTilePrintPlate(2, 1, 5, true);
    // Tile (3, 3) is not placed, so this report has no document to go to; the last check shows
    // that it does not end up in another tile.
    view->notifyTileEditedScanSize(3, 3, 999);
    EXPECT_EQ(job->getTileInfo(2, 1)->queryEditedScanSize(), 333);
    // A tile's plates are recorded under page 1 of the tile's own document, not under the tile's
    // number.
    EXPECT_EQ(job->getTileInfo(2, 1)->getPagePrintPlate(1).value_or(XmlRip::PlateMap()).at(5),
              true);
    EXPECT_EQ(job->getTileInfo(1, 3)->queryEditedScanSize(), 10) << "other tiles untouched";
}

} // namespace
} // namespace kelp::jobstore
