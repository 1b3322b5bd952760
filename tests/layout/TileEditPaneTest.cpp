// The tile edit pane: its report table against recording sub-panels and recording tile
// corrections, the values its own panels store, the whole chain with the real corrections, the
// roll pane's media advice, and pictures of the roll and flatbed panes for a look.
#include "LayoutTestSupport.h"
#include "LayoutTileSupport.h"

#include "layout/ui/AbTileEditPanel.h"
#include "layout/ui/TileCommandPanels.h"
#include "layout/ui/TileDivIndividualPanel.h"
#include "layout/ui/TileDividePanel.h"
#include "layout/ui/TileEditActions.h"
#include "layout/ui/TileInfoPanels.h"
#include "layout/ui/TileWorkPanel.h"

#include "gui/ObservableAction.h"
#include "gui/ActionMapper.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaF.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>

#include <gtest/gtest.h>

#include <type_traits>

namespace kelp::layout {
namespace {

using namespace layouttest;

using Trace = std::shared_ptr<QStringList>;

// Column and row as "3,1"; a dash stands for no tile, which is how a dropped selection appears in
// the traces.
QString tileText(const std::optional<QPoint> &tile)
{
    return tile ? QStringLiteral("%1,%2").arg(tile->x()).arg(tile->y()) : QStringLiteral("-");
}

// A sub-panel that writes the pane's commands into the trace under its short name.
class RecordingPart final : public TileEditPart {
public:
    // The trace is shared with the other parts and with the recording corrections, so one list
    // holds the order of calls across all of them.
    RecordingPart(QString code, Trace trace) : i_sCode(std::move(code)), i_oTrace(std::move(trace))
    {
    }
    QWidget *widget() const override { return i_pWidget.get(); }
    void forceDisp() override { log(QStringLiteral("disp")); }
    void forceCrctInterval() override { log(QStringLiteral("crctInterval")); }
    void forceCrctOverlap() override { log(QStringLiteral("crctOverlap")); }
    void forceSetScanDivIndex(int i) override { log(QStringLiteral("scanIndex %1").arg(i)); }
    void forceSetFeedDivIndex(int i) override { log(QStringLiteral("feedIndex %1").arg(i)); }
    void forceSetSelectedTile(const std::optional<QPoint> &tile) override
    {
        log(QStringLiteral("select ") + tileText(tile));
    }
    void forceSetRotate(int degrees) override { log(QStringLiteral("rotate %1").arg(degrees)); }
    void forceSetScanCentering(bool flag) override
    {
        // A flag is written as 1 or 0, so the expected texts read "centering_0" and not
        // "centering_false".
        log(QStringLiteral("centering %1").arg(flag));
    }
    void forceSetFreeLocation(bool flag) override { log(QStringLiteral("free %1").arg(flag)); }

private:
    // Gives entries such as "SI.disp" or "TP.scanIndex 1". The expected patterns write the blank
    // as an underscore, because blanks separate their entries.
    void log(const QString &what) { i_oTrace->append(i_sCode + QLatin1Char('.') + what); }
    QString i_sCode;
    Trace i_oTrace;
    // The pane lays the widget out; the part goes before the pane's own children.
    std::unique_ptr<QWidget> i_pWidget = std::make_unique<QWidget>();
};

// The reports of the division and work panels, by name.
class PanelReportRecorder final : public IfTileMediator {
public:
    // Holds the recorded reports in order, an index appended after a blank. Reports with an empty
    // body below leave no trace, so a list that matches says nothing about those.
    QStringList oCall_l;
    void reportPressPrintOrderClear() override {}
    void reportPressInit() override { oCall_l << QStringLiteral("Init"); }
    void reportPressDivideAppllied() override { oCall_l << QStringLiteral("DivideApplied"); }
    void reportCrctSelection() override {}
    void reportCrctScanPosition() override {}
    void reportCrctFeedPosition() override {}
    void reportChangeWorkSize() override { oCall_l << QStringLiteral("WorkSize"); }
    void reportChangeWorkOffset() override { oCall_l << QStringLiteral("WorkOffset"); }
    void reportChangeTileRotate() override {}
    void reportChangeTilePrevWorkSize() override {}
    void reportChangeTilePrevWorkOffset() override {}
    void reportChangeTilePrevScanDivIndex(int) override {}
    void reportChangeTilePrevPrintTileNo() override {}
    void reportChangeTilePrevFeedDivIndex(int) override {}
    void reportChangeTilePrevDivInterval() override {}
    void reportChangeTileMove() override {}
    void reportChangeScanDivInterval() override { oCall_l << QStringLiteral("ScanDivInterval"); }
    void reportChangeScanDivIndex(int i) override
    {
        oCall_l << QStringLiteral("ScanDivIndex %1").arg(i);
    }
    void reportChangePrintParting() override {}
    void reportChangePrintOrder() override {}
    void reportChangePrintNumber() override {}
    void reportChangePrintCutline() override {}
    void reportChangeOverlapLength() override {}
    void reportChangeOverlap() override {}
    void reportChangeFeedDivInterval() override { oCall_l << QStringLiteral("FeedDivInterval"); }
    void reportChangeFeedDivIndex(int i) override
    {
        oCall_l << QStringLiteral("FeedDivIndex %1").arg(i);
    }
    void reportChangeEdge() override {}
    void reportChangeCorner() override {}
    void reportCancelTile() override { oCall_l << QStringLiteral("Cancel"); }
};

// Writes down which correction was asked for and changes nothing in the job. The traces therefore
// show the order the pane chooses, and the job keeps the values the test gave it.
class RecordingCorrections final : public TileCorrections {
public:
    explicit RecordingCorrections(Trace trace) : i_oTrace(std::move(trace)) {}
    // The answer crctWorkSize gives. Set to true, it lets a test see what the pane does when the
    // work area had to be corrected.
    bool bWorkChanged = false;
    // This and setTarget leave no entry, so the traces hold correction calls without the binding
    // around them.
    void setTileSizeLimit(double) override {}
    void setTarget(const jobmodel::XmlPrint *, const jobmodel::AbXmlArea *,
                   std::shared_ptr<EditJobStructure>, const editor::TilePlaceParam &) override
    {
    }
    void initDivIntvl() override { log("initDivIntvl"); }
    bool crctWorkSize() override
    {
        log("crctWorkSize");
        return bWorkChanged;
    }
    void crctScanPosition() override { log("crctScanPosition"); }
    void crctFeedPosition() override { log("crctFeedPosition"); }
    void crctScanDivInterval() override { log("crctScanDivInterval"); }
    void crctFeedDivInterval() override { log("crctFeedDivInterval"); }
    void crctSelection() override { log("crctSelection"); }
    void createTileRotates() override { log("createTileRotates"); }
    void updateTileRotates() override { log("updateTileRotates"); }
    void processEvenReverse() override { log("processEvenReverse"); }
    void createPositionTile() override { log("createPositionTile"); }
    void addPositionTile() override { log("addPositionTile"); }
    void clearPositionTile() override { log("clearPositionTile"); }

private:
    // Unlike a part's entry this one has no short name and dot in front, which tells
    // "crctSelection" from "ED.crctInterval" in a joined trace.
    void log(const char *what) { i_oTrace->append(QString::fromLatin1(what)); }
    Trace i_oTrace;
};

// Stands in for the pane's owner and keeps advice texts and edit mode changes for the tests to
// count.
class RecordingRoot final : public IfTileEditRoot {
public:
    QStringList oAdvice_l;
    int iEditModeChanged = 0;
    void showAdvice(const QString &text) override { oAdvice_l << text; }
    void reportEditModeChanged() override { ++iEditModeChanged; }
};

const QMap<QString, QString> &partCodes()
{
    // Built once and shared by the tests. A key that is not listed here is used as its own short
    // name by the seams, so a new part shows up in the traces under its full key.
    static const QMap<QString, QString> codes{
        {QString::fromLatin1(AbTileEditPanel::PNL_SIZE_INFO), QStringLiteral("SI")},
        {QString::fromLatin1(AbTileEditPanel::PNL_INIT), QStringLiteral("IN")},
        {QString::fromLatin1(AbTileEditPanel::PNL_CANCEL), QStringLiteral("CN")},
        {QString::fromLatin1(AbTileEditPanel::PNL_WORK), QStringLiteral("WK")},
        {QString::fromLatin1(AbTileEditPanel::PNL_INTERVALS), QStringLiteral("ED")},
        {QString::fromLatin1(AbTileEditPanel::PNL_INDIVIDUAL), QStringLiteral("ID")},
        {QString::fromLatin1(AbTileEditPanel::PNL_OVER), QStringLiteral("OV")},
        {QString::fromLatin1(AbTileEditPanel::PNL_CORNER), QStringLiteral("CO")},
        {QString::fromLatin1(AbTileEditPanel::PNL_OPTION), QStringLiteral("OP")},
        {QString::fromLatin1(AbTileEditPanel::PNL_EDGE), QStringLiteral("EG")},
        {QString::fromLatin1(AbTileEditPanel::PNL_PRINT), QStringLiteral("PR")},
        {QString::fromLatin1(AbTileEditPanel::PNL_TILE_PREV), QStringLiteral("TP")},
        {QString::fromLatin1(AbTileEditPanel::PNL_PLACE), QStringLiteral("PL")},
        {QString::fromLatin1(AbTileEditPanel::PNL_TILE_ROTATE), QStringLiteral("RO")},
        {QString::fromLatin1(AbTileEditPanel::PNL_TILE_MOVE), QStringLiteral("MV")},
        {QString::fromLatin1(AbTileEditPanel::PNL_LAY_PREV), QStringLiteral("LP")},
        {QString::fromLatin1(AbTileEditPanel::PNL_MEDIA_INFO), QStringLiteral("MI")},
        {QString::fromLatin1(AbTileEditPanel::PNL_AREA_INFO), QStringLiteral("AI")}};
    return codes;
}

// "clear" stands for the selection dropped in the rotate, move and layout previews; after "|"
// each short name stands for that part's redraw.
QStringList expand(const QString &pattern)
{
    // Example: "clear | SI LP" becomes RO.select -, MV.select -, LP.select -, SI.disp, LP.disp. An
    // empty pattern gives an empty list, which means that the report may cause no call.
    QStringList out;
    bool redraws = false;
    for (const QString &token : pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("|"))
            redraws = true;
        else if (redraws)
            out << token + QStringLiteral(".disp");
        else if (token == QLatin1String("clear"))
            out << QStringLiteral("RO.select -") << QStringLiteral("MV.select -")
                << QStringLiteral("LP.select -");
        else
            out << QString(token).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    return out;
}

// One string per trace, so a failed comparison prints both orders in full and next to each other.
std::string joined(const QStringList &calls)
{
    return calls.join(QLatin1Char('/')).toStdString();
}

std::string joinedPattern(const QString &pattern)
{
    return joined(expand(pattern));
}

class TileEditPaneFixture : public LayoutFixture {
protected:
    TileEditPaneFixture() { i_pEnv->setLengthUnit(0); }

