// The setup and layout sub-panels of the tile edit pane (overlap, corner marks, print options
// and order, placement, tile move, rotation and edge) driven as an operator drives them, against
// a mediator that records every report in order; and a picture of all of them for a look.
#include "LayoutTestSupport.h"

#include "layout/IfTileMediator.h"
#include "layout/ui/FlTilePlacePanel.h"
#include "layout/ui/TileCornerPanel.h"
#include "layout/ui/TileEdgePanel.h"
#include "layout/ui/TileMovePanel.h"
#include "layout/ui/TileOptionPanel.h"
#include "layout/ui/TileOverPanel.h"
#include "layout/ui/TilePrintPanel.h"
#include "layout/ui/TileRotatePanel.h"
#include "layout/ui/VrTilePlacePanel.h"

#include "editor/IfImageEditColleague.h"
#include "editor/TilePlaceParam.h"

#include "gui/IfImageResource.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StoppableRadioButton.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"

#include <QtCore/QLocale>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace kelp::layout {
namespace {

using namespace layouttest;

// Stands in for the tile edit pane's mediator and turns each report into one word in a list, in
// call order, so a test can check which reports came, how often and in what sequence. It
// implements both mediator interfaces, so the same object serves the plain sub-panels and the
// placement panel that has centring.
class TilePanelRecorder final : public IfTileMediator, public IfVrTilePlaceMediator {
public:
    // The reports since the last take(), oldest first.
    QStringList oCall_l;

    // Joins the reports with commas and empties the list, so each check sees only what happened
    // since the previous take(). Two changes give "Corner,Corner", and no report gives an empty
    // string, which is how the tests prove that a panel stayed silent.
    std::string take()
    {
        const std::string calls = oCall_l.join(QLatin1Char(',')).toStdString();
        oCall_l.clear();
        return calls;
    }

    void reportPressPrintOrderClear() override { oCall_l << QStringLiteral("PrintOrderClear"); }
    void reportPressInit() override { oCall_l << QStringLiteral("Init"); }
    // The override has to keep the spelling of the interface, while the recorded word is spelled
    // differently. Tests compare the recorded word, not the method name.
    void reportPressDivideAppllied() override { oCall_l << QStringLiteral("DivideApplied"); }
    void reportCrctSelection() override { oCall_l << QStringLiteral("CrctSelection"); }
    void reportCrctScanPosition() override { oCall_l << QStringLiteral("CrctScanPosition"); }
    void reportCrctFeedPosition() override { oCall_l << QStringLiteral("CrctFeedPosition"); }
    void reportChangeWorkSize() override { oCall_l << QStringLiteral("WorkSize"); }
    void reportChangeWorkOffset() override { oCall_l << QStringLiteral("WorkOffset"); }
    void reportChangeTileRotate() override { oCall_l << QStringLiteral("TileRotate"); }
    void reportChangeTilePrevWorkSize() override { oCall_l << QStringLiteral("PrevWorkSize"); }
    void reportChangeTilePrevWorkOffset() override { oCall_l << QStringLiteral("PrevWorkOffset"); }
    // The index that comes with this and the other division-index reports is not recorded, so a
    // test can see that the report came but not which index it carried.
    void reportChangeTilePrevScanDivIndex(int) override { oCall_l << QStringLiteral("PrevScanDivIndex"); }
    void reportChangeTilePrevPrintTileNo() override { oCall_l << QStringLiteral("PrevPrintTileNo"); }
    void reportChangeTilePrevFeedDivIndex(int) override { oCall_l << QStringLiteral("PrevFeedDivIndex"); }
    void reportChangeTilePrevDivInterval() override { oCall_l << QStringLiteral("PrevDivInterval"); }
    void reportChangeTileMove() override { oCall_l << QStringLiteral("TileMove"); }
    void reportChangeScanDivInterval() override { oCall_l << QStringLiteral("ScanDivInterval"); }
    void reportChangeScanDivIndex(int) override { oCall_l << QStringLiteral("ScanDivIndex"); }
    void reportChangePrintParting() override { oCall_l << QStringLiteral("PrintParting"); }
    void reportChangePrintOrder() override { oCall_l << QStringLiteral("PrintOrder"); }
    void reportChangePrintNumber() override { oCall_l << QStringLiteral("PrintNumber"); }
    void reportChangePrintCutline() override { oCall_l << QStringLiteral("PrintCutline"); }
    void reportChangeOverlapLength() override { oCall_l << QStringLiteral("OverlapLength"); }
    void reportChangeOverlap() override { oCall_l << QStringLiteral("Overlap"); }
    void reportChangeFeedDivInterval() override { oCall_l << QStringLiteral("FeedDivInterval"); }
    void reportChangeFeedDivIndex(int) override { oCall_l << QStringLiteral("FeedDivIndex"); }
    void reportChangeEdge() override { oCall_l << QStringLiteral("Edge"); }
    void reportChangeCorner() override { oCall_l << QStringLiteral("Corner"); }
    void reportCancelTile() override { oCall_l << QStringLiteral("CancelTile"); }
    void reportPressRearrange() override { oCall_l << QStringLiteral("Rearrange"); }
    void reportChangeFreeLocation() override { oCall_l << QStringLiteral("FreeLocation"); }
    void reportChangeEvenReverse() override { oCall_l << QStringLiteral("EvenReverse"); }
    void reportChangeCenter() override { oCall_l << QStringLiteral("Center"); }
};

// The pictures of the check boxes and print-order buttons, from the source tree's install folder.
class TilePanelPictures final : public gui::IfImageResource {
public:
    // A picture that is missing or cannot be decoded gives a null QImage, which is passed on as an
    // empty optional rather than as an empty picture.
    std::optional<QImage> loadImage(const QString &name) const override
    {
        QImage image(test::sourcePath(QStringLiteral("install/Image/") + name));
        return image.isNull() ? std::nullopt : std::optional(image);
    }
    // Looks only for the file and does not decode it, so a damaged picture exists here although
    // loadImage() returns nothing for it.
    bool isExistImage(const QString &name) const override
    {
        return QFile::exists(test::sourcePath(QStringLiteral("install/Image/") + name));
    }
};

// Shared ground for the sub-panel tests: it installs the picture source, fixes the length unit and
// supplies helpers that work the widgets by their object names. GoogleTest builds a new fixture
// for each test, so reports, area settings and the unit start afresh every time.
class TileSubPanelTest : public LayoutFixture {
protected:
    // The picture source must be installed before a panel is built. setInstance() hands back the
    // previous source, which is kept for the destructor. The initializer may pass the address of
    // i_oPictures because that member is declared before i_pPrevImages and is therefore already
    // constructed.
    TileSubPanelTest() : i_pPrevImages(gui::IfImageResource::setInstance(&i_oPictures))
    {
        // Unit 0 is millimetres. The expected field texts are written in millimetres, so another
        // unit would break the text comparisons.
        i_pEnv->setLengthUnit(0);
    }
    // The destructor body runs before the members are destroyed, so the global picture source
    // stops pointing at i_oPictures while that object still exists.
    ~TileSubPanelTest() override { gui::IfImageResource::setInstance(i_pPrevImages); }

