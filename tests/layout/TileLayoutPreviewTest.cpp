// The tile layout previews: the factory's tile form for every model, and selecting and moving
// one placed tile with synthetic mouse and key events against a tile edit pane that records
// what it hears.
#include "LayoutTestSupport.h"
#include "LayoutTileSupport.h"

#include "layout/AbSelectionPainter.h"
#include "layout/IfTileMediator.h"
#include "layout/JobPainterMapper.h"
#include "layout/JobPainterTile.h"
#include "layout/ui/AbFlTileLayPrevPanel.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/AbVrTileLayPrevPanel.h"
#include "layout/ui/LayoutPreviewFactory.h"
#include "layout/ui/TileLayPrevEditing.h"

#include "jobmodel/PositionTile.h"

#include "gui/LengthUnit.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <typeinfo>
#include <utility>

namespace kelp::layout {
namespace {

using namespace layouttest;

// Stands in for the tile edit pane and turns each call into one string, in the order heard. The
// tests compare whole lists, so a report too many, a missing one or a changed order fails them.
class RecordingTilePane final : public IfTileLayoutMediator {
public:
    // Advice is stored without a prefix, so a test has to expect the bare text.
    void reportShowAdvice(const QString &text) override { i_sCall_l.append(text); }
    void reportEndPrevMotion() override { i_sCall_l.append(QStringLiteral("end")); }
    // An empty optional means that no tile is selected and is kept as "selected none"; tile (2, 1)
    // is kept as "selected 2,1".
    void reportChangePrevSelected(const std::optional<QPoint> &tile) override
    {
        i_sCall_l.append(tile ? QStringLiteral("selected %1,%2").arg(tile->x()).arg(tile->y())
                              : QStringLiteral("selected none"));
    }
    void reportChangePrevMove() override { i_sCall_l.append(QStringLiteral("move")); }
    // The calls heard since the last take.
    QStringList take() { return std::exchange(i_sCall_l, {}); }

private:
    // take() swaps in an empty list, so each check sees just the calls since the previous one. A
    // test that skips a take finds the older calls in front of its own.
    QStringList i_sCall_l;
};

// Decides by the first two characters: "010501" gives "01" and is a roll model, "060101" gives
// "06" and is not. The factory test uses this as its expectation of which preview class a model
// gets.
bool isRollModel(const QString &modelKey)
{
    return QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("05"),
                       QStringLiteral("07")}
        .contains(modelKey.left(2));
}

class TileLayoutPreviewTest : public LayoutFixture {
protected:
    static constexpr double JOB_WIDTH = 200.0;
    static constexpr double JOB_HEIGHT = 100.0;

    // The fixture is built anew for each test, so the registration runs before each of them and
    // has to bear being repeated.
    TileLayoutPreviewTest() { LayoutPreviewFactory::registerClasses(); }

