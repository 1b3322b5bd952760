// The RIP and print commands: which start of the job engine each job or layout gets, the checks
// that refuse one with a guidance line, the composed print plates print only needs, and that old
// RIP data goes only once a job is sure to start.
#include "CommandTestSupport.h"

#include "shell/command/CmdJobPrn.h"
#include "shell/command/CmdJobRIP.h"
#include "shell/command/CmdJobRIP_Prn.h"
#include "shell/command/CmdJobRIPnPrn.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include <gtest/gtest.h>

namespace kelp::shell::commandtest {
namespace {

using Change = std::function<void(jobstore::JobDir &, jobstore::LayoutDir &)>;
using Plates = jobmodel::XmlRip::PagePlateMap;

// Names the command class that run() executes: RipThenPrint is CmdJobRIP_Prn, which RIPs and then
// prints, while RipAndPrint is CmdJobRIPnPrn, which does both in one pass.
enum class Command { Rip, Print, RipThenPrint, RipAndPrint };

// One row of the table: the job to build, the command to run on it and the outcome. Rows fill it
// by position, so a new field belongs at the end with a default, or the existing rows shift. A row
// names either a start or a warning key; a null start means that nothing may start, and a null key
// that no guidance may appear.
struct RipCase {
    const char *name;
    Command eCommand;
    const char *model;                // the printer's model
    // May be empty, written {} in the table; makeJob then saves the job with its defaults.
    Change change;                    // applied to the job before it is saved
    QStringList bin;                  // raster files put into the job folder
    const char *start = nullptr;      // the start expected, or nullptr
    const char *warningKey = nullptr; // the warning or advice expected, or nullptr
    // Compared in both directions, so false demands that the old raster is still there. That holds
    // for refusals, for print only and for tiled jobs, which start yet leave Old.cmyk alone.
    bool bRasterGone = false;         // the job's old raster was removed
};

// Adapts a change of the edit settings alone to the signature makeJob wants. It captures by value
// because the returned function is kept in the test table long after this call has ended.
Change edit(std::function<void(jobmodel::XmlEdit &)> f)
{
    // The pointer can be dereferenced because makeJob asserts that the edit settings exist before
    // it applies the change.
    return [f](jobstore::JobDir &job, jobstore::LayoutDir &) { f(*job.getEditParam()); };
}

// Composes special colours and, with clear, clear too; prints with the ink set of both.
Change composed(bool clear)
{
    // Touches the documents in memory and saves nothing; makeJob writes both the edit and the
    // print settings once the change has returned.
    return [clear](jobstore::JobDir &job, jobstore::LayoutDir &layout) {
        job.getEditParam()->setSpecialColorComposition(true);
        job.getEditParam()->setClearComposition(clear);
        // Set 1 is the one the fixture registers in the profile "Prof", holding inks 130 and 136.
        // It is chosen even when clear is false, so the clear ink is then available but not
        // composed.
        layout.getPrintParam()->setSpecialColorset(1);
    };
}

// Extends a change with a stored RIP document that lists the given plates, as if the job had been
// RIPped before. The raster files themselves are not made here; they come from the row's bin list.
Change withPlates(Change first, Plates plates)
{
    return [first, plates](jobstore::JobDir &job, jobstore::LayoutDir &layout) {
        // Must be a callable change, not an empty one: calling an empty std::function throws.
        first(job, layout);
        jobmodel::XmlRip *rip = job.createRipInfo();
        // The base name has to match the files of the bin lists, such as Rip_001.bin.
        rip->setBinaryFileBaseName(QStringLiteral("Rip"));
        rip->setBinaryFileSize(64);  // a finished RIP records its data
        rip->setPrintPlate(plates);
        // Saved here because makeJob stores the edit, spool, print and layout documents but not
        // the RIP document. A failed assertion leaves just this lambda, so makeJob would carry on
        // with its own saves.
        ASSERT_TRUE(job.saveRipInfo());
    };
}

// A spool of that many pages, each with its previews (so the job stays complete).
void setPages(jobstore::JobDir &job, int count)
{
    jobmodel::XmlSpool *spool = job.getSpoolInfo();
    // Changed in memory only; makeJob saves the spool document after the change has run.
    spool->setPages(count);
    // Starts at page 2, leaving the first page's previews as the stored job has them. With a count
    // of 2 one pair of files is written, with 3 two pairs, and with 1 none.
    for (int page = 2; page <= count; ++page)
        for (const QString &name :
             {spool->queryThumbnailFileName(page), spool->queryJpegFileName(page)}) {
            // Written straight into the job folder, which makeStoredJob has to have made by then.
            // The file is closed when the variable goes out of scope, before the command looks at
            // it.
            QFile file(job.getThisDir() + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
}

const Plates c_oSpecialAndClear{{1, {{130, true}}}, {2, {{136, true}}}};
// Lists ink 136 but switched off, so there is no clear plate. Two raster files are enough while
// clear is not composed; once it is, the print is refused even with three files present, which
// shows that the recorded plates are checked and not just the files.
const Plates c_oSpecialOnly{{1, {{130, true}, {136, false}}}};

// Joins the command fixture with the table, so each row gets a fresh fixture with its own
// recorders, and no start or guidance line carries over between rows.
class RipCommandTest : public CommandFixture, public ::testing::WithParamInterface<RipCase> {
protected:
    // Runs the command without an explicit argument, so it works on the rows that showList
    // selected. showList must therefore come first.
    void run(Command command)
    {
        switch (command) {
        case Command::Rip:
            CmdJobRIP().exec(std::nullopt);
            break;
        case Command::Print:
            CmdJobPrn().exec(std::nullopt);
            break;
        case Command::RipThenPrint:
            CmdJobRIP_Prn().exec(std::nullopt);
            break;
        case Command::RipAndPrint:
            CmdJobRIPnPrn().exec(std::nullopt);
            break;
        }
    }
};

// Builds one stored job from the row, runs the command and compares three things: the recorded
// start, the guidance shown and whether the old raster survived.
TEST_P(RipCommandTest, ChoosesTheStartOrRefuses)
{
    const RipCase &c = GetParam();
    // The model decides how special colours are handled: the same composed(false) job gets
    // startSpecialGenerateRipOnly on 060101 but startColorRipOnly on 010501.
    addPrinter(2, QString::fromLatin1(c.model));
    shelltest::StoredJob stored;
    // Has to be the number given to addPrinter above, or the row's model has no bearing on the
    // job.
    stored.iPrinterNo = 2;
    const QString k = key(1);
    // Must precede the file writes below, which go into the folder it creates.
    makeJob(k, stored, c.change);
    for (const QString &name : c.bin)
        writeFile(jobFile(k, name));
    // Stands for raster data left by an earlier RIP. Its fate shows whether the command cleared
    // old data, which a refused job must not lose.
    writeFile(jobFile(k, QStringLiteral("Old.cmyk")));
    showList({0});

    // The fixture's runner calls the work directly on this thread, so the start and the guidance
    // are already recorded when this returns and no waiting is needed.
    run(c.eCommand);

    // Stays empty when the row names no start, so the comparison below then proves that the engine
    // was not called.
    QStringList expected;
    if (c.start) {
        // The RIP-only and one-pass commands hand the engine a job and its layout; the other two
        // hand it the layout alone, recorded as "-" in the job's place. The layout has the job's
        // key because the stored job names no other.
        const bool takesJob = c.eCommand == Command::Rip || c.eCommand == Command::RipAndPrint;
        // RIP only passes a count of 0 and the printing commands 1. RipPlainColour thus expects
        // "startColorRipOnly", the key twice and 0, while PrintPlain expects
        // "startAnywherePrintOnly", "-", the key and 1. Copies set on the job change which start
        // is chosen, not this number: PrintCopies asks for 2 and still expects 1.
        const int copies = c.eCommand == Command::Rip ? 0 : 1;
        expected << QStringLiteral("%1 %2 %3 %4")
                        .arg(QString::fromLatin1(c.start), takesJob ? k : QStringLiteral("-"), k)
                        .arg(copies);
    }
    // Compares the whole record, so a second or unexpected start fails too, and the output shows
    // both texts.
    EXPECT_EQ(joined(i_oStarter.i_sLine_l), joined(expected));
    // Warnings are put before advice whatever order they were shown in, and just the first line is
    // matched below.
    QStringList guidance =
        i_oWindow.lines(QStringLiteral("warn ")) + i_oWindow.lines(QStringLiteral("advice "));
    if (c.warningKey) {
        // Fatal on purpose: first() may not be called on an empty list.
        ASSERT_FALSE(guidance.isEmpty());
        EXPECT_TRUE(isMessageOf(guidance.first(), c.warningKey)) << joined(guidance);
    } else {
        EXPECT_EQ(joined(guidance), "");
    }
    // Compares two booleans, so a raster removed too early fails just as one that was left behind
    // does.
    EXPECT_EQ(!exists(jobFile(k, QStringLiteral("Old.cmyk"))), c.bRasterGone);
}

// The raster files for plates 1 to 3, numbered from 001 after the base name "Rip" that withPlates
// records.
const QStringList c_sThreePlates{"Rip_001.bin", "Rip_002.bin", "Rip_003.bin"};
const QStringList c_sTwoPlates{"Rip_001.bin", "Rip_002.bin"};

// Rows are grouped by command and end where the defaults fit; the print-only rows that start
// something stop after the start name, and so also demand no guidance and an untouched old raster.
// The name field becomes the test's name, so it must be unique and hold letters, digits or
// underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, RipCommandTest,
    ::testing::Values(
        // RIP only.
        RipCase{
            "RipPlainColour", Command::Rip, "010201", {}, {}, "startColorRipOnly", nullptr, true},
        RipCase{"RipPaneled",
                Command::Rip,
                "010201",
                edit([](auto &e) { e.setPanelType(1); }),
                {},
                "startPanelRipOnly",
                nullptr,
                true},
        RipCase{"RipTiledKeepsItsTiles",
                Command::Rip,
                "010201",
                edit([](auto &e) { e.setTiling(true); }),
                {},
                "startTileRipOnly",
                nullptr,
                false},
        RipCase{"RipLayeredSpecialColour",
                Command::Rip,
                "060101",
                composed(false),
                {},
                "startSpecialGenerateRipOnly",
                nullptr,
                true},
        RipCase{"RipLayeredSpecialColourOfPagesRefused",
                Command::Rip,
                "060101",
                [](jobstore::JobDir &j, jobstore::LayoutDir &l) {
                    // Builds the change and applies it at once, so that a second setting can be
                    // added to the same job.
                    composed(false)(j, l);
                    // Two pages are what turns this into a refusal; the row before has the same
                    // settings with one page and starts.
                    setPages(j, 2);
                },
                {},
                nullptr,
                "EJ1_JOB427_PAGES_JOB_SP_CL_COMPOSITION",
                false},
        RipCase{"RipSimultaneousSpecialColourIsPlainColour",
                Command::Rip,
                "010501",
                composed(false),
                {},
                "startColorRipOnly",
                nullptr,
                true},
        RipCase{"RipAutoWhite",
                Command::Rip,
                "010201",
                edit([](auto &e) { e.setAutoWhiteComposition(1); }),
                {},
                "startWhiteGenerateRipOnly",
                nullptr,
                true},
        // The white layers are made of one page: a job of several pages is refused, not
        // printed with its first page alone.
        RipCase{"RipAutoWhiteOfPagesRefused",
                Command::Rip,
                "010201",
                [](jobstore::JobDir &j, jobstore::LayoutDir &) {
                    j.getEditParam()->setAutoWhiteComposition(1);
                    setPages(j, 2);
                },
                {},
                nullptr,
                "EJ1_JOB427_PAGES_JOB_SP_CL_COMPOSITION",
                false},
        RipCase{"RipMissingColourAdjustKeepsTheOldRaster",
                Command::Rip,
                "010201",
                edit([](auto &e) { e.setColorAdjustFile(QStringLiteral("Gone")); }),
                {},
                nullptr,
                "EJ2_JOB410_NO_ADJ_COLOR",
                false},
        RipCase{
            "RipMissingInput",
            Command::Rip,
            "010201",
            [](jobstore::JobDir &j, jobstore::LayoutDir &) { QFile::remove(j.getInputFilePath()); },
            {},
            nullptr,
            "EJ1_JOB424_NO_FILE",
            false},
        RipCase{"RipMissingDeviceProfile",
                Command::Rip,
                "010201",
                [](jobstore::JobDir &, jobstore::LayoutDir &l) {
                    // Overrides profile 7, "Prof", which makeJob has just set. The fixture
                    // registers no number 9, so the lookup has nothing to find.
                    l.getPrintParam()->setDeviceProfile(9, QStringLiteral("Other"));
                },
                {},
                nullptr,
                "EJ1_JOB422_NO_DEV_PROFILE",
                false},
        // Print only.
        RipCase{"PrintPlain", Command::Print, "010201", {}, {}, "startAnywherePrintOnly"},
        RipCase{"PrintCopies",
                Command::Print,
                "010201",
                edit([](auto &e) { e.setDuplicateCount(2); }),
                {},
                "startColorPagesPrintOnly"},
        RipCase{"PrintPages",
                Command::Print,
                "010201",
                [](jobstore::JobDir &j, jobstore::LayoutDir &) { setPages(j, 2); },
                {},
                "startColorPagesPrintOnly"},
        RipCase{
            "PrintJobLayer",
            Command::Print,
            "010201",
            [](jobstore::JobDir &, jobstore::LayoutDir &l) { l.getLayoutParam()->setGroupKind(2); },
            {},
            "startJobLayerPrintOnly"},
        RipCase{"PrintAutoWhite",
                Command::Print,
                "010201",
                edit([](auto &e) { e.setAutoWhiteComposition(1); }),
                {},
                "startPageLayerPrintOnly"},
        RipCase{"PrintTiled",
                Command::Print,
                "010201",
                edit([](auto &e) { e.setTiling(true); }),
                {},
                "startTilePrintOnly"},
        RipCase{"PrintPaneled",
                Command::Print,
                "010201",
                edit([](auto &e) { e.setPanelType(1); }),
                {},
                "startPanelPrintOnly"},
        RipCase{"PrintLayeredWithEveryPlate", Command::Print, "060101",
                withPlates(composed(true), c_oSpecialAndClear), c_sThreePlates,
                "startSpecialLayerPrintOnly"},
        RipCase{"PrintLayeredMissingThirdPlateFile", Command::Print, "060101",
                withPlates(composed(true), c_oSpecialAndClear), c_sTwoPlates, nullptr,
                "EJ1_JOB429_INVALID_RIPPED_DATA"},
        RipCase{"PrintLayeredSpecialOnlyNeedsTwoPlates", Command::Print, "060101",
                withPlates(composed(false), c_oSpecialOnly), c_sTwoPlates,
                "startSpecialLayerPrintOnly"},
        RipCase{"PrintLayeredWithoutAClearPlate", Command::Print, "060101",
                withPlates(composed(true), c_oSpecialOnly), c_sThreePlates, nullptr,
                "EJ1_JOB429_INVALID_RIPPED_DATA"},
        RipCase{"PrintTiledWithoutTilesChosenPasses",
                Command::Print,
                "060101",
                [](jobstore::JobDir &j, jobstore::LayoutDir &l) {
                    composed(true)(j, l);
                    j.getEditParam()->setTiling(true);
                    // With no tile chosen there are no tile plates to ask for, so the print starts
                    // although special and clear are composed and the row supplies no raster file
                    // at all.
                    j.getEditParam()->setTilePrintTile(QList<QPoint>());
                },
                {},
                "startTilePrintOnly"},
        RipCase{"PrintTileWithoutItsPlates",
                Command::Print,
                "060101",
                [](jobstore::JobDir &j, jobstore::LayoutDir &l) {
                    composed(false)(j, l);
                    j.getEditParam()->setTiling(true);
                    // Choosing one tile brings the plate check back. The row supplies
                    // Tile_01_01.bin but records no print plates, so the raster file alone does
                    // not make the composed tile printable.
                    j.getEditParam()->setTilePrintTile(QList<QPoint>{QPoint(1, 1)});
                },
                {"Tile_01_01.bin"},
                nullptr,
                "EJ1_JOB429_INVALID_RIPPED_DATA"},
        // RIP, then print.
        RipCase{"RipThenPrintPlain",
                Command::RipThenPrint,
                "010201",
                {},
                {},
                "startAnywhereRIP_Print",
                nullptr,
                true},
        RipCase{
            "RipThenPrintJobLayer",
            Command::RipThenPrint,
            "010201",
            [](jobstore::JobDir &, jobstore::LayoutDir &l) { l.getLayoutParam()->setGroupKind(2); },
            {},
            "startJobLayerRIP_Print",
            nullptr,
            true},
        RipCase{"RipThenPrintFlatJobLayerComposedRefused",
                Command::RipThenPrint,
                "060101",
                [](jobstore::JobDir &j, jobstore::LayoutDir &l) {
                    composed(false)(j, l);
                    // The same group kind starts as a job layer in the row before; it is the
                    // combination with a composed special colour that is refused.
                    l.getLayoutParam()->setGroupKind(2);
                },
                {},
                nullptr,
                "EJ1_JOB428_GROUPED_JOB_SP_CL_COMPOSITION",
                false},
        RipCase{"RipThenPrintLayeredSpecialColour",
                Command::RipThenPrint,
                "060101",
                composed(false),
                {},
                "startSpecialGenerateRIP_Print",
                nullptr,
                true},
        RipCase{"RipThenPrintCopies",
                Command::RipThenPrint,
                "010201",
                edit([](auto &e) { e.setDuplicateCount(3); }),
                {},
                "startColorPagesRIP_Print",
                nullptr,
                true},
        RipCase{"RipThenPrintMissingColourAdjust",
                Command::RipThenPrint,
                "010201",
                edit([](auto &e) { e.setColorAdjustFile(QStringLiteral("Gone")); }),
                {},
                nullptr,
                "EJ2_JOB410_NO_ADJ_COLOR",
                false},
        // RIP and print in one pass.
        RipCase{"OnePassPlain",
                Command::RipAndPrint,
                "010201",
                {},
                {},
                "startColorRIPnPrint",
                nullptr,
                true},
        RipCase{"OnePassPagesWithoutNesting",
                Command::RipAndPrint,
                "010201",
                [](jobstore::JobDir &j, jobstore::LayoutDir &) { setPages(j, 2); },
                {},
                "startColorRIPnPrint",
                nullptr,
                true},
        RipCase{"OnePassAutoWhiteOfPagesRefused",
                Command::RipAndPrint,
                "010201",
                [](jobstore::JobDir &j, jobstore::LayoutDir &) {
                    // Uses 2 where the RIP-only rows use 1, so the page limit is seen to hold for
                    // both values and for both commands.
                    j.getEditParam()->setAutoWhiteComposition(2);
                    setPages(j, 2);
                },
                {},
                nullptr,
                "EJ1_JOB427_PAGES_JOB_SP_CL_COMPOSITION",
                false},
        RipCase{"OnePassNestedPagesRefused",
                Command::RipAndPrint,
                "010201",
                [](jobstore::JobDir &j, jobstore::LayoutDir &) {
                    setPages(j, 2);
                    // Nesting is the reason for the refusal, not the page count: the same two
                    // pages without it start in OnePassPagesWithoutNesting.
                    j.getEditParam()->setPageNest(true);
                },
                {},
                nullptr,
                "IJ0_JOB303_RIPnPRN_PAGE_NEST",
                false},
        RipCase{"OnePassPaneledRefused",
                Command::RipAndPrint,
                "010201",
                edit([](auto &e) { e.setPanelType(1); }),
                {},
                nullptr,
                "IJ0_JOB301_RIPnPRN_PANEL",
                false},
        RipCase{"OnePassFreeTilesRefused",
                Command::RipAndPrint,
                "010201",
                edit(
                    [](auto &e) {
                        e.setTiling(true);
                        // Free placement is what one pass cannot do; OnePassTiled sets tiling
                        // alone and starts.
                        e.setTileFreeLocation(true);
                    }),
                {},
                nullptr,
                "IJ0_JOB302_RIPnPRN_TILE_ANY",
                false},
        RipCase{"OnePassTiled",
                Command::RipAndPrint,
                "010201",
                edit([](auto &e) { e.setTiling(true); }),
                {},
                "startTileRIPnPrint",
                nullptr,
                false},
        RipCase{"OnePassLayeredSpecialColour",
                Command::RipAndPrint,
                "060101",
                [](jobstore::JobDir &j, jobstore::LayoutDir &l) {
                    composed(false)(j, l);
                    // Has to follow composed, which chose set 1. That set holds clear ink, and
                    // composed(false) leaves clear uncomposed, a mix the next row shows being
                    // refused in one pass.
                    l.getPrintParam()->setSpecialColorset(0);
                },
                {},
                "startSpecialGenerateRIPnPrint",
                nullptr,
                true},
        RipCase{"OnePassClearInkNobodyComposesRefused",
                Command::RipAndPrint,
                "010501",
                [](jobstore::JobDir &, jobstore::LayoutDir &l) {
                    // Set 1 brings in the clear ink 136 while the edit settings stay as they were,
                    // so nothing composes it.
                    l.getPrintParam()->setSpecialColorset(1);
                },
                {},
                nullptr,
                "IJ0_JOB305_RIPnPRN_CLEAR_LIQUID",
                false}),
    [](const auto &info) { return std::string(info.param.name); });

// Covers selections of several rows and the printer-command list. It is a class of its own because
// GoogleTest does not let one test suite mix TEST_F and TEST_P.
class RipSelectionTest : public CommandFixture {};

// These commands start a layout, not a job, so two selected jobs that share a layout must lead to
// one start each time.
TEST_F(RipSelectionTest, TwoJobsOfOneLayoutPrintItOnce)
{
    makeGroup(CL, QStringLiteral("L"), {key(1), key(2)}, foundation::JobStatLiteral::IDX_GRP_NONE);
    shelltest::StoredJob stored;
    // Both jobs name the group's layout, so makeJob edits and saves the same layout document
    // twice, with the same values.
    stored.sLayout = QStringLiteral("L");
    makeJob(key(1), stored);
    makeJob(key(2), stored);
    showList({0, 1});

    CmdJobPrn().exec(std::nullopt);
    // Can run on the same selection because the recorder only notes a start and leaves the stored
    // jobs as they were.
    CmdJobRIP_Prn().exec(std::nullopt);

    // One line per command, in the order they ran, naming the layout L instead of a job key. A
    // start per job would give four lines.
    EXPECT_EQ(joined(i_oStarter.i_sLine_l), joined(QStringList({"startAnywherePrintOnly - L 1",
                                                                "startAnywhereRIP_Print - L 1"})));
}

// One bad layout must not hold back the rest of the selection: the first job is refused with a
// warning and the second still starts.
TEST_F(RipSelectionTest, ALayoutWhoseJobsFailIsSkippedAndTheOthersStart)
{
    // The empty braces stand for a default stored job, needed to reach the change parameter behind
    // it. "Gone" names a colour adjust file that does not exist.
    makeJob(key(1), {}, edit([](auto &e) { e.setColorAdjustFile(QStringLiteral("Gone")); }));
    makeJob(key(2));
    showList({0, 1});

    CmdJobRIP_Prn().exec(std::nullopt);

    EXPECT_EQ(joined(i_oStarter.i_sLine_l),
              joined(QStringList({QStringLiteral("startAnywhereRIP_Print - %1 1").arg(key(2))})));
    // Stricter than the table, which matches just the message: here the arguments count too, first
    // the missing adjust file, then the job's input name.
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("warn "))),
              joined({QStringLiteral("warn ") +
                      text("EJ2_JOB410_NO_ADJ_COLOR",
                           {QStringLiteral("Gone"), QStringLiteral("Input.ps")})}));
}