    // Makes a tiled job of 300 by 200 with 3 tiles in scan and 2 in feed direction. The caller's
    // settings run last and can therefore override these defaults. An empty configure is skipped,
    // since calling an empty std::function throws.
    std::shared_ptr<EditJobStructure> tiledJob(const QString &key,
                                               const std::function<void(XmlEdit &)> &configure = {})
    {
        return makeJob(key, 300.0, 200.0, [&](XmlEdit &e) {
            e.setTiling(true);
            e.setTileScanDivision(3);
            e.setTileFeedDivision(2);
            if (configure)
                configure(e);
        });
    }

    // Finds a child at any depth by its object name and type; the panels publish these names as
    // constants. GoogleTest's ASSERT macros need a void function, so a missing widget is recorded
    // as a failure with its key and null goes back to the caller.
    template <class T> static T *widget(QWidget &panel, const char *key)
    {
        T *found = panel.findChild<T *>(QString::fromLatin1(key));
        EXPECT_NE(found, nullptr) << key;
        return found;
    }
    static gui::AbLengthSpinnerExPanel *length(QWidget &panel, const char *key)
    {
        return widget<gui::AbLengthSpinnerExPanel>(panel, key);
    }
    // The operator types the length (mm) into the field and leaves it.
    static void type(gui::AbLengthSpinnerExPanel *spinner, double mm)
    {
        // Setting the text alone is not yet an entry; the commit in the next statement stands for
        // leaving the field. The number is written in the default locale with two decimals, so
        // 42.5 becomes 42.50 with that locale's decimal separator.
        spinner->getTextField()->setText(QLocale().toString(mm, 'f', 2));
        spinner->getSpinner()->commitEdit();
    }
    static QString shown(gui::AbLengthSpinnerExPanel *spinner) { return spinner->getTextField()->text(); }
    // Uses the same locale, format and two decimals as type(), so a field's text can be compared
    // as a string on a machine with any regional settings.
    static QString mm(double value) { return QLocale().toString(value, 'f', 2); }
    static bool enabled(gui::AbLengthSpinnerExPanel *spinner) { return spinner->getSpinner()->isEnabled(); }

    // Panels get a pointer to this recorder. They are created inside the test bodies, so they are
    // gone before the fixture destroys it.
    TilePanelRecorder i_oMediator;
    // Must stay declared above i_pPrevImages, whose initializer already installs this object.
    TilePanelPictures i_oPictures;
    const gui::IfImageResource *i_pPrevImages;
};

// ---- overlap

TEST_F(TileSubPanelTest, OverlapLengthJumpsBetweenZeroAndTheMinimum)
{
    // The stored value is part of each case because it decides the direction: typing 3 ends at 5
    // when the job holds 0, but at 0 when the job holds 10.
    struct Case {
        double stored, typed, expected;
        const char *reports;
    };
    // No length strictly between 0 and 5 survives an entry. From 5 upwards the typed value stands,
    // as 42.5 shows, and an entry equal to the stored value causes neither a change nor a report.
    const Case cases[] = {
        {0.0, 3.0, 5.0, "OverlapLength"},   // going up from 0 starts at the minimum
        {10.0, 3.0, 0.0, "OverlapLength"},  // going down below the minimum drops it
        {5.0, 4.0, 0.0, "OverlapLength"},   // one step down from the minimum
        {0.0, 1.0, 5.0, "OverlapLength"},
        {0.0, 42.5, 42.5, "OverlapLength"},
        {20.0, 20.0, 20.0, ""},             // the stored value again: nothing
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " -> " << c.typed);
        // Each case gets its own job and panel, so the result of one entry cannot become the
        // starting value of the next.
        auto job = tiledJob(QStringLiteral("ov%1").arg(n++), [&](XmlEdit &e) { e.setTileOverlap(c.stored); });
        TileOverPanel panel(&i_oMediator, QStringLiteral("pl___e430"));
        panel.forceSetTarget(&i_oArea, job);
        // Fills the field from the job before anything is typed, so the entry is judged against
        // the stored overlap and not against a blank field.
        panel.forceDisp();
        type(length(panel, TileOverPanel::SPI_OVERLAP), c.typed);
        EXPECT_EQ(job->getEditParam()->getTileOverlap(), c.expected);
        EXPECT_EQ(shown(length(panel, TileOverPanel::SPI_OVERLAP)), mm(c.expected));
        EXPECT_EQ(i_oMediator.take(), c.reports);
    }
}