    static void settle()
    {
        // Handling events can post further ones, such as layout and paint requests, so a single
        // pass may not be enough. The fixed count keeps the wait bounded.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A 2 x 2 tiled job of 200 x 100 mm, its four quarters in four colours, the tiles placed
    // 10 mm apart from (50, 50).
    std::shared_ptr<EditJobStructure> tiledJob(const QString &key = QStringLiteral("20240105_000000_001"))
    {
        // The image has 400 x 200 pixels for 200 x 100 mm, thus 2 pixels per mm. Divided 2 x 2, a
        // tile is 100 x 50 mm or 200 x 100 pixels, which is the size of each colour field below.
        auto job = makeImageJob(
            key, JOB_WIDTH, JOB_HEIGHT, {QColor(250, 200, 60)},
            QSize(400, 200), [](XmlEdit &e) { divideTiles(e, JOB_WIDTH, JOB_HEIGHT, 2, 2); },
            [](QImage &image, int) {
                QPainter g(&image);
                g.fillRect(0, 0, 200, 100, QColor(230, 90, 80));
                g.fillRect(200, 0, 200, 100, QColor(90, 170, 230));
                g.fillRect(0, 100, 200, 100, QColor(120, 200, 110));
                g.fillRect(200, 100, 200, 100, QColor(240, 200, 70));
            });
        // With the 10 mm gap the second column starts at 50 + 100 + 10 = 160 mm and the second row
        // at 50 + 50 + 10 = 110 mm. The drag tests rely on these offsets.
        placeTiles(*job->getPositionJob(),
                   job->getEditParam()->getTilePrintTile().value_or(QList<QPoint>()), JOB_WIDTH,
                   JOB_HEIGHT, 2, 2, 10.0, PtDouble(50.0, 50.0));
        // This is the job's own setting; the preview has a separate one, which shownPreview()
        // switches on.
        job->getEditParam()->setTileFreeLocation(true);
        return job;
    }

    // The printer is a roll model, or a flatbed model with a 605 x 505 mm table.
    void usePrinter(bool roll)
    {
        // The two values are set together because the factory looks at the model key, and a roll
        // flag that disagrees with it would describe no real printer.
        i_oPrinter->bRoll = roll;
        i_oPrinter->sModelKey = roll ? QStringLiteral("010501") : QStringLiteral("060101");
        // The roll case neither sets an area nor takes these values back. A test that uses both
        // kinds therefore takes the roll first, as the picture test does, or the flatbed area
        // would still apply.
        if (!roll) {
            i_oPrinter->oModel_m.insert(QStringLiteral("AreaScan"), 605.0);
            i_oPrinter->oModel_m.insert(QStringLiteral("AreaFeed"), 505.0);
            setArea(400.0, 300.0);
            i_oArea.setPrintArea(RectDouble(100.0, 100.0, 400.0, 300.0));
        }
    }

    // The pane's tile layout preview from the factory, shown with the job, tiles placed freely.
    std::unique_ptr<AbLayoutPreviewPanel> shownPreview(const std::shared_ptr<EditJobStructure> &job)
    {
        std::unique_ptr<AbLayoutPreviewPanel> preview(
            LayoutPreviewFactory::getInstance().create(&i_oPane, QStringLiteral("pl_____lp")));
        // The factory gives null for a model without a class, so callers assert on the result
        // before they use it.
        if (!preview)
            return nullptr;
        // The widget needs its size and has to be shown before the tests work out pixel positions
        // in the viewer.
        preview->resize(800, 500);
        preview->show();
        settle();
        // The limits are far wider than the moves the tests make, so they stop none of them. The
        // test of the scan maximum narrows them afterwards.
        preview->forceSetMoveScanLimit(-5000.0, 5000.0);
        preview->forceSetMoveFeedLimit(-50000.0, 100000.0);
        preview->forceSetTarget(&i_oPrint, &i_oArea, {job});
        setFreeLocation(*preview, true);
        // The tests look up the job's painters as soon as they have the preview, so the job is
        // displayed and the pending events are handled before it is returned.
        preview->forceDisp();
        settle();
        return preview;
    }

    // The roll and the flatbed preview are reached by separate casts, each to its own setter. A
    // preview of another kind would be left as it is, without a failure.
    static void setFreeLocation(AbLayoutPreviewPanel &preview, bool free)
    {
        if (auto *roll = dynamic_cast<AbVrTileLayPrevPanel *>(&preview))
            roll->forceSetFreeLocation(free);
        else if (auto *flat = dynamic_cast<AbFlTileLayPrevPanel *>(&preview))
            flat->forceSetFreeLocation(free);
    }

    static TileLayPrevEditing &editingOf(AbLayoutPreviewPanel &preview)
    {
        if (auto *roll = dynamic_cast<AbVrTileLayPrevPanel *>(&preview))
            return roll->getEditing();
        // The cast is to a reference, so a preview that is neither kind throws std::bad_cast here
        // instead of giving a null pointer.
        return dynamic_cast<AbFlTileLayPrevPanel &>(preview).getEditing();
    }

    // The centre of a placed tile in viewer pixels.
    static QPoint centreOf(AbLayoutPreviewPanel &preview, const std::shared_ptr<EditJobStructure> &job,
                           QPoint tile)
    {
        gui::StrategicViewer *viewer = preview.getPreviewPanel()->_getViewer();
        auto *painter = dynamic_cast<JobPainterTile *>(
            preview.getJobPainterMapper().getJobPainter(job->getSubDir()).get());
        // The tile's rectangle is relative to the draw area, so the top left of that area is added
        // to reach viewer pixels. The result follows the tile's present offset; after a move it
        // has to be asked for again.
        const QRectF rect = painter->getJobRect(viewer->getCanvas(), tile);
        return rect.center().toPoint() + viewer->getCanvas().getDrawArea().topLeft();
    }

    static void mouse(AbLayoutPreviewPanel &preview, QEvent::Type type, QPoint at,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        gui::StrategicViewer *viewer = preview.getPreviewPanel()->_getViewer();
        // The held buttons are those down after the event: the button itself for a press or a
        // move, none once it is released.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                         : Qt::MouseButtons(button);
        // By Qt's convention a move has no causing button, so it carries NoButton here and shows
        // the drag through the held buttons alone.
        QMouseEvent event(type, QPointF(at), viewer->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent delivers at once, so offsets and reports can be checked as soon as the call
        // returns.
        QApplication::sendEvent(viewer, &event);
    }

    // Press and release fall on the same point with no move between them, so a click can select a
    // tile but does not shift it.
    static void click(AbLayoutPreviewPanel &preview, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(preview, QEvent::MouseButtonPress, at, button);
        mouse(preview, QEvent::MouseButtonRelease, at, button);
    }

    // The key goes to the panel around the viewer, the same widget that a press is expected to
    // give the focus to. It is sent directly, so it arrives whichever widget has the focus.
    static void key(AbLayoutPreviewPanel &preview, int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(preview.getPreviewPanel()->_getViewerSpnPanel(), &event);
    }

    static void chooseStep(AbLayoutPreviewPanel &preview, const QString &step)
    {
        auto *combo = qobject_cast<gui::StoppableComboBox *>(
            preview.findChild<QObject *>(QStringLiteral("mx_______")));
        // A failed ASSERT leaves this helper only, not the calling test, and needs the helper to
        // return void.
        ASSERT_NE(combo, nullptr);
        // findText gives -1 for a text that is not in the list, which would leave the box with no
        // choice at all.
        combo->setCurrentIndex(combo->findText(step));
    }

    // Tile numbers start at 1, column first. A tile without an offset reads as a default point.
    static PtDouble offsetOf(const std::shared_ptr<EditJobStructure> &job, QPoint tile)
    {
        return job->getPositionJob()->getPosition(tile)->getOffset().value_or(PtDouble());
    }

    // The offsets of the four tiles, column by column.
    static QList<PtDouble> offsetsOf(const std::shared_ptr<EditJobStructure> &job)
    {
        QList<PtDouble> offsets;
        // The order matters to callers: tile (2, 1) has index 2, which the move test uses to leave
        // it out of a comparison.
        for (const QPoint tile : {QPoint(1, 1), QPoint(1, 2), QPoint(2, 1), QPoint(2, 2)})
            offsets.append(offsetOf(job, tile));
        return offsets;
    }

    // Millimetres of a number of viewer dots.
    static double mmOf(AbLayoutPreviewPanel &preview, int dots)
    {
        // An inch is 25.4 mm, so at 96 dots per inch 20 dots are 20 * 25.4 / 96 = 5.29 mm. The
        // width resolution serves for vertical drags too, so the expected values assume the same
        // resolution both ways.
        return dots * 25.4 / preview.getPreviewPanel()->forceGetDpi().getWidth();
    }

    // The factory gets the address of this pane, so it belongs to the fixture and outlives the
    // previews, which are locals of the test bodies.
    RecordingTilePane i_oPane;
};

TEST_F(TileLayoutPreviewTest, FactoryTileFormMakesEachModelsPreview)
{
    const QStringList keys = LayoutPreviewFactory::getTileModelKeys();
    ASSERT_EQ(keys.size(), 28);
    // List equality includes the order, so the tile form has to offer the same models in the same
    // sequence as the other form.
    EXPECT_EQ(keys, LayoutPreviewFactory::getModelKeys());
    for (const QString &modelKey : keys) {
        SCOPED_TRACE(modelKey.toStdString());
        const bool roll = isRollModel(modelKey);
        i_oPrinter->bRoll = roll;
        i_oPrinter->sModelKey = modelKey;
        std::unique_ptr<AbLayoutPreviewPanel> working(
            LayoutPreviewFactory::getInstance().create(&i_oPane, QStringLiteral("pl_____lp")));
        // typeid on a dereferenced null pointer throws, so the pointers are asserted before their
        // types are compared.
        ASSERT_NE(working, nullptr);
        EXPECT_EQ(working->getMode(), AbLayoutPreviewPanel::MODE_WORK);
        EXPECT_EQ(working->objectName(), QStringLiteral("pl_____lp"));
        if (roll) {
            // Each roll model has its own class.
            const std::string name = typeid(*working).name();
            // Compilers decorate the type name in their own ways, so the class name is searched
            // for within it. For the key "010501" the text sought is "TileLayPrev010501".
            EXPECT_NE(name.find(("TileLayPrev" + modelKey).toStdString()), std::string::npos)
                << name;
            EXPECT_NE(dynamic_cast<AbVrTileLayPrevPanel *>(working.get()), nullptr);
        } else {
            // The flatbed models share one class, and typeid demands exactly that class; a
            // subclass would not pass.
            EXPECT_EQ(typeid(*working), typeid(AbFlTileLayPrevPanel));
        }
        // The reference form is made from the class entry without a pane. It has to be of the same
        // class as the working form and differ in its mode.
        std::unique_ptr<AbLayoutPreviewPanel> refer(
            LayoutPreviewFactory::findTileClass(modelKey).oRefer(QStringLiteral("pl_____lp")));
        ASSERT_NE(refer, nullptr);
        EXPECT_EQ(typeid(*refer), typeid(*working));
        EXPECT_EQ(refer->getMode(), AbLayoutPreviewPanel::MODE_REFER);
    }
    // A model without a class gets none.
    i_oPrinter->sModelKey = QStringLiteral("999999");
    EXPECT_EQ(LayoutPreviewFactory::getInstance().create(&i_oPane, QStringLiteral("pl_____lp")),
              nullptr);
}

struct TileMoveCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and has to be unique in the suite.
    const char *sName;
    bool bRoll;
    bool bCentred;
    // Whether keys and drags move the tile in scan.
    bool bScanMoves;
};

class TileMove : public TileLayoutPreviewTest,
                 public ::testing::WithParamInterface<TileMoveCase> {};

// Runs one tile through all four arrow keys and a drag, checking offsets and reports after the
// steps. Where scan is fixed, movement across must change nothing, while movement along works as
// in the other cases.
TEST_P(TileMove, KeysAndDragsMoveOnlyTheSelectedTile)
{
    const TileMoveCase &c = GetParam();
    // With millimetres as the unit, the step "10" equals 10.0 in the offsets.
    i_pEnv->setLengthUnit(gui::LengthUnit::IDX_UNIT_LEN_MM);
    usePrinter(c.bRoll);
    if (c.bCentred)
        setArea(1000.0, -1.0, 1, 0, PtDouble(-1.0, 0.0));
    const auto job = tiledJob();
    const auto preview = shownPreview(job);
    ASSERT_NE(preview, nullptr);
    const QList<PtDouble> before = offsetsOf(job);
    const QPoint tile(2, 1);
    const PtDouble start = offsetOf(job, tile);

    click(*preview, centreOf(*preview, job, tile));
    EXPECT_EQ(i_oPane.take(), QStringList{QStringLiteral("selected 2,1")});
    EXPECT_EQ(editingOf(*preview).getSelectedTile(), tile);

    // Keys by the step "10": Left and Right across, Up along.
    chooseStep(*preview, QStringLiteral("10"));
    const QStringList moved{QStringLiteral("move"), QStringLiteral("end")};
    key(*preview, Qt::Key_Left);
    // X grows to the left on the screen, so Left takes the tile from 160 to 170 mm. In the centred
    // case the offset stays and nothing is reported, not even an end.
    EXPECT_EQ(offsetOf(job, tile), PtDouble(start.getX() + (c.bScanMoves ? 10.0 : 0.0), start.getY()));
    EXPECT_EQ(i_oPane.take(), c.bScanMoves ? moved : QStringList());
    key(*preview, Qt::Key_Right);
    EXPECT_EQ(offsetOf(job, tile), start);
    EXPECT_EQ(i_oPane.take(), c.bScanMoves ? moved : QStringList());
    key(*preview, Qt::Key_Up);
    // Y grows upwards on the screen, so Up takes the tile from 50 to 60 mm.
    EXPECT_EQ(offsetOf(job, tile), PtDouble(start.getX(), start.getY() + 10.0));
    EXPECT_EQ(i_oPane.take(), moved);
    key(*preview, Qt::Key_Down);
    EXPECT_EQ(offsetOf(job, tile), start);
    // The reports of the Down key are dropped so that the drag starts with an empty list.
    i_oPane.take();

    // A drag 20 dots left and 10 up, with the move frame showing until the release.
    const QPoint grab = centreOf(*preview, job, tile);
    mouse(*preview, QEvent::MouseButtonPress, grab);
    mouse(*preview, QEvent::MouseMove, grab + QPoint(-20, -10));
    const auto motion = preview->getJobPainterMapper().getMotionPainter(job->getSubDir());
    EXPECT_TRUE(motion->getMoveFrame().has_value());
    mouse(*preview, QEvent::MouseButtonRelease, grab + QPoint(-20, -10));
    EXPECT_FALSE(motion->getMoveFrame().has_value());
    // The tile was selected already, so the press adds no report. The centred case reports a move
    // as well, because the drag also goes along the feed.
    EXPECT_EQ(i_oPane.take(), moved);
    const PtDouble dragged = offsetOf(job, tile);
    // Dots converted to millimetres are seldom whole numbers, hence the small tolerance where the
    // key steps are compared exactly.
    EXPECT_NEAR(dragged.getX(), start.getX() + (c.bScanMoves ? mmOf(*preview, 20) : 0.0), 1e-9);
    EXPECT_NEAR(dragged.getY(), start.getY() + mmOf(*preview, 10), 1e-9);

    // The other tiles stay where they were.
    QList<PtDouble> after = offsetsOf(job);
    // The moved tile's entry is put back, so comparing the whole lists checks just the other
    // three.
    after[2] = before[2];
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileMove,
                         ::testing::Values(TileMoveCase{"Roll", true, false, true},
                                           TileMoveCase{"RollCentredInScan", true, true, false},
                                           TileMoveCase{"Flatbed", false, false, true}),
                         [](const auto &info) { return std::string(info.param.sName); });

TEST_F(TileLayoutPreviewTest, DragPastTheScanMaximumStopsAtIt)
{
    usePrinter(true);
    const auto job = tiledJob();
    const auto preview = shownPreview(job);
    ASSERT_NE(preview, nullptr);
    const QPoint tile(1, 2);
    // The tile starts at X 50, so it has 30 mm to go before it meets the new maximum.
    preview->forceSetMoveScanLimit(-5000.0, 80.0);
    // There is no click beforehand: the press that begins the drag also selects the tile, which
    // puts "selected 1,2" first in the list below.
    const QPoint grab = centreOf(*preview, job, tile);
    mouse(*preview, QEvent::MouseButtonPress, grab);
    // 50 mm and more to the left, in two steps: the tile stops at 80 mm and stays there.
    const int dots = int(50.0 / mmOf(*preview, 1)) + 1;
    mouse(*preview, QEvent::MouseMove, grab + QPoint(-dots, -4));
    EXPECT_EQ(offsetOf(job, tile).getX(), 80.0);
    mouse(*preview, QEvent::MouseMove, grab + QPoint(-2 * dots, -4));
    EXPECT_EQ(offsetOf(job, tile).getX(), 80.0);
    // Both moves are 4 dots above the grab point and the distance counts from there, so the tile
    // rises by 4 dots, not 8. The stop in scan does not hold back the feed.
    EXPECT_NEAR(offsetOf(job, tile).getY(), 110.0 + mmOf(*preview, 4), 1e-9);
    mouse(*preview, QEvent::MouseButtonRelease, grab + QPoint(-2 * dots, -4));
    // The second move is reported although X was at its maximum already. The extra parentheses
    // keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(i_oPane.take(), (QStringList{QStringLiteral("selected 1,2"), QStringLiteral("move"),
                                           QStringLiteral("move"), QStringLiteral("end")}));
}