    // A 1000 x 600 mm job cut 3 x 2, every tile printed and placed, rotations all 0.
    std::shared_ptr<EditJobStructure> gridJob()
    {
        auto job = makeJob(QStringLiteral("tiled"), 1000.0, 600.0, [](XmlEdit &e) {
            divideTiles(e, 1000.0, 600.0, 3, 2);
            // Outer entries are columns, inner ones rows: three lists of two zeros, matching the 3
            // x 2 cut.
            jobmodel::EditInts2 rotates(QList<jobmodel::EditInts>(3, QList<std::optional<int>>(2, 0)));
            e.setTileRotates(rotates);
        });
        // The old placements go first, so that the job ends with the six tiles of the grid and
        // nothing from before the cut.
        job->getPositionJob()->clearTile();
        // The print tile list is read after the division has filled it; the placement follows that
        // list.
        placeTiles(*job->getPositionJob(), job->getEditParam()->getTilePrintTile().value(), 1000.0,
                   600.0, 3, 2, 10.0, PtDouble(0.0, 0.0));
        return job;
    }

    // Factories that swap the pane's sub-panels and corrections for recording ones. They capture
    // the fixture, so a pane made with them must not outlive it.
    TileEditSeams recordingSeams()
    {
        TileEditSeams seams;
        seams.oMakePart = [this](const QString &, AbTileEditPanel &, const QString &key) {
            // The part's key decides its short name, so traces stay readable whatever class the
            // pane would have built.
            return std::make_unique<RecordingPart>(partCodes().value(key, key), i_oTrace);
        };
        seams.oMakeCorrections = [this] {
            auto corrections = std::make_unique<RecordingCorrections>(i_oTrace);
            // The pane owns the corrections; this keeps a plain pointer so that a test can set the
            // answer. It is good while that pane lives, and a further pane overwrites it.
            i_pCorrections = corrections.get();
            return corrections;
        };
        return seams;
    }