TEST_F(TileSubPanelTest, OverlapIsCappedByThePrintAreaForTheSidesThatAreOn)
{
    // The width limits the overlap through the left and right sides, the height through top and
    // bottom. A height of -1 stands for roll media, which has no feed limit.
    struct Case {
        const char *name;
        double width, height;
        bool left, right, top, bottom;
        double stored, expected;
    };
    // The cap is the area divided by one more than the number of sides that are on: 150 / 3 = 50
    // with two sides, 150 / 2 = 75 with one, 90 / 3 = 30 in feed. The result also stays within 0
    // and 100, so 1000 / 3 ends at 100 and -3 at 0. The minimum of 5 does not apply here: 12 / 3
    // leaves 4.
    const Case cases[] = {
        {"both scan sides take a third", 150.0, -1.0, true, true, false, false, 80.0, 50.0},
        {"one scan side takes a half", 150.0, -1.0, true, false, false, false, 80.0, 75.0},
        {"no scan side, no cap", 150.0, -1.0, false, false, false, false, 80.0, 80.0},
        {"the maximum caps a wide area", 1000.0, -1.0, true, true, false, false, 150.0, 100.0},
        {"a narrow area leaves less than the minimum", 12.0, -1.0, true, true, false, false, 80.0, 4.0},
        {"roll media: no feed cap", 1000.0, -1.0, false, false, true, true, 80.0, 80.0},
        {"both feed sides on a 90 mm table", 1000.0, 90.0, false, false, true, true, 80.0, 30.0},
        {"no width: no scan cap", 0.0, -1.0, true, true, false, false, 80.0, 80.0},
        {"a negative length from a job folder", 150.0, -1.0, true, true, false, false, -3.0, 0.0},
        {"too long a length from a job folder", 1000.0, -1.0, false, false, false, false, 250.0, 100.0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The area belongs to the fixture and keeps its last values, so each case sets both
        // dimensions. A width of 0 means that no scan limit is known, not that no overlap is
        // possible.
        setArea(c.width, c.height);
        auto job = tiledJob(QStringLiteral("cap%1").arg(n++), [&](XmlEdit &e) {
            e.setTileOverlap(c.stored);
            e.setTileOverlapLeft(c.left);
            e.setTileOverlapRight(c.right);
            e.setTileOverlapTop(c.top);
            e.setTileOverlapBottom(c.bottom);
        });
        TileOverPanel panel(&i_oMediator, QStringLiteral("pl___e430"));
        panel.forceSetTarget(&i_oArea, job);
        panel.forceDisp();
        // The return value says whether the stored length had to be changed: true for 80 cut to
        // 50, false where 80 stays 80. A length that needs no correction is left untouched, so the
        // exact comparison of doubles holds.
        EXPECT_EQ(panel.forceCrctOverlap(), c.expected != c.stored);
        // The capped values come from a division, so this check allows for rounding.
        EXPECT_DOUBLE_EQ(*job->getEditParam()->getTileOverlap(), c.expected);
        EXPECT_EQ(shown(length(panel, TileOverPanel::SPI_OVERLAP)), mm(c.expected));
        EXPECT_EQ(i_oMediator.take(), "") << "the pane's own correction reports nothing";
    }

    // Typed: the correction follows the length change, before the one report.
    setArea(150.0, -1.0);
    auto job = tiledJob(QStringLiteral("typed"), [](XmlEdit &e) {
        e.setTileOverlapLeft(true);
        e.setTileOverlapRight(true);
    });
    TileOverPanel panel(&i_oMediator, QStringLiteral("pl___e430"));
    panel.forceSetTarget(&i_oArea, job);
    panel.forceDisp();
    // With both sides on, 80 is above 150 / 3. The correction replaces the value in the job and in
    // the field, and the mediator still hears of one change, not two.
    type(length(panel, TileOverPanel::SPI_OVERLAP), 80.0);
    EXPECT_EQ(job->getEditParam()->getTileOverlap(), 50.0);
    EXPECT_EQ(shown(length(panel, TileOverPanel::SPI_OVERLAP)), mm(50.0));
    EXPECT_EQ(i_oMediator.take(), "OverlapLength");
}

TEST_F(TileSubPanelTest, OverlapSidesAreUsableOnlyWithALengthAndReportOnce)
{
    TileOverPanel panel(&i_oMediator, QStringLiteral("pl___e430"));
    const QList<const char *> sides = {TileOverPanel::CHK_TOP, TileOverPanel::CHK_BOTTOM,
                                       TileOverPanel::CHK_LEFT, TileOverPanel::CHK_RIGHT};
    // Draws the whole panel as five characters: S or - for the length field, then top, bottom,
    // left and right. A box is X when ticked and usable, o when unticked and usable, x when ticked
    // but disabled, and a dot when unticked and disabled.
    const auto states = [&] {
        std::string s = enabled(length(panel, TileOverPanel::SPI_OVERLAP)) ? "S" : "-";
        for (const char *key : sides) {
            auto *box = widget<gui::StoppableCheckBox>(panel, key);
            s += box->isEnabled() ? (box->isChecked() ? "X" : "o") : (box->isChecked() ? "x" : ".");
        }
        return s;
    };
    // No job: blank, unticked, all disabled.
    EXPECT_EQ(states(), "-....");
    EXPECT_EQ(shown(length(panel, TileOverPanel::SPI_OVERLAP)), QString());

    // The bottom side is ticked although the overlap is 0, which separates a tick that is merely
    // disabled from one that is lost.
    auto job = tiledJob(QStringLiteral("sides"), [](XmlEdit &e) {
        e.setTileOverlap(0.0);
        e.setTileOverlapBottom(true);
    });
    panel.forceSetTarget(&i_oArea, job);
    panel.forceDisp();
    // The length field itself stays usable at 0; otherwise the operator could not get away from 0
    // again.
    EXPECT_EQ(states(), "S.x..") << "overlap 0: the boxes keep their ticks, disabled";

    // There is no forceDisp() after this entry, so the panel has to enable the four boxes itself
    // as soon as the length leaves 0.
    type(length(panel, TileOverPanel::SPI_OVERLAP), 10.0);
    EXPECT_EQ(states(), "SoXoo");
    // Throws away the report of the length entry, so the next check sees the click alone.
    i_oMediator.take();
    widget<gui::StoppableCheckBox>(panel, TileOverPanel::CHK_LEFT)->click();
    EXPECT_EQ(job->getEditParam()->getTileOverlapLeft(), true);
    EXPECT_EQ(i_oMediator.take(), "Overlap");
    // Ticking and unticking are separate changes, and each gives exactly one report.
    widget<gui::StoppableCheckBox>(panel, TileOverPanel::CHK_LEFT)->click();
    EXPECT_EQ(job->getEditParam()->getTileOverlapLeft(), false);
    EXPECT_EQ(i_oMediator.take(), "Overlap");
}

// ---- corner marks

TEST_F(TileSubPanelTest, CornerLengthsFollowTheOverlapAndTheFocusPaintsTheirPart)
{
    // One panel serves all the cases below and is given a new job each time, so every display must
    // replace what the previous job left behind.
    TileCornerPanel panel(&i_oMediator, QStringLiteral("pl___e440"));
    const QList<const char *> keys = {TileCornerPanel::SPI_FEED_OUT, TileCornerPanel::SPI_SCAN_OUT,
                                      TileCornerPanel::SPI_FEED_IN, TileCornerPanel::SPI_SCAN_IN};
    const auto states = [&] {
        std::string s;
        for (const char *key : keys)
            s += enabled(length(panel, key)) ? 'S' : '-';
        return s;
    };
    EXPECT_EQ(states(), "----");
    EXPECT_EQ(shown(length(panel, TileCornerPanel::SPI_FEED_OUT)), QString());

    // The corner lengths are usable only when the overlap is above 0 and a side is on. An overlap
    // of 10 without a side leaves them disabled just as an overlap of 0 does.
    struct Case {
        double overlap;
        bool bottom;
        const char *states;
    };
    // The usable case must stay last: the entries after the loop work on the job and the panel
    // state that it leaves behind.
    const Case cases[] = {{0.0, true, "----"}, {10.0, false, "----"}, {10.0, true, "SSSS"}};
    int n = 0;
    // Declared outside the loop because the checks after it read the last case's job.
    std::shared_ptr<EditJobStructure> job;
    for (const Case &c : cases) {
        job = tiledJob(QStringLiteral("corner%1").arg(n++), [&](XmlEdit &e) {
            e.setTileOverlap(c.overlap);
            e.setTileOverlapBottom(c.bottom);
            e.setTileCornerScanIn(7.5);
        });
        panel.forceSetTarget(job);
        panel.forceDisp();
        EXPECT_EQ(states(), c.states) << c.overlap << " " << c.bottom;
        EXPECT_EQ(shown(length(panel, TileCornerPanel::SPI_SCAN_IN)), mm(7.5)) << "disabled, still shown";
    }

    // A length longer than the overlap is taken; the stored value again reports nothing; the
    // spinner's limit of 100 mm is the only bound.
    type(length(panel, TileCornerPanel::SPI_FEED_OUT), 25.0);
    type(length(panel, TileCornerPanel::SPI_SCAN_IN), 7.5);
    type(length(panel, TileCornerPanel::SPI_SCAN_OUT), 250.0);
    // A corner report does not say which of the four lengths changed, so the stored values are
    // checked as well. The entry of 7.5 matched the stored value and is the one that left no
    // report.
    EXPECT_EQ(i_oMediator.take(), "Corner,Corner");
    EXPECT_EQ(job->getEditParam()->getTileCornerFeedOut(), 25.0);
    EXPECT_EQ(job->getEditParam()->getTileCornerScanOut(), 100.0);

    // Focus: the outer feed segments, then the inner scan segments, then none.
    panel.resize(panel.sizeHint());
    // Grabs the corner image anew at each call, so it sees the current painting. The point lies in
    // the image's own coordinates: (12, 5) is on an outer feed segment and (20, 13) on an inner
    // scan segment, and only pure red counts.
    const auto redAt = [&](QPoint at) {
        return panel.getCornerImage()->grab().toImage().pixelColor(at) == QColor(255, 0, 0);
    };
    // Sends the focus event straight to the text field, because the panel is never shown here and
    // cannot receive real keyboard focus. sendEvent() returns after the event has been handled, so
    // the focus code can be checked at once.
    const auto focus = [&](const char *key, QEvent::Type type) {
        QFocusEvent event(type);
        QCoreApplication::sendEvent(length(panel, key)->getTextField(), &event);
    };
    EXPECT_FALSE(redAt(QPoint(12, 5)));
    focus(TileCornerPanel::SPI_FEED_OUT, QEvent::FocusIn);
    EXPECT_EQ(panel.getFocusCode(), TileCornerPanel::FOCUS_FEED_OUT);
    EXPECT_TRUE(redAt(QPoint(12, 5)));
    EXPECT_FALSE(redAt(QPoint(20, 13)));
    // The events are made by hand, so the old field has to be told that it lost the focus before
    // the next one gains it, the order in which Qt does it.
    focus(TileCornerPanel::SPI_FEED_OUT, QEvent::FocusOut);
    focus(TileCornerPanel::SPI_SCAN_IN, QEvent::FocusIn);
    EXPECT_EQ(panel.getFocusCode(), TileCornerPanel::FOCUS_SCAN_IN);
    // The segments of the field that lost the focus must go back to their normal colour, not just
    // the new ones turn red.
    EXPECT_FALSE(redAt(QPoint(12, 5)));
    EXPECT_TRUE(redAt(QPoint(20, 13)));
    focus(TileCornerPanel::SPI_SCAN_IN, QEvent::FocusOut);
    EXPECT_EQ(panel.getFocusCode(), TileCornerPanel::FOCUS_NONE);
    EXPECT_FALSE(redAt(QPoint(20, 13)));
}

// ---- print options and order

TEST_F(TileSubPanelTest, PrintOptionsReportEachChangeAndPartingLinesNeedAnOverlap)
{
    TileOptionPanel panel(&i_oMediator, QStringLiteral("pl___c813"));
    const QList<const char *> keys = {TileOptionPanel::CHK_PRINT_PARTING, TileOptionPanel::CHK_PRINT_NUMBER,
                                      TileOptionPanel::CHK_PRINT_CUTLINE};
    // One character for each of parting line, number and cut line: upper case X or o for a usable
    // box, lower case x or a dot for a disabled one.
    const auto states = [&] {
        std::string s;
        for (const char *key : keys) {
            auto *box = widget<gui::StoppableCheckBox>(panel, key);
            s += box->isEnabled() ? (box->isChecked() ? 'X' : 'o') : (box->isChecked() ? 'x' : '.');
        }
        return s;
    };
    EXPECT_EQ(states(), "...");
    auto job = tiledJob(QStringLiteral("options"), [](XmlEdit &e) {
        e.setTileOverlap(0.0);
        e.setTileOverlapTop(true);
        e.setTilePrintOverlapLine(true);
    });
    panel.forceSetTarget(job);
    panel.forceDisp();
    // Only the parting line depends on the overlap. Number and cut line become usable as soon as
    // there is a job.
    EXPECT_EQ(states(), "xoo") << "overlap 0: the parting line keeps its tick, disabled";
    // This changes the job without going through a panel, so nothing tells the option panel about
    // it; the box becomes usable only with the following forceDisp().
    job->getEditParam()->setTileOverlap(10.0);
    panel.forceDisp();
    EXPECT_EQ(states(), "Xoo");

    // Each click flips one box, so the parting line goes from on to off while the other two go
    // from off to on. The reports must come in the order of the clicks.
    for (const char *key : keys)
        widget<gui::StoppableCheckBox>(panel, key)->click();
    EXPECT_EQ(i_oMediator.take(), "PrintParting,PrintNumber,PrintCutline");
    const XmlEdit &edit = *job->getEditParam();
    EXPECT_EQ(edit.getTilePrintOverlapLine(), false);
    EXPECT_EQ(edit.getTilePrintNumber(), true);
    EXPECT_EQ(edit.getPrintCutline(), true);
    // Displaying sets the ticks from the program. A report at this point would look like a change
    // made by the operator.
    panel.forceDisp();
    EXPECT_EQ(i_oMediator.take(), "") << "showing the stored values reports nothing";
}

TEST_F(TileSubPanelTest, PrintOrderButtonsAndTheClearOfPickedTiles)
{
    TilePrintPanel panel(&i_oMediator, QStringLiteral("pl___e470"));
    // The list follows the stored order values, so the button at position n is the one that
    // belongs to value n.
    const QList<const char *> keys = {TilePrintPanel::RDO_TILE_RB_LT, TilePrintPanel::RDO_TILE_LB_RT,
                                      TilePrintPanel::RDO_TILE_RT_LB, TilePrintPanel::RDO_TILE_LT_RB,
                                      TilePrintPanel::RDO_TILE_SPECIFY};
    auto *clear = widget<QPushButton>(panel, TilePrintPanel::BTN_SPECIFY_CLEAR);
    // Buttons by value, '*' for the selected one, then the clear button.
    const auto states = [&] {
        std::string s;
        for (const char *key : keys) {
            auto *button = widget<gui::StoppableRadioButton>(panel, key);
            s += button->isChecked() ? '*' : (button->isEnabled() ? 'o' : '.');
        }
        return s + (clear->isEnabled() ? "C" : "-");
    };
    EXPECT_EQ(states(), ".....-");

    // Value 4 is the specified order, the only one that enables the clear button. Values outside 0
    // to 4 select no button. Case 7 follows 4 on the same panel, so it also shows that the earlier
    // selection is taken away and not left standing.
    const struct {
        int stored;
        const char *states;
    } shownCases[] = {{3, "ooo*o-"}, {4, "oooo*C"}, {7, "ooooo-"}, {-1, "ooooo-"}};
    int n = 0;
    for (const auto &c : shownCases) {
        auto job = tiledJob(QStringLiteral("order%1").arg(n++), [&](XmlEdit &e) { e.setTilePrintOrder(c.stored); });
        panel.forceSetTarget(job);
        panel.forceDisp();
        EXPECT_EQ(states(), c.states) << "stored order " << c.stored;
    }
    EXPECT_EQ(i_oMediator.take(), "");

    auto job = tiledJob(QStringLiteral("orders"), [](XmlEdit &e) {
        e.setTilePrintOrder(XmlEdit::IDX_TILE_PRINT_LT_RB);
        // Starts without any list of picked tiles, which is a different state from an empty list;
        // the clear button tells the two apart below.
        e.setTilePrintTile(std::nullopt);
    });
    panel.forceSetTarget(job);
    panel.forceDisp();
    widget<gui::StoppableRadioButton>(panel, TilePrintPanel::RDO_TILE_RB_LT)->click();
    EXPECT_EQ(job->getEditParam()->getTilePrintOrder(), XmlEdit::IDX_TILE_PRINT_RB_LT);
    EXPECT_EQ(i_oMediator.take(), "PrintOrder");
    widget<gui::StoppableRadioButton>(panel, TilePrintPanel::RDO_TILE_SPECIFY)->click();
    // The clear button has to follow the click directly, as no forceDisp() comes in between.
    EXPECT_EQ(states(), "oooo*C");
    EXPECT_EQ(i_oMediator.take(), "PrintOrder");

    clear->click();
    EXPECT_EQ(job->getEditParam()->getTilePrintTile(), std::nullopt);
    EXPECT_EQ(i_oMediator.take(), "") << "no picked list: nothing happens";
    // The list is put into the job behind the panel's back, and the clear button must still find
    // it: it reads the job at the moment of the click.
    job->getEditParam()->setTilePrintTile(QList<QPoint>{QPoint(2, 1), QPoint(1, 1)});
    clear->click();
    // Clearing leaves an empty list, not an absent one, and the order remains the specified one so
    // that tiles can be picked again.
    EXPECT_EQ(job->getEditParam()->getTilePrintTile(), QList<QPoint>());
    EXPECT_EQ(job->getEditParam()->getTilePrintOrder(), XmlEdit::IDX_TILE_PRINT_SPECIFY);
    EXPECT_EQ(i_oMediator.take(), "PrintOrderClear");

    widget<gui::StoppableRadioButton>(panel, TilePrintPanel::RDO_TILE_LB_RT)->click();
    // Choosing a fixed order disables the clear button again, once more without a redisplay.
    EXPECT_EQ(states(), "o*ooo-");
    EXPECT_EQ(i_oMediator.take(), "PrintOrder");
}

// ---- placement

TEST_F(TileSubPanelTest, PlacementSettingsAreLiveOnlyForFreeLocation)
{
    // The panel receives a pointer to these parameters and writes margin and policy into them.
    // They are declared before the panel and therefore outlive it.
    editor::TilePlaceParam place;
    place.setMargin(DimDouble(10.0, 5.0));
    VrTilePlacePanel panel(&i_oMediator, QStringLiteral("pl___e200"));
    panel.forceSetMarginScanLimit(0.0, 1000.0);
    panel.forceSetMarginFeedLimit(0.0, 1000.0);
    auto *reverse = widget<gui::StoppableCheckBox>(panel, AbTilePlacePanel::CHK_EVEN_REVERSE);
    auto *free = widget<gui::StoppableCheckBox>(panel, AbTilePlacePanel::CHK_FREE_LOCATION);
    auto *policy = widget<gui::StoppableComboBox>(panel, AbTilePlacePanel::CMB_ALIGN_POLICY);
    auto *scan = length(panel, AbTilePlacePanel::SPI_SCAN);
    auto *feed = length(panel, AbTilePlacePanel::SPI_FEED);
    auto *rearrange = widget<QPushButton>(panel, AbTilePlacePanel::BTN_REARRANGE);
    auto *center = widget<gui::StoppableCheckBox>(panel, VrTilePlacePanel::CHK_CENTER);
    // Reverse, free, policy, scan, feed, rearrange, centre.
    const auto states = [&] {
        // One E or dash for each control in the order named above. For the two lengths it is the
        // inner spinner that is asked, as in enabled().
        std::string s;
        for (QWidget *w : std::initializer_list<QWidget *>{reverse, free, policy, scan->getSpinner(),
                                                          feed->getSpinner(), rearrange, center})
            s += w->isEnabled() ? 'E' : '-';
        return s;
    };
    EXPECT_EQ(policy->count(), 2);
    EXPECT_EQ(states(), "-------");

    // A job but no print-area document: the centring box stays disabled and unticked.
    auto job = tiledJob(QStringLiteral("place"));
    panel.forceSetTarget(nullptr, job, &place);
    panel.forceDisp();
    // With a job, the even-column reverse and the free-location box are usable at once; policy,
    // margins and the rearrange button wait for free location.
    EXPECT_EQ(states(), "EE-----");
    EXPECT_FALSE(center->isChecked());
    EXPECT_EQ(shown(scan), mm(10.0));
    EXPECT_EQ(policy->currentIndex(), editor::TilePlaceParam::IDX_PLCY_NEST);

    panel.forceSetTarget(&i_oArea, job, &place);
    panel.forceDisp();
    free->click();
    EXPECT_EQ(job->getEditParam()->getTileFreeLocation(), true);
    EXPECT_EQ(states(), "EEEEEEE") << "the enable rules run right after the report";
    EXPECT_EQ(i_oMediator.take(), "FreeLocation");

    // Policy and margins go into the pane's parameters without a report.
    type(scan, 20.0);
    policy->setCurrentIndex(editor::TilePlaceParam::IDX_PLCY_SEQUENTIAL);
    // Typing the scan margin must leave the feed margin of 5 alone, although both are held in one
    // pair.
    EXPECT_EQ(place.getMargin(), DimDouble(20.0, 5.0));
    EXPECT_EQ(place.getAlignPolicy(), editor::TilePlaceParam::IDX_PLCY_SEQUENTIAL);
    // So far the mediator has heard nothing about the new margin and policy; the Rearrange report
    // below is the first sign of activity it gets.
    EXPECT_EQ(i_oMediator.take(), "");
    rearrange->click();
    reverse->click();
    EXPECT_EQ(job->getEditParam()->getTileReverseEvenColumn(), true);
    EXPECT_EQ(i_oMediator.take(), "Rearrange,EvenReverse");

    center->click();
    // Centring is kept in the print-area document and not in the job, which is why the box needs
    // that document.
    EXPECT_TRUE(i_oArea.isScanCentering());
    EXPECT_EQ(i_oMediator.take(), "Center");

    // The flatbed panel: the same settings without centring.
    FlTilePlacePanel flat(&i_oMediator, QStringLiteral("pl___e200"));
    // Uses findChild() directly because the box is meant to be absent, and widget() would record
    // that as a failure.
    EXPECT_EQ(flat.findChild<QWidget *>(QString::fromLatin1(VrTilePlacePanel::CHK_CENTER)), nullptr);
    // No print area is handed over here. The job and the parameters are the ones the other panel
    // has just changed, so the sequential policy must show up and free location is already on.
    flat.forceSetTarget(job, &place);
    flat.forceDisp();
    EXPECT_EQ(widget<gui::StoppableComboBox>(flat, AbTilePlacePanel::CMB_ALIGN_POLICY)->currentIndex(),
              editor::TilePlaceParam::IDX_PLCY_SEQUENTIAL);
    // This click therefore switches free location off, and the rearrange button must be disabled
    // along with it.
    widget<gui::StoppableCheckBox>(flat, AbTilePlacePanel::CHK_FREE_LOCATION)->click();
    EXPECT_EQ(job->getEditParam()->getTileFreeLocation(), false);
    EXPECT_FALSE(widget<QPushButton>(flat, AbTilePlacePanel::BTN_REARRANGE)->isEnabled());
    EXPECT_EQ(i_oMediator.take(), "FreeLocation");
}

// ---- tile move, rotation and edge

TEST_F(TileSubPanelTest, TileMoveEditsTheSelectedPlacedTileWithinItsLimits)
{
    auto job = tiledJob(QStringLiteral("move"));
    // Tile numbers count from 1, with the scan column first. Two tiles are placed so that an edit
    // of one can be shown to leave the other alone.
    job->getPositionJob()->addTile(QPoint(1, 1), PtDouble(0.0, 0.0));
    job->getPositionJob()->addTile(QPoint(2, 1), PtDouble(110.0, 0.0));
    TileMovePanel panel(&i_oMediator, QStringLiteral("pl___e040"));
    // The two directions have different limits, and the feed range is not symmetrical, so mixing
    // them up would show in the cases below.
    panel.forceSetMoveScanLimit(-5000.0, 5000.0);
    panel.forceSetMoveFeedLimit(-50000.0, 100000.0);
    auto *scan = length(panel, TileMovePanel::SPI_SCAN);
    auto *feed = length(panel, TileMovePanel::SPI_FEED);
    panel.forceSetTarget(job);

    // A tile number without a placed tile: blank and disabled.
    panel.forceSetSelectedTile(QPoint(3, 2));
    // Tile (3, 2) lies within the 3 by 2 division, yet no tile was placed under that number, so
    // there is no offset to show.
    panel.forceDisp();
    EXPECT_EQ(shown(scan), QString());
    EXPECT_FALSE(enabled(scan) || enabled(feed));

    panel.forceSetSelectedTile(QPoint(2, 1));
    panel.forceDisp();
    EXPECT_EQ(shown(scan), mm(110.0));
    // The flag scan picks the field that is typed into and, afterwards, the half of the offset
    // that is checked.
    struct Case {
        bool scan;
        double typed, stored;
        const char *reports;
    };
    // The cases run in sequence on the same tile and the order matters. Typing -6000 is limited to
    // -5000 and stored, so the next entry of -5000 equals the stored value and reports nothing.
    const Case cases[] = {
        {false, -60000.0, -50000.0, "TileMove"}, {false, 120000.0, 100000.0, "TileMove"},
        {true, 6000.0, 5000.0, "TileMove"},      {true, -6000.0, -5000.0, "TileMove"},
        {true, -5000.0, -5000.0, ""},            {false, 250.0, 250.0, "TileMove"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.scan ? "scan " : "feed ") << c.typed);
        type(c.scan ? scan : feed, c.typed);
        // The position is fetched again after each entry, so the check reads what the job now
        // holds.
        const PtDouble offset = *job->getPositionJob()->getPosition(QPoint(2, 1))->getOffset();
        EXPECT_EQ(c.scan ? offset.getX() : offset.getY(), c.stored);
        EXPECT_EQ(i_oMediator.take(), c.reports);
    }
    EXPECT_EQ(job->getPositionJob()->getPosition(QPoint(1, 1))->getOffset(), PtDouble(0.0, 0.0));

    // Scan centring locks the scan offset only.
    panel.forceSetScanCentering(true);
    panel.forceDisp();
    EXPECT_FALSE(enabled(scan));
    EXPECT_TRUE(enabled(feed));

    // The pane placed the tiles anew: a move lands on the new tile of that number.
    job->getPositionJob()->clearTile();
    // The new tile has the number of the old one but another offset. The panel must look its tile
    // up by number again instead of holding on to the one that was cleared.
    job->getPositionJob()->addTile(QPoint(2, 1), PtDouble(40.0, 0.0));
    panel.forceDisp();
    EXPECT_EQ(shown(feed), mm(0.0));
    type(feed, 30.0);
    // The scan half is the new tile's 40, not the -5000 left by the earlier entries, so the feed
    // entry was combined with current data.
    EXPECT_EQ(job->getPositionJob()->getPosition(QPoint(2, 1))->getOffset(), PtDouble(40.0, 30.0));
    EXPECT_EQ(i_oMediator.take(), "TileMove");
}