TEST_F(TileLayoutPreviewTest, PressesSelectClearOrOnlyTakeTheFocus)
{
    usePrinter(true);
    const auto job = tiledJob();
    const auto preview = shownPreview(job);
    ASSERT_NE(preview, nullptr);
    QMenu menu;
    menu.addAction(QStringLiteral("Rotate"));
    preview->forceSetPopupMenu(&menu);
    const QPoint a = centreOf(*preview, job, QPoint(1, 1));
    const QPoint b = centreOf(*preview, job, QPoint(2, 2));
    // The same painter object is kept through the test, so the checks on it follow how its frame
    // goes on and off.
    const auto selection = std::dynamic_pointer_cast<TileSelectionPainter>(
        preview->getJobPainterMapper().getSelectionPainter(job->getSubDir()));
    ASSERT_NE(selection, nullptr);

    // Tiles not placed freely: the preview only shows.
    setFreeLocation(*preview, false);
    click(*preview, a);
    EXPECT_TRUE(i_oPane.take().isEmpty());
    EXPECT_FALSE(editingOf(*preview).getSelectedTile().has_value());
    setFreeLocation(*preview, true);

    // A press on a tile selects it and frames it; again on the same tile changes nothing.
    click(*preview, a);
    click(*preview, a);
    EXPECT_EQ(i_oPane.take(), QStringList{QStringLiteral("selected 1,1")});
    EXPECT_TRUE(selection->_getEnabled());
    EXPECT_EQ(selection->getSelectionTileNumber(), QPoint(1, 1));

    // Another button on another tile only takes the focus; its release opens the menu over the
    // selected tile.
    QWidget *scroll = preview->getPreviewPanel()->_getViewerSpnPanel();
    // The focus is first put on the viewer and checked, so finding it on the panel later shows
    // that the press moved it.
    preview->getPreviewPanel()->_getViewer()->setFocus();
    ASSERT_FALSE(scroll->hasFocus());
    click(*preview, b, Qt::RightButton);
    EXPECT_TRUE(scroll->hasFocus());
    EXPECT_TRUE(i_oPane.take().isEmpty());
    EXPECT_EQ(editingOf(*preview).getSelectedTile(), QPoint(1, 1));
    EXPECT_TRUE(menu.isVisible());
    // Closing the menu lets the later check tell whether the next right click opened it again.
    menu.hide();

    // A press on empty media clears the selection and its frame, and reports none, once.
    click(*preview, QPoint(5, 5));
    click(*preview, QPoint(5, 5));
    EXPECT_EQ(i_oPane.take(), QStringList{QStringLiteral("selected none")});
    EXPECT_FALSE(editingOf(*preview).getSelectedTile().has_value());
    EXPECT_FALSE(selection->_getEnabled());
    // Without a selected tile there is no menu, and keys move nothing.
    click(*preview, b, Qt::RightButton);
    EXPECT_FALSE(menu.isVisible());
    const QList<PtDouble> before = offsetsOf(job);
    key(*preview, Qt::Key_Up);
    EXPECT_EQ(offsetsOf(job), before);
    EXPECT_TRUE(i_oPane.take().isEmpty());
}