    static void settle()
    {
        // Handling one event can post others, such as layout requests after a show, so a single
        // pass may leave some waiting.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    Trace i_oTrace = std::make_shared<QStringList>();
    RecordingCorrections *i_pCorrections = nullptr;
    RecordingRoot i_oRoot;
};

// Report table ------------------------------------------------------------------------------

struct ReportCase {
    // One row of the table. The setup brings the pane and job into a state, the report is what is
    // tested, and the expected text is in the notation of expand.
    const char *pName;
    std::function<void(AbTileEditPanel &, XmlEdit &)> oSetup;
    std::function<void(VrTileEditPanel &)> oReport;
    const char *pExpected;
};

// The whole trace is compared, so an extra, a lost or a swapped call fails the row. The order
// counts because later corrections build on earlier ones and the redraws must show their final
// result.
TEST_F(TileEditPaneFixture, EveryReportCorrectsAndRedrawsInItsOrder)
{
    using P = VrTileEditPanel;
    const auto none = [](AbTileEditPanel &, XmlEdit &) {};
    const auto selectTile = [](AbTileEditPanel &pane, XmlEdit &) {
        // Selecting makes calls of its own. They do not appear in the expected texts, since the
        // trace is cleared between setup and report.
        pane.reportChangePrevSelected(QPoint(1, 1));
    };
    const std::vector<ReportCase> cases{
        {"print order clear", none, [](P &p) { p.reportPressPrintOrderClear(); },
         "clearPositionTile clear | SI TP RO MV LP"},
        {"init", none, [](P &p) { p.reportPressInit(); },
         "LP.free_0 clearPositionTile clear | MI SI TP CN IN OP WK RO MV EG PL ED ID OV CO PR LP"},
        {"divide applied", none, [](P &p) { p.reportPressDivideAppllied(); },
         "clear ED.crctInterval OV.crctOverlap initDivIntvl crctScanPosition crctFeedPosition "
         "crctSelection createTileRotates createPositionTile | SI ED ID TP RO MV LP"},
        {"crct selection", none, [](P &p) { p.reportCrctSelection(); }, "crctSelection"},
        {"crct scan position", none, [](P &p) { p.reportCrctScanPosition(); }, "crctScanPosition"},
        {"crct feed position", none, [](P &p) { p.reportCrctFeedPosition(); }, "crctFeedPosition"},
        {"work size", none, [](P &p) { p.reportChangeWorkSize(); },
         "clear ED.crctInterval OV.crctOverlap crctScanPosition crctFeedPosition crctSelection "
         "updateTileRotates createPositionTile | SI ID TP RO MV LP"},
        {"work size past the last column",
         [](AbTileEditPanel &pane, XmlEdit &e) {
             // Column index 2 no longer exists once the division is cut to 1, so both step panels
             // go back to 0. Row index 1 is still valid with two rows, hence no feedIndex in the
             // expected calls.
             pane.reportChangeScanDivIndex(2);
             pane.reportChangeFeedDivIndex(1);
             e.setTileScanDivision(1);
         },
         [](P &p) { p.reportChangeWorkSize(); },
         "clear ED.crctInterval OV.crctOverlap crctScanPosition crctFeedPosition crctSelection "
         "updateTileRotates createPositionTile ID.scanIndex_0 TP.scanIndex_0 | SI ID TP RO MV LP"},
        {"work offset", none, [](P &p) { p.reportChangeWorkOffset(); }, "| TP LP"},
        {"tile rotate", none, [](P &p) { p.reportChangeTileRotate(); }, "| SI LP"},
        {"preview work size", none, [](P &p) { p.reportChangeTilePrevWorkSize(); },
         "clear crctSelection updateTileRotates createPositionTile | SI WK ID RO MV LP"},
        {"preview work offset", none, [](P &p) { p.reportChangeTilePrevWorkOffset(); }, "| WK LP"},
        {"preview column", none, [](P &p) { p.reportChangeTilePrevScanDivIndex(2); },
         "ID.scanIndex_2"},
        {"preview print tile", none, [](P &p) { p.reportChangeTilePrevPrintTileNo(); },
         "addPositionTile | SI LP"},
        {"preview row", none, [](P &p) { p.reportChangeTilePrevFeedDivIndex(1); },
         "ID.feedIndex_1"},
        {"preview division line", none, [](P &p) { p.reportChangeTilePrevDivInterval(); },
         "clear createTileRotates createPositionTile | SI ID RO MV LP"},
        {"tile move", none, [](P &p) { p.reportChangeTileMove(); }, "| SI LP"},
        {"column width", none, [](P &p) { p.reportChangeScanDivInterval(); },
         "clear ED.crctInterval OV.crctOverlap crctScanDivInterval crctSelection updateTileRotates "
         "createPositionTile | SI ID TP RO MV LP"},
        {"column step", none, [](P &p) { p.reportChangeScanDivIndex(1); }, "TP.scanIndex_1"},
        {"parting", none, [](P &p) { p.reportChangePrintParting(); }, "| LP"},
        {"print order", none, [](P &p) { p.reportChangePrintOrder(); },
         "crctSelection createPositionTile clear | SI TP RO MV LP"},
        {"print order specified",
         [](AbTileEditPanel &, XmlEdit &e) { e.setTilePrintOrder(XmlEdit::IDX_TILE_PRINT_SPECIFY); },
         [](P &p) { p.reportChangePrintOrder(); }, "crctSelection clear | SI TP RO MV LP"},
        {"tile number", none, [](P &p) { p.reportChangePrintNumber(); }, "createPositionTile | SI LP"},
        {"cut line", none, [](P &p) { p.reportChangePrintCutline(); }, "createPositionTile | SI LP"},
        {"overlap length", none, [](P &p) { p.reportChangeOverlapLength(); },
         "clear ED.crctInterval crctScanPosition crctFeedPosition crctSelection updateTileRotates "
         "createPositionTile | SI ID CO OP TP RO MV LP"},
        {"overlap side", none, [](P &p) { p.reportChangeOverlap(); },
         "clear ED.crctInterval OV.crctOverlap crctScanPosition crctFeedPosition crctSelection "
         "updateTileRotates createPositionTile | SI ID CO OP TP RO MV LP"},
        {"row height", none, [](P &p) { p.reportChangeFeedDivInterval(); },
         "clear crctFeedDivInterval crctSelection updateTileRotates createPositionTile "
         "| SI ID TP RO MV LP"},
        {"row step", none, [](P &p) { p.reportChangeFeedDivIndex(1); }, "TP.feedIndex_1"},
        {"edge", none, [](P &p) { p.reportChangeEdge(); }, ""},
        {"corner", none, [](P &p) { p.reportChangeCorner(); }, "createPositionTile | SI LP"},
        {"corner with free tiles",
         [](AbTileEditPanel &, XmlEdit &e) { e.setTileFreeLocation(true); },
         [](P &p) { p.reportChangeCorner(); }, "| SI LP"},
        {"corner keeps the selected tile bound to its new placement", selectTile,
         [](P &p) { p.reportChangeCorner(); },
         "createPositionTile MV.select_1,1 LP.select_1,1 | SI LP"},
        {"corner drops a selected tile that is no longer placed",
         [](AbTileEditPanel &pane, XmlEdit &) {
             pane.reportChangePrevSelected(QPoint(1, 1));
             // The tile is still selected but has lost its placement. A correction that creates
             // placements anew must then drop the selection and not bind it to a missing one.
             pane.getEditJob()->getPositionJob()->removeTile(QPoint(1, 1));
         },
         [](P &p) { p.reportChangeCorner(); }, "createPositionTile clear | SI LP"},
        {"end of motion", none, [](P &p) { p.reportEndPrevMotion(); }, "| LP"},
        {"preview selection", none, [](P &p) { p.reportChangePrevSelected(QPoint(2, 1)); },
         "RO.select_2,1 MV.select_2,1 LP.select_2,1 | RO MV LP"},
        {"preview move", none, [](P &p) { p.reportChangePrevMove(); }, "| SI MV"},
        {"rotation action on the selected tile", selectTile,
         [](P &p) { p.reportChangeActionRotate(90); }, "RO.rotate_90 | RO"},
        {"rotation action without a selected tile", none,
         [](P &p) { p.reportChangeActionRotate(90); }, ""},
        {"rotation action on a tile the rotations do not cover",
         [](AbTileEditPanel &pane, XmlEdit &e) {
             // Tile 3,2 is selected while the rotations shrink to a single entry for 1,1. There is
             // no value to change, so the action has to do nothing at all.
             pane.reportChangePrevSelected(QPoint(3, 2));
             e.setTileRotates(
                 jobmodel::EditInts2(QList<jobmodel::EditInts>(1, QList<std::optional<int>>(1, 0))));
         },
         [](P &p) { p.reportChangeActionRotate(90); }, ""},
        {"rearrange", none, [](P &p) { p.reportPressRearrange(); },
         "clear createPositionTile | SI MV LP"},
        {"free location", none, [](P &p) { p.reportChangeFreeLocation(); },
         "clear createPositionTile LP.free_0 | SI RO MV LP"},
        {"even reverse", none, [](P &p) { p.reportChangeEvenReverse(); },
         "processEvenReverse | SI RO LP"},
        {"centring", none, [](P &p) { p.reportChangeCenter(); }, "MV.centering_0 | MV LP"},
    };
    for (const ReportCase &c : cases) {
        SCOPED_TRACE(c.pName);
        // Job and pane are made anew per row, because reports and setups change both and a later
        // row would start from a leftover state.
        auto job = gridJob();
        VrTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"), nullptr, recordingSeams());
        pane.forceSetTarget(&i_oPrint, &i_oArea, job);
        // The layout preview is redrawn while its tab shows; on the first tab the LP entries would
        // be missing from the expected redraws.
        pane.getTabPane()->setCurrentIndex(1);
        c.oSetup(pane, *job->getEditParam());
        // Binding, the change of tab and the setup have filled the trace, so it is emptied right
        // before the report.
        i_oTrace->clear();
        c.oReport(pane);
        EXPECT_EQ(joined(*i_oTrace), joined(expand(QString::fromLatin1(c.pExpected))));
    }
}

TEST_F(TileEditPaneFixture, LayoutPreviewRedrawsOnlyWhileItsTabShows)
{
    auto job = gridJob();
    FlTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"), nullptr, recordingSeams());
    pane.forceSetTarget(&i_oPrint, &i_oArea, job);
    i_oTrace->clear();
    // The same report redraws SI and LP in the table above. Here the first tab is in front, so LP
    // is left out and caught up when its tab is chosen.
    pane.reportChangeTileMove();
    EXPECT_EQ(joined(*i_oTrace), joinedPattern(QStringLiteral("| SI")));
    i_oTrace->clear();
    pane.getTabPane()->setCurrentIndex(1);
    EXPECT_EQ(joined(*i_oTrace), joinedPattern(QStringLiteral("| LP")));
}

TEST_F(TileEditPaneFixture, BindingFillsTheWorkAreaAndKeepsAGridWithoutPlacedTiles)
{
    // A 0 x 0 work area becomes the scaled job before any correction.
    auto fresh = makeJob(QStringLiteral("fresh"), 800.0, 500.0);
    VrTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"), nullptr, recordingSeams());
    // The pane has made its corrections in the constructor, so the pointer is set by now. A work
    // area reported as changed makes the binding run the full chain of corrections.
    i_pCorrections->bWorkChanged = true;
    i_oTrace->clear();
    pane.forceSetTarget(&i_oPrint, &i_oArea, fresh);
    EXPECT_EQ(fresh->getEditParam()->getTileWorkSize(), RectDouble(0.0, 0.0, 800.0, 500.0));
    // The centring flag is passed first, the corrections follow, and the step indexes return to 0
    // at the end. No redraw is among the calls: binding leaves that to forceDisp.
    EXPECT_EQ(joined(*i_oTrace), joinedPattern(QStringLiteral(
                             "MV.centering_0 crctWorkSize ED.crctInterval OV.crctOverlap crctScanPosition "
                             "crctFeedPosition crctSelection updateTileRotates createPositionTile "
                             "ID.scanIndex_0 ID.feedIndex_0 TP.scanIndex_0 TP.feedIndex_0 LP.free_0")));

    // A grid whose placed tiles are gone keeps its settings and is placed again.
    auto cleared = gridJob();
    // The division of 3 x 2 stays in the settings while the placed tiles are gone, so the two no
    // longer agree.
    cleared->getPositionJob()->clearTile();
    // With the work area unchanged, the placing seen below has to come from the missing tiles and
    // not from the chain after crctWorkSize.
    i_pCorrections->bWorkChanged = false;
    i_oTrace->clear();
    pane.forceSetTarget(&i_oPrint, &i_oArea, cleared);
    EXPECT_EQ(cleared->getEditParam()->getTileScanDivision(), 3);
    // Skips the first entry and compares the next three. The selection and the placements are made
    // again before the work area is checked.
    EXPECT_EQ(joined(i_oTrace->mid(1, 3)), joinedPattern(QStringLiteral("crctSelection createPositionTile crctWorkSize")));
}

TEST_F(TileEditPaneFixture, StoredTileValuesOutsideTheGridAreClampedOnBinding)
{
    auto job = makeJob(QStringLiteral("stored"), 500.0, 500.0, [](XmlEdit &e) {
        e.setTileWorkSize(RectDouble(0.0, 0.0, 500.0, 500.0));
        // 45 columns exceed the limit and come back as 30. Only two column widths are stored, and
        // binding brings both position lists to their fixed length.
        e.setTileScanDivision(45);
        e.setTileFeedDivision(2);
        e.setTileScanPositions(QList<std::optional<double>>{250.0, 250.0});
        // With two rows and at most 30 columns, 1,3 names a row and 31,1 a column outside the
        // grid. Both are dropped and 1,1 stays.
        e.setTilePrintTile(QList<QPoint>{QPoint(1, 1), QPoint(1, 3), QPoint(31, 1)});
    });
    VrTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"), nullptr, recordingSeams());
    pane.forceSetTarget(&i_oPrint, &i_oArea, job);
    const XmlEdit &e = *job->getEditParam();
    EXPECT_EQ(e.getTileScanDivision(), 30);
    EXPECT_EQ(e.getTileScanPositions()->size(), XmlEdit::MAX_TILE_DIV);
    EXPECT_EQ(e.getTileFeedPositions()->size(), XmlEdit::MAX_TILE_DIV);
    EXPECT_EQ(e.getTilePrintTile(), QList<QPoint>{QPoint(1, 1)});
}

// The real chain -----------------------------------------------------------------------------

class TileEditRealFixture : public TileEditPaneFixture {
protected:
    // Finds a sub-panel of the pane by its key. The panes here are built without recording seams,
    // so the real panel is there and is returned under its own type.
    template <class T> T *panel(AbTileEditPanel &pane, const char *key)
    {
        return pane.findChild<T *>(QString::fromLatin1(key));
    }
    // Sets the length on the spinner itself, without text or locale. It stands for a typed value,
    // as the panels are expected to store it and report it.
    static void type(gui::AbLengthSpinnerExPanel *spinner, double mm) { spinner->setLength(mm); }