// Tells apart two kinds of refusal in one pass: a grouped layout is passed over with advice and
// the run continues, while a job with nested pages ends it.
TEST_F(RipSelectionTest, OnePassGoesOnAfterAGroupButEndsAtNestedPages)
{
    makeGroup(CL, QStringLiteral("L"), {key(1), key(2)}, foundation::JobStatLiteral::IDX_GRP_NONE);
    shelltest::StoredJob grouped;
    grouped.sLayout = QStringLiteral("L");
    makeJob(key(1), grouped);
    makeJob(key(2), grouped);
    makeJob(key(3));
    makeJob(key(4), {}, [](jobstore::JobDir &j, jobstore::LayoutDir &) {
        setPages(j, 3);
        // Nesting together with several pages makes this the job that ends the run.
        j.getEditParam()->setPageNest(true);
    });
    // An ordinary job that would start by itself; its absence from the expected starts shows that
    // the run ended earlier.
    makeJob(key(5));
    showList({0, 2, 3, 4});

    CmdJobRIPnPrn().exec(std::nullopt);

    // Only key(3) starts. QString::arg replaces both %1 marks with the key, since a job without a
    // group has a layout of the same name.
    EXPECT_EQ(joined(i_oStarter.i_sLine_l),
              joined(QStringList({QStringLiteral("startColorRIPnPrint %1 %1 1").arg(key(3))})));
    // The order matters: the group's advice comes first, then the advice on nested pages that ends
    // the run.
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("advice "))),
              joined({QStringLiteral("advice ") + text("IJ0_JOB300_RIPnPRN_GRP"),
                      QStringLiteral("advice ") + text("IJ0_JOB303_RIPnPRN_PAGE_NEST")}));
}