TEST_F(TileSubPanelTest, TileRotationOfTheSelectedTile)
{
    // Builds a rotation table from plain numbers: the outer list holds the scan columns, each
    // inner list the feed rows of one column. The columns may differ in length.
    const auto rotatesOf = [](std::initializer_list<std::initializer_list<int>> columns) {
        QList<jobmodel::EditInts> table;
        for (const auto &column : columns) {
            QList<std::optional<int>> rows;
            for (int degrees : column)
                rows.append(degrees);
            table.append(rows);
        }
        return jobmodel::EditInts2(table);
    };
    auto job = tiledJob(QStringLiteral("rotate"), [&](XmlEdit &e) {
        // The third column has only one row, so tile (3, 2) exists in the grid but has no entry in
        // the table.
        e.setTileRotates(rotatesOf({{0, 270}, {45, 90}, {180}}));
    });
    TileRotatePanel panel(&i_oMediator, QStringLiteral("pl___e020"));
    auto *combo = widget<gui::StoppableComboBox>(panel, TileRotatePanel::CMB_ROTATE);
    panel.forceSetTarget(job);
    panel.forceDisp();
    EXPECT_FALSE(combo->isEnabled()) << "no selected tile";

    struct Case {
        QPoint tile;
        int index;    // shown
        bool enabled;
        int command;  // the pane's rotation command
        const char *reports;
        int stored;   // afterwards; -1: not covered
    };
    // The box lists the rotations in steps of 90, so 270 shows as index 3 and 90 as index 1. The
    // second case still starts at 270 because the first changed nothing. An angle such as 45
    // leaves the box empty but usable, while a tile without a table entry disables it.
    const Case cases[] = {
        {QPoint(1, 2), 3, true, 270, "", 270},           // already 270: nothing
        {QPoint(1, 2), 3, true, 90, "TileRotate", 90},
        {QPoint(2, 1), -1, true, 180, "TileRotate", 180}, // 45 shows no selection
        {QPoint(3, 2), -1, false, 90, "", -1},           // a table shorter than the grid
        {QPoint(4, 1), -1, false, 90, "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tile.x() << "," << c.tile.y() << " " << c.command);
        panel.forceSetSelectedTile(c.tile);
        panel.forceDisp();
        EXPECT_EQ(combo->currentIndex(), c.index);
        EXPECT_EQ(combo->isEnabled(), c.enabled);
        // The command goes past the combo box, so the panel itself must ignore it for a tile that
        // the table does not cover.
        panel.forceSetRotate(c.command);
        EXPECT_EQ(i_oMediator.take(), c.reports);
        if (c.stored >= 0) {
            // The table is asked with indexes from 0 while tile numbers start at 1, hence the
            // subtraction: tile (2, 1) is column 1, row 0.
            EXPECT_EQ(job->getEditParam()->queryTileRotate(c.tile.x() - 1, c.tile.y() - 1), c.stored);
        }
    }
    // Only the two commanded tiles differ from the start: (1, 2) went from 270 to 90 and (2, 1)
    // from 45 to 180. The ignored commands did not lengthen the short third column.
    EXPECT_EQ(job->getEditParam()->getTileRotates(), rotatesOf({{0, 90}, {180, 90}, {180}}));

    // The operator's choice in the combo box.
    panel.forceSetSelectedTile(QPoint(3, 1));
    panel.forceDisp();
    // Setting the index from code raises the same change signal as a choice by hand. Index 1
    // stands for 90, and the tile held 180, so this is a real change.
    combo->setCurrentIndex(1);
    EXPECT_EQ(job->getEditParam()->queryTileRotate(2, 0), 90);
    EXPECT_EQ(i_oMediator.take(), "TileRotate");
}

TEST_F(TileSubPanelTest, TileEdgesAreStoredPerSide)
{
    TileEdgePanel panel(&i_oMediator, QStringLiteral("pl___e120"));
    const QList<const char *> keys = {TileEdgePanel::SPI_TOP, TileEdgePanel::SPI_BOTTOM,
                                      TileEdgePanel::SPI_LEFT, TileEdgePanel::SPI_RIGHT};
    // Without a job the four fields must be blank, not 0.00, as well as disabled.
    for (const char *key : keys) {
        EXPECT_EQ(shown(length(panel, key)), QString()) << key;
        EXPECT_FALSE(enabled(length(panel, key))) << key;
    }
    auto job = tiledJob(QStringLiteral("edge"), [](XmlEdit &e) { e.setTileEdgeLeft(3.0); });
    panel.forceSetTarget(job);
    panel.forceDisp();
    // The value typed is the one already stored, so it must pass without a report.
    type(length(panel, TileEdgePanel::SPI_LEFT), 3.0);
    EXPECT_EQ(i_oMediator.take(), "");
    type(length(panel, TileEdgePanel::SPI_TOP), 2.0);
    type(length(panel, TileEdgePanel::SPI_RIGHT), 4.5);
    const XmlEdit &edit = *job->getEditParam();
    EXPECT_EQ(edit.getTileEdgeTop(), 2.0);
    EXPECT_EQ(edit.getTileEdgeRight(), 4.5);
    EXPECT_EQ(edit.getTileEdgeLeft(), 3.0);
    // An edge report does not name the side; the stored values checked before show that each
    // length reached its own side.
    EXPECT_EQ(i_oMediator.take(), "Edge,Edge");
}

// ---- a look

TEST_F(TileSubPanelTest, EveryPanelInAHostFrame)
{
    // Runs once in millimetres and once in inches. The unit is set before the panels are built,
    // and each pass makes its own job, parameters and panels.
    for (int unit : {0, 1}) {
        SCOPED_TRACE(unit ? "inch" : "mm");
        i_pEnv->setLengthUnit(unit);
        auto job = tiledJob(QStringLiteral("look%1").arg(unit), [](XmlEdit &e) {
            e.setTileOverlap(10.0);
            e.setTileOverlapLeft(true);
            e.setTileOverlapTop(true);
            e.setTileCornerFeedOut(5.0);
            e.setTileCornerScanOut(5.0);
            e.setTileCornerFeedIn(10.0);
            e.setTileCornerScanIn(10.0);
            e.setTilePrintNumber(true);
            e.setTilePrintOrder(XmlEdit::IDX_TILE_PRINT_LT_RB);
            e.setTileFreeLocation(true);
            // Covers the whole 3 by 2 grid with 90 degrees, so the rotation box has an entry for
            // the tile selected below.
            e.setTileRotates(jobmodel::EditInts2(QList<jobmodel::EditInts>(
                3, jobmodel::EditInts(QList<std::optional<int>>(2, 90)))));
        });
        job->getPositionJob()->addTile(QPoint(1, 1), PtDouble(12.5, 340.0));
        // Declared before the frame, so it is destroyed after the placement panel that points to
        // it.
        editor::TilePlaceParam place;
        place.setMargin(DimDouble(5.0, 10.0));

        QWidget frame;
        auto *grid = new QGridLayout(&frame);
        // Puts a panel into a titled box in the grid. The panels are created without a parent;
        // adding them to the box's layout makes them children of the box, so the frame on the
        // stack deletes them all at the end of the pass.
        const auto host = [&](QWidget *panel, const char *title, int row, int column) {
            auto *box = new QGroupBox(QString::fromLatin1(title), &frame);
            auto *inner = new QGridLayout(box);
            inner->addWidget(panel);
            grid->addWidget(box, row, column, Qt::AlignTop);
        };
        auto *over = new TileOverPanel(&i_oMediator, QStringLiteral("pl___e430"));
        over->forceSetTarget(&i_oArea, job);
        auto *corner = new TileCornerPanel(&i_oMediator, QStringLiteral("pl___e440"));
        corner->forceSetTarget(job);
        auto *option = new TileOptionPanel(&i_oMediator, QStringLiteral("pl___c813"));
        option->forceSetTarget(job);
        auto *print = new TilePrintPanel(&i_oMediator, QStringLiteral("pl___e470"));
        print->forceSetTarget(job);
        auto *place_ = new VrTilePlacePanel(&i_oMediator, QStringLiteral("pl___e200"));
        place_->forceSetTarget(&i_oArea, job, &place);
        auto *move = new TileMovePanel(&i_oMediator, QStringLiteral("pl___e040"));
        move->forceSetTarget(job);
        move->forceSetSelectedTile(QPoint(1, 1));
        auto *rotate = new TileRotatePanel(&i_oMediator, QStringLiteral("pl___e020"));
        rotate->forceSetTarget(job);
        rotate->forceSetSelectedTile(QPoint(1, 1));
        auto *edge = new TileEdgePanel(&i_oMediator, QStringLiteral("pl___e120"));
        edge->forceSetTarget(job);
        host(over, "Overlap", 0, 0);
        host(corner, "Corner marks", 1, 0);
        host(option, "Options", 2, 0);
        host(print, "Print order", 3, 0);
        host(place_, "Placement", 0, 1);
        host(move, "Move", 1, 1);
        host(rotate, "Rotation", 2, 1);
        host(edge, "Edge", 3, 1);
        // As the pane redraws: every colleague among its components.
        int colleagues = 0;
        for (QWidget *w : frame.findChildren<QWidget *>()) {
            // The interface is not a widget class, so only a dynamic_cast can tell which widgets
            // are colleagues. Nothing here has to know the panel types.
            if (auto *colleague = dynamic_cast<editor::IfImageEditColleague *>(w)) {
                colleague->forceDisp();
                ++colleagues;
            }
        }
        // One for each hosted panel. Another number means that a panel was not reached, or that a
        // widget inside one answers as a colleague too.
        EXPECT_EQ(colleagues, 8);
        // Gives the picture a highlighted corner segment, so the focus painting can be looked at
        // as well.
        QFocusEvent focusIn(QEvent::FocusIn);
        QCoreApplication::sendEvent(
            corner->findChild<gui::AbLengthSpinnerExPanel *>(QString::fromLatin1(TileCornerPanel::SPI_FEED_OUT))
                ->getTextField(),
            &focusIn);
        frame.resize(frame.sizeHint());
        frame.show();
        // Lets the pending layout and paint events run before the frame is grabbed.
        QApplication::processEvents();

        // Gathers every offending text together with its widget's name first, so one failure
        // message lists them all.
        QStringList undefined;
        for (const QWidget *w : frame.findChildren<QWidget *>()) {
            // Reading the text as a property works for all widget classes; one without such a
            // property gives an empty string.
            for (const QString &text : {w->property("text").toString(), w->toolTip()}) {
                if (text.contains(QStringLiteral("Undefined [")))
                    undefined << w->objectName() + QLatin1Char('=') + text;
            }
        }
        EXPECT_TRUE(undefined.isEmpty()) << undefined.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(i_oMediator.take(), "") << "showing reports nothing";

        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        // Stops the test here if the folder cannot be made, since there would be nowhere to save
        // the picture. mkpath() also succeeds when the folder already exists.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/TileSubPanels%1.png").arg(unit ? QStringLiteral("Inch") : QStringLiteral("Mm"));
        // The picture is compared with nothing: the test only makes sure that it was written, and
        // judging it is left to the person who opens it. Each unit has its own file name, so the
        // second pass does not overwrite the first.
        EXPECT_TRUE(frame.grab().save(file, "PNG")) << file.toStdString();
    }
}

} // namespace
} // namespace kelp::layout