    // Receives the reports of panels that are tested alone, without a pane around them.
    PanelReportRecorder i_oRecorder;
};

QList<double> sizesOf(const jobmodel::EditDoubles &positions, int count)
{
    QList<double> out;
    for (int i = 0; i < count; ++i)
        out << positions->at(i).value_or(-1.0);
    return out;
}

TEST_F(TileEditRealFixture, EqualSizeAppliedCutsTheJobAndPrintOrdersListTheTiles)
{
    // A print area 1200 wide with -1 as its length, which means an unlimited roll, so the 400 x
    // 300 tiles typed below are not cut back.
    setArea(1200.0, -1.0);
    auto job = makeJob(QStringLiteral("poster"), 1000.0, 600.0, [](XmlEdit &e) { e.setTiling(true); });
    VrTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"));
    pane.forceSetTarget(&i_oPrint, &i_oArea, job);
    pane.forceDisp();
    XmlEdit &e = *job->getEditParam();

    auto *work = panel<TileWorkPanel>(pane, AbTileEditPanel::PNL_WORK);
    // The maximum button makes the whole job the work area.
    work->getMaxButton()->click();
    EXPECT_EQ(e.getTileWorkSize(), RectDouble(0.0, 0.0, 1000.0, 600.0));
    auto *divide = panel<TileDividePanel>(pane, AbTileEditPanel::PNL_INTERVALS);
    type(divide->getScanSpinner(), 400.0);
    type(divide->getFeedSpinner(), 300.0);
    // Typing stores the tile size and leaves the division at none; the apply button is what cuts.
    EXPECT_EQ(e.getTileScanDivision().value_or(0), 0) << "a size alone cuts nothing";
    divide->getApplyButton()->click();
    ASSERT_EQ(e.getTileScanDivision(), 3);
    ASSERT_EQ(e.getTileFeedDivision(), 2);
    // 1000 / 400 needs a third column for the remaining 200, while 600 / 300 divides evenly into
    // two rows. That makes 3 x 2 = 6 placed tiles.
    EXPECT_EQ(sizesOf(e.getTileScanPositions(), 3), (QList<double>{400.0, 400.0, 200.0}));
    EXPECT_EQ(sizesOf(e.getTileFeedPositions(), 2), (QList<double>{300.0, 300.0}));
    EXPECT_EQ(job->getPositionJob()->queryTileCounts(), 6);

    // Points are column and row, counted from 1. Order 1 reverses the columns within a row, order
    // 2 reverses the rows, and order 3 does both.
    const struct {
        int iOrder;
        QList<QPoint> oTiles;
    } orders[] = {
        {0, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}},
        {1, {{3, 1}, {2, 1}, {1, 1}, {3, 2}, {2, 2}, {1, 2}}},
        {2, {{1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}}},
        {3, {{3, 2}, {2, 2}, {1, 2}, {3, 1}, {2, 1}, {1, 1}}},
    };
    for (const auto &order : orders) {
        e.setTilePrintOrder(order.iOrder);
        // The setter stores the order alone; the tile list is put in that order by the corrections
        // this report starts.
        pane.reportChangePrintOrder();
        EXPECT_EQ(e.getTilePrintTile(), order.oTiles) << "order " << order.iOrder;
    }