// Builds its job by hand because makeJob works on the colour list and sets up a layout, which this
// kind of start does not take.
TEST_F(RipSelectionTest, PrinterCommandFilesPrintWithTheirCopies)
{
    // A printer-command file of the Vq list.
    jobstore::JobDir job(VQ, makeJobFolder(VQ, key(1)));
    job.setPrinterNo(1);
    job.setInputFilePath(job.getThisDir() + QStringLiteral("/Cmd.prn"));
    // Creates the very file named as input above, so the job points to something that exists.
    writeFile(job.getThisDir() + QStringLiteral("/Cmd.prn"));
    ASSERT_TRUE(job.savePropDir());
    job.createVqxInfo();
    // The document must be saved as well as created, before showList builds the list from the
    // stored jobs.
    ASSERT_TRUE(job.saveVqxInfo());
    // Passes the method explicitly, as the default would show the colour list.
    showList({0}, VQ);
    // Makes sure the job is listed before the command runs; with an empty list row 0 would select
    // nothing, and the missing start would hide the real cause.
    ASSERT_EQ(i_pTabler->getActiveTableModel()->rowCount(), 1);

    CmdJobPrn().exec(std::nullopt);

    // The reverse of a layout print: the job is named, "-" takes the layout's place, and the count
    // is 1.
    EXPECT_EQ(joined(i_oStarter.i_sLine_l),
              joined(QStringList({QStringLiteral("startVqxPrint %1 - 1").arg(key(1))})));
}

} // namespace
} // namespace kelp::shell::commandtest