TEST_F(TileLayoutPreviewTest, LosingMediaAdvisesOncePerLoss)
{
    usePrinter(true);
    const auto job = tiledJob();
    const auto preview = shownPreview(job);
    ASSERT_NE(preview, nullptr);
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    click(*preview, centreOf(*preview, job, QPoint(2, 2)));
    i_oPane.take();
    // The advice comes before the report of the cleared selection, and the comparison holds to
    // that order.
    const QStringList lost{QStringLiteral("AJ1_EDT106_MEDIA_WIDTH_ZERO_MP Demo"),
                           QStringLiteral("selected none")};

    i_oPrinter->dMediaWidth = 0.0;
    preview->forceDisp();
    EXPECT_EQ(i_oPane.take(), lost);
    EXPECT_FALSE(editingOf(*preview).getSelectedTile().has_value());
    EXPECT_TRUE(viewer->getCanvas().getPainters().isEmpty());
    preview->forceDisp();
    EXPECT_TRUE(i_oPane.take().isEmpty());
    // The advice came once, yet this counter stands at 2 after the two displays without media.
    EXPECT_EQ(i_oPrinter->iStatusViewShown, 2);

    // Media came back: the next loss advises again.
    i_oPrinter->dMediaWidth = 1000.0;
    preview->forceDisp();
    EXPECT_FALSE(viewer->getCanvas().getPainters().isEmpty());
    EXPECT_TRUE(i_oPane.take().isEmpty());
    i_oPrinter->dMediaWidth = 0.0;
    preview->forceDisp();
    // The cleared selection is reported again although no tile was selected since the media came
    // back, unlike a press on empty media, which reports it once.
    EXPECT_EQ(i_oPane.take(), lost);
}