    // Cancel changes the tiling flag only.
    const auto divisions = std::make_pair(e.getTileScanDivision(), e.getTileFeedDivision());
    // Taken after the last order, so the comparison below covers the reordered list as well as the
    // division.
    const auto tiles = e.getTilePrintTile();
    panel<TileCancelPanel>(pane, AbTileEditPanel::PNL_CANCEL)->getButton()->click();
    EXPECT_FALSE(e.queryTiling());
    EXPECT_EQ(i_oRoot.iEditModeChanged, 1);
    EXPECT_EQ(std::make_pair(e.getTileScanDivision(), e.getTileFeedDivision()), divisions);
    EXPECT_EQ(e.getTilePrintTile(), tiles);

    // Init resets everything, keeps tiling on and leaves a 0 x 0 work area.
    panel<TileInitPanel>(pane, AbTileEditPanel::PNL_INIT)->getButton()->click();
    // Cancel has just switched tiling off, so a true value here shows that Init sets the flag and
    // does not merely leave it.
    EXPECT_TRUE(e.queryTiling());
    // The fallback is 1 wide, so a missing work area fails here and cannot pass for an empty one.
    EXPECT_EQ(e.getTileWorkSize().value_or(RectDouble(1, 1, 1, 1)).getWidth(), 0.0);
    EXPECT_EQ(e.getTileScanDivision().value_or(0), 0);
    EXPECT_EQ(job->getPositionJob()->queryTileCounts(), 0);
}

// Panel values -------------------------------------------------------------------------------

TEST_F(TileEditRealFixture, EqualSizeStoresZeroOrAtLeastTheMinimumWithinTheAreas)
{
    // A size under the minimum of 25.4 is read by its direction: 10 typed over 0 is a step up and
    // gives 25.4, over 50 it is a step down and gives 0. The upper limit is the smaller of work
    // area and print area, 800 in the third row and 300 in the fourth.
    const struct {
        const char *pName;
        double dArea;
        double dStored;
        double dTyped;
        double dScan;
    } cases[] = {
        {"below the minimum from 0", 1000.0, 0.0, 10.0, 25.4},
        {"below the minimum from 50", 1000.0, 50.0, 10.0, 0.0},
        {"larger than the work area", 1000.0, 0.0, 900.0, 800.0},
        {"larger than the print area", 300.0, 0.0, 500.0, 300.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pName);
        setArea(c.dArea, -1.0);
        auto job = makeJob(QStringLiteral("equal"), 800.0, 3000.0, [&c](XmlEdit &e) {
            e.setTiling(true);
            e.setTileScanInterval(c.dStored);
        });
        VrTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"));
        // The job has no work area yet, so binding gives it the size of the job, 800 x 3000. The
        // limits tested below come from that.
        pane.forceSetTarget(&i_oPrint, &i_oArea, job);
        pane.forceDisp();
        auto *divide = panel<TileDividePanel>(pane, AbTileEditPanel::PNL_INTERVALS);
        type(divide->getScanSpinner(), c.dTyped);
        // The fallback of -1 keeps a size that was not stored from matching the expected 0 of the
        // second row.
        EXPECT_DOUBLE_EQ(job->getEditParam()->getTileScanInterval().value_or(-1.0), c.dScan);
        // An unlimited roll leaves the feed size to the work area alone.
        type(divide->getFeedSpinner(), 2500.0);
        EXPECT_DOUBLE_EQ(job->getEditParam()->getTileFeedInterval().value_or(-1.0), 2500.0);
    }
}

TEST_F(TileEditRealFixture, TypedColumnWidthsKeepTheMinimumAndAddColumns)
{
    // The selected column is an index from 0, so 2 is the last of three and 29 the last of thirty.
    // Changing the last column adds another one behind it unless the division is already at 30.
    const struct {
        const char *pName;
        int iColumns;
        int iSelected;
        double dTyped;
        double dStored;
        int iColumnsAfter;
    } cases[] = {
        {"below the minimum", 3, 0, 10.0, 25.4, 3},
        {"last of fewer than 30 adds one", 3, 2, 100.0, 100.0, 4},
        {"last of 30 keeps the count", 30, 29, 30.0, 30.0, 30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pName);
        auto job = makeJob(QStringLiteral("columns"), 3000.0, 600.0, [&c](XmlEdit &e) {
            divideTiles(e, 3000.0, 600.0, c.iColumns, 1);
        });
        TileDivIndividualPanel individual(&i_oRecorder, QStringLiteral("pl___e422"));
        individual.forceSetTarget(job);
        individual.forceSetScanDivIndex(c.iSelected);
        individual.forceDisp();
        // Binding and index changes may report too; they are cleared so that the list below holds
        // the typed change alone.
        i_oRecorder.oCall_l.clear();
        type(individual.getScanSpinner(), c.dTyped);
        const XmlEdit &e = *job->getEditParam();
        EXPECT_DOUBLE_EQ(e.getTileScanPositions()->at(c.iSelected).value_or(-1.0), c.dStored);
        EXPECT_EQ(e.getTileScanDivision(), c.iColumnsAfter);
        // One report covers the stored width and the added column together.
        EXPECT_EQ(i_oRecorder.oCall_l, QStringList{QStringLiteral("ScanDivInterval")});
    }

    // Without a grid a typed width makes two columns over one row of the work height.
    auto bare = makeJob(QStringLiteral("bare"), 1000.0, 600.0, [](XmlEdit &e) {
        e.setTileWorkSize(RectDouble(0.0, 0.0, 1000.0, 600.0));
    });
    TileDivIndividualPanel individual(&i_oRecorder, QStringLiteral("pl___e422"));
    individual.forceSetTarget(bare);
    individual.forceDisp();
    i_oRecorder.oCall_l.clear();
    // There is no division to change, so the typed width creates one. Both directions are reported
    // because the single row is new as well.
    type(individual.getScanSpinner(), 300.0);
    const XmlEdit &e = *bare->getEditParam();
    EXPECT_EQ(e.getTileScanDivision(), 2);
    EXPECT_EQ(e.getTileFeedDivision(), 1);
    EXPECT_DOUBLE_EQ(e.getTileFeedPositions()->at(0).value_or(-1.0), 600.0);
    EXPECT_EQ(i_oRecorder.oCall_l,
              (QStringList{QStringLiteral("ScanDivInterval"), QStringLiteral("FeedDivInterval")}));
}

TEST_F(TileEditRealFixture, StepButtonsFollowTheGridAndEnterMovesTheFocusOn)
{
    auto job = makeJob(QStringLiteral("steps"), 900.0, 600.0, [](XmlEdit &e) {
        divideTiles(e, 900.0, 600.0, 3, 1);
    });
    QWidget window;
    // The window is the parent and deletes the panel, so the panel is made with new and not freed
    // here.
    auto *individual = new TileDivIndividualPanel(&i_oRecorder, QStringLiteral("pl___e422"), &window);
    individual->forceSetTarget(job);
    individual->forceDisp();
    // A button can take the focus in a window that is shown, which the last check needs.
    window.show();
    settle();
    using I = TileDivIndividualPanel;
    // The step starts at index 0 of three columns. Left raises the index and right lowers it, so
    // right is off at the start; with one row there is no step up.
    EXPECT_TRUE(individual->getButton(I::IDX_LEFT)->isEnabled());
    EXPECT_FALSE(individual->getButton(I::IDX_RIGHT)->isEnabled());
    EXPECT_FALSE(individual->getButton(I::IDX_TOP)->isEnabled()) << "one row";
    individual->getButton(I::IDX_LEFT)->click();
    individual->getButton(I::IDX_LEFT)->click();
    EXPECT_EQ(i_oRecorder.oCall_l,
              (QStringList{QStringLiteral("ScanDivIndex 1"), QStringLiteral("ScanDivIndex 2")}));
    // Index 2 is the last of three columns, so there is no further step left.
    EXPECT_FALSE(individual->getButton(I::IDX_LEFT)->isEnabled());
    // Enter after the step to the last column hands the focus to the opposite button.
    individual->processEnter(true);
    EXPECT_EQ(QApplication::focusWidget(), individual->getButton(I::IDX_RIGHT));
}

TEST_F(TileEditRealFixture, WorkAreaStaysInsideTheJob)
{
    // Work areas are x, y, width and height. With x at 100 the width may reach 1000 - 100 = 900,
    // and with a width of 800 x may reach 200. A negative width becomes 0. The offset of 50 fits,
    // as 50 + 500 is within 600.
    const struct {
        const char *pName;
        TileWorkPanel::Member eMember;
        double dTyped;
        RectDouble oWork;
        const char *pReport;
    } cases[] = {
        {"width beyond the job less x", TileWorkPanel::WIDTH, 950.0, {100.0, 0.0, 900.0, 500.0}, "WorkSize"},
        {"negative width", TileWorkPanel::WIDTH, -5.0, {100.0, 0.0, 0.0, 500.0}, "WorkSize"},
        {"x beyond the job less width", TileWorkPanel::X, 400.0, {200.0, 0.0, 800.0, 500.0}, "WorkOffset"},
        {"feed offset", TileWorkPanel::Y, 50.0, {100.0, 50.0, 800.0, 500.0}, "WorkOffset"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pName);
        auto job = makeJob(QStringLiteral("work"), 1000.0, 600.0, [](XmlEdit &e) {
            e.setTileWorkSize(RectDouble(100.0, 0.0, 800.0, 500.0));
        });
        TileWorkPanel work(&i_oRecorder, QStringLiteral("pl___c826"));
        work.forceSetTarget(job);
        work.forceDisp();
        // Drops what binding and drawing may have reported, so the typed value has to account for
        // the one report expected.
        i_oRecorder.oCall_l.clear();
        type(work.getSpinner(c.eMember), c.dTyped);
        EXPECT_EQ(job->getEditParam()->getTileWorkSize(), c.oWork);
        // A value that was cut back is still reported. Width counts as size; x and y count as
        // offset.
        EXPECT_EQ(i_oRecorder.oCall_l, QStringList{QString::fromLatin1(c.pReport)});
    }
    // The maximum on a work area that already is the whole job reports nothing.
    auto whole = makeJob(QStringLiteral("whole"), 1000.0, 600.0, [](XmlEdit &e) {
        e.setTileWorkSize(RectDouble(0.0, 0.0, 1000.0, 600.0));
    });
    TileWorkPanel work(&i_oRecorder, QStringLiteral("pl___c826"));
    work.forceSetTarget(whole);
    work.forceDisp();
    i_oRecorder.oCall_l.clear();
    // A report would drop the selection and place the tiles anew in the pane, so a click that
    // changes nothing has to stay silent.
    work.getMaxButton()->click();
    EXPECT_TRUE(i_oRecorder.oCall_l.isEmpty());
}

// Media advice -------------------------------------------------------------------------------

class AdvisedRollPane final : public VrTileEditPanel {
public:
    // Takes the two answers the advice depends on as arguments, so the test needs neither a
    // printer nor media.
    AdvisedRollPane(IfTileEditRoot *root, double width, bool changed)
        : VrTileEditPanel(root, QStringLiteral("pl___t203")), i_dWidth(width), i_bChanged(changed)
    {
    }

protected:
    // The pane asks for the valid width and for a change of size through these hooks; a width of 0
    // means that none is valid.
    double _getValidScan() const override { return i_dWidth; }
    bool _isMediaSizeChanged() const override { return i_bChanged; }

private:
    double i_dWidth;
    bool i_bChanged;
};

TEST_F(TileEditPaneFixture, RollPaneAdvisesOnAChangedMediaSizeWithAValidWidth)
{
    // Both conditions are needed: the second row has a width but no change, the third a change but
    // no valid width.
    const struct {
        double dWidth;
        bool bChanged;
        bool bAdvice;
    } cases[] = {{1000.0, true, true}, {1000.0, false, false}, {0.0, true, false}};
    for (const auto &c : cases) {
        // A new root for each row, since its advice list would otherwise carry over and spoil the
        // count.
        RecordingRoot root;
        AdvisedRollPane pane(&root, c.dWidth, c.bChanged);
        pane.mediaStatusChanged();
        EXPECT_EQ(root.oAdvice_l.size(), c.bAdvice ? 1 : 0) << c.dWidth << " " << c.bChanged;
        if (c.bAdvice) {
            EXPECT_FALSE(root.oAdvice_l.first().startsWith(QStringLiteral("Undefined")));
        }
    }
    // A flatbed has no roll whose width could change: its pane takes no media status at all.
    static_assert(!std::is_base_of_v<editor::IfMediaStatusChanged, FlTileEditPanel>);
    // Checked at compile time. The helper class gets the interface through the roll pane, so this
    // also holds the roll pane to it.
    static_assert(std::is_base_of_v<editor::IfMediaStatusChanged, AdvisedRollPane>);
}

TEST_F(TileEditPaneFixture, RotationMenuReachesThePaneAndSettingsRoundTrip)
{
    VrTileEditPanel pane(&i_oRoot, QStringLiteral("pl___t203"), nullptr, recordingSeams());
    pane.forceSetTarget(&i_oPrint, &i_oArea, gridJob());
    // The rotation works on the selected tile; without a selection the action below would cause no
    // call.
    pane.reportChangePrevSelected(QPoint(2, 2));
    i_oTrace->clear();
    // Triggered through the action as the menu does, so the way from action to pane is tested
    // along with the rotation itself.
    pane.getActions()->getActionMapper()->getAction(QString::fromLatin1(TileEditActions::ACT_ROTATE_180))->trigger();
    EXPECT_EQ(joined(*i_oTrace), joinedPattern(QStringLiteral("RO.rotate_180 | RO")));
    ASSERT_NE(pane.getMenus()->getLayPrevPopup(), nullptr);

    pane.getPlaceParam().setAlignPolicy(1);
    pane.getPlaceParam().setMargin(DimDouble(12.0, 7.0));
    // Writes the placing settings out. The second pane has the same key and shows them right after
    // construction, so no separate load is needed for these values.
    pane.updateProperty();
    VrTileEditPanel again(&i_oRoot, QStringLiteral("pl___t203"), nullptr, recordingSeams());
    EXPECT_EQ(again.getPlaceParam().getAlignPolicy(), 1);
    EXPECT_EQ(again.getPlaceParam().getMargin(), DimDouble(12.0, 7.0));
}

// Pictures -----------------------------------------------------------------------------------

TEST_F(TileEditRealFixture, RollAndFlatbedPanesForALook)
{
    // The picture of 200 x 120 pixels has the same 5:3 shape as the job of 1000 x 600 mm, so it is
    // not distorted.
    auto job = makeImageJob(QStringLiteral("look"), 1000.0, 600.0, {QColor(40, 120, 200)},
                            QSize(200, 120), [](XmlEdit &e) { e.setTiling(true); });
    // The folder lies beside the test program and is made if it is missing.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // Both rounds share the job, so the flatbed pane is bound to a job that the roll pane has
    // already cut. The same sizes are applied again.
    for (const bool roll : {true, false}) {
        std::unique_ptr<AbTileEditPanel> pane;
        jobmodel::XmlAreaF flatArea;
        if (roll) {
            pane = std::make_unique<VrTileEditPanel>(&i_oRoot, QStringLiteral("pl___t203"));
            pane->forceSetTarget(&i_oPrint, &i_oArea, job);
        } else {
            flatArea.setDefaults();
            // Set after the defaults, which could otherwise overwrite the area again.
            flatArea.setPrintArea(RectDouble(0.0, 0.0, 1200.0, 800.0));
            pane = std::make_unique<FlTileEditPanel>(&i_oRoot, QStringLiteral("pl___t203"));
            pane->forceSetTarget(&i_oPrint, &flatArea, job);
        }
        pane->resize(1100, 720);
        pane->show();
        pane->loadProperty();
        pane->forceDisp();
        settle();
        auto *divide = panel<TileDividePanel>(*pane, AbTileEditPanel::PNL_INTERVALS);
        // The same sizes as in the poster test, so the pictures show three columns, the last of
        // them 200 wide, and two rows.
        type(divide->getScanSpinner(), 400.0);
        type(divide->getFeedSpinner(), 300.0);
        divide->getApplyButton()->click();
        settle();
        for (int tab = 0; tab < 2; ++tab) {
            pane->getTabPane()->setCurrentIndex(tab);
            // Choosing a tab lays out and paints its page through events, so they have to run
            // before the picture is taken.
            settle();
            const QString name = QStringLiteral("/tile-pane-%1-%2.png")
                                     .arg(roll ? QStringLiteral("roll") : QStringLiteral("flatbed"),
                                          tab == 0 ? QStringLiteral("setup") : QStringLiteral("layout"));
            // Four files come out, for example tile-pane-roll-setup.png. Saving is part of the
            // test: it fails if a picture cannot be written.
            EXPECT_TRUE(pane->grab().save(dir + name));
        }
    }
}

} // namespace
} // namespace kelp::layout