// Pictures for a look: the roll preview in the middle of dragging a selected tile, and the
// flatbed preview with a selected tile.
TEST_F(TileLayoutPreviewTest, PicturesOfRollAndFlatbedTileLayouts)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool roll : {true, false}) {
        usePrinter(roll);
        // Each job gets its own key, so the two made within this one test stay apart.
        const auto job = tiledJob(roll ? QStringLiteral("20240105_000000_002")
                                       : QStringLiteral("20240105_000000_003"));
        const auto preview = shownPreview(job);
        ASSERT_NE(preview, nullptr);
        const QPoint grab = centreOf(*preview, job, QPoint(2, 1));
        click(*preview, grab);
        settle();
        // The picture is taken before the drag begins; for the roll the state during the drag is
        // laid over it below.
        QImage picture = preview->grab().toImage();
        if (roll) {
            gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
            mouse(*preview, QEvent::MouseButtonPress, grab);
            mouse(*preview, QEvent::MouseMove, grab + QPoint(-30, -25));
            // What the screen shows mid-drag: the last full pass with the overlay above it.
            QImage screen(viewer->size(), QImage::Format_RGB32);
            {
                // A new QImage holds undefined pixels, so only the visible rectangle is painted
                // and later copied. The inner block ends this painter before the image is read.
                QPainter g(&screen);
                viewer->getCanvas().paintOverlay(g, viewer->visibleRegion().boundingRect());
            }
            QPainter g(&picture);
            const QRect visible = viewer->visibleRegion().boundingRect();
            // The picture covers the whole preview, so the viewer's point is first mapped to the
            // preview's coordinates.
            g.drawImage(viewer->mapTo(preview.get(), visible.topLeft()), screen.copy(visible));
        }
        const QString file = roll ? QStringLiteral("/TileLayoutPreviewRollDrag.png")
                                  : QStringLiteral("/TileLayoutPreviewFlatbed.png");
        ASSERT_TRUE(picture.save(folder + file));
        if (roll) {
            // The drag stays open until the picture is saved and is then ended, so no move is
            // pending when the preview goes away.
            mouse(*preview, QEvent::MouseButtonRelease, grab + QPoint(-30, -25));
            settle();
            EXPECT_NE(preview->grab().toImage(), picture) << "the move frame goes on release";
        }
    }
}

} // namespace
} // namespace kelp::layout
