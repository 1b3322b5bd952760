// The editing layout previews: the factory's per-model classes, and selecting and moving jobs
// with synthetic mouse and key events against a mediator that records what it hears.
#include "LayoutTestSupport.h"

#include "layout/AbSelectionPainter.h"
#include "layout/AreaPainters.h"
#include "layout/JobPainterMapper.h"
#include "layout/MarkPainters.h"
#include "layout/AbJobPainter.h"
#include "layout/ui/AbFlLayPrevPanel.h"
#include "layout/ui/AbMotionPainter.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/AbVrLayPrevPanel.h"
#include "layout/ui/LayPrevEditing.h"
#include "layout/ui/LayoutPreviewFactory.h"

#include "editor/IfLayoutMediator.h"
#include "editor/ImageEditJobMapper.h"

#include "gui/LengthUnit.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <typeinfo>
#include <utility>

namespace kelp::layout {
namespace {

using namespace layouttest;

// Drives the editing previews with synthetic events and checks the job offsets, the selection and
// the order of the mediator's calls. Most tests start from a shown roll preview with two jobs,
// which the fixture places, adds to the selection and hands over as the target. The events are
// delivered synchronously, so offsets and calls can be read right after each one. Taking the
// recorded calls also empties the list, so a check sees just what came since the last take. Jobs,
// area, printer and selection are shared with the preview, and a test changes them directly and
// then redraws or sets the target again.
class RecordingMediator final : public editor::IfLayoutMediator {
public:
    void reportChangePrevSelected() override { i_sCall_l.append(QStringLiteral("selected")); }
    void reportChangePrevScale() override { i_sCall_l.append(QStringLiteral("scale")); }
    void reportChangePrevMove() override { i_sCall_l.append(QStringLiteral("move")); }
    void reportEndPrevMotion() override { i_sCall_l.append(QStringLiteral("end")); }
    void reportShowAdvice(const QString &text) override { i_sCall_l.append(text); }
    // The calls heard since the last take.
    QStringList take() { return std::exchange(i_sCall_l, {}); }

private:
    QStringList i_sCall_l;
};

// Keeps each log message as one line, with the text of an attached exception behind it, so that a
// search finds a class name whichever of the two carries it.
class LogCapture final : public foundation::LogHandler {
public:
    void publish(const foundation::LogRecord &record) override
    {
        QString line = record.getMessage();
        if (record.getThrown()) {
            // The text behind an exception pointer can be reached only by throwing it again.
            // Something not derived from std::exception has no text to read, and the line then
            // stays the plain message.
            try {
                std::rethrow_exception(record.getThrown());
            } catch (const std::exception &e) {
                line += QLatin1Char(' ') + QString::fromUtf8(e.what());
            } catch (...) {
            }
        }
        i_sLine_l.append(line);
    }
    void flush() override {}
    void close() override {}
    // Counts lines, not occurrences: a line that holds the part twice adds 1.
    int count(const QString &part) const
    {
        int found = 0;
        for (const QString &line : i_sLine_l)
            found += line.contains(part) ? 1 : 0;
        return found;
    }

private:
    QStringList i_sLine_l;
};

class LayoutPreviewEditingTest : public LayoutFixture {
protected:
    // Tests that create previews through the factory need the classes registered. gtest builds a
    // new fixture for every test, so this can run many times in one process.
    LayoutPreviewEditingTest() { LayoutPreviewFactory::registerClasses(); }

    static void settle()
    {
        // Handling one event can post others, such as a repaint after a resize, so one round may
        // not be enough. The fixed number of rounds also ends when events keep coming.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // A shown roll preview of two jobs, A at (50, 50) and B at (400, 50), on a 1000 mm roll.
    std::unique_ptr<AbVrLayPrevPanel> rollPreview()
    {
        setArea(1000.0, -1.0);
        i_oJobA = makeImageJob(QStringLiteral("20240104_000000_001"), 200.0, 100.0,
                               {QColor(250, 200, 60)}, QSize(200, 100));
        i_oJobB = makeImageJob(QStringLiteral("20240104_000000_002"), 150.0, 100.0,
                               {QColor(120, 200, 250)}, QSize(150, 100));
        // In scan A covers 50 to 250 mm and B 400 to 550 mm. The gap of 150 mm keeps a click on
        // one job's centre from hitting the other.
        place(i_oJobA, 50.0, 50.0);
        place(i_oJobB, 400.0, 50.0);
        // The mediator is a fixture member and the tests hold the preview as a local, so the
        // preview is destroyed first and its pointer stays valid.
        auto preview = std::make_unique<AbVrLayPrevPanel>(&i_oMediator, QStringLiteral("pl_____lp"));
        preview->resize(800, 500);
        preview->show();
        settle();
        i_oSelection.addImageEditJobState({i_oJobA, i_oJobB});
        preview->forceSetTarget(&i_oPrint, &i_oArea, {i_oJobA, i_oJobB}, &i_oSelection);
        preview->forceDisp();
        settle();
        return preview;
    }

    // The centre of a job in viewer pixels.
    static QPoint centreOf(AbLayoutPreviewPanel &preview, const std::shared_ptr<EditJobStructure> &job)
    {
        // The job's rectangle is relative to the canvas's draw area, while mouse events count from
        // the viewer's corner, so the draw area's corner is added. A centre at (120, 80) with the
        // draw area at (30, 40) gives (150, 120). The result holds for the present scale and
        // offsets, so it has to be taken anew after a job or the area changes.
        gui::StrategicViewer *viewer = preview.getPreviewPanel()->_getViewer();
        const QRectF rect = preview.getJobPainterMapper()
                                .getJobPainter(job->getSubDir())
                                ->getJobRect(true, viewer->getCanvas());
        return rect.center().toPoint() + viewer->getCanvas().getDrawArea().topLeft();
    }

    static void mouse(AbLayoutPreviewPanel &preview, QEvent::Type type, QPoint at,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      Qt::MouseButton button = Qt::LeftButton)
    {
        gui::StrategicViewer *viewer = preview.getPreviewPanel()->_getViewer();
        // As in Qt's own events, a release no longer lists its button as held, and a move names no
        // button of its own but lists the held one. A move sent without a press therefore still
        // claims a held left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                         : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), viewer->mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        // sendEvent returns after the handlers have run, so a test can check the outcome at once
        // without settling.
        QApplication::sendEvent(viewer, &event);
    }

    static void key(AbLayoutPreviewPanel &preview, int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        // Keys go to the panel around the viewer, not to the viewer that takes the mouse events. A
        // press is sent without a release, so a key's whole effect has to come from the press.
        QApplication::sendEvent(preview.getPreviewPanel()->_getViewerSpnPanel(), &event);
    }

    static PtDouble offsetOf(const std::shared_ptr<EditJobStructure> &job)
    {
        // A job without an offset reads as a default point, so this cannot tell an unplaced job
        // from one placed there.
        return job->getPositionJob()->getOffset().value_or(PtDouble());
    }

    // Millimetres of a number of viewer dots.
    static double mmOf(AbLayoutPreviewPanel &preview, int dots)
    {
        // At 72 dpi, 20 dots are 20 * 25.4 / 72 = 7.06 mm. The horizontal resolution also serves
        // for vertical distances, which holds while both are equal. The resolution is read at the
        // call, so a later change of scale makes an earlier result stale.
        return dots * 25.4 / preview.getPreviewPanel()->forceGetDpi().getWidth();
    }

    RecordingMediator i_oMediator;
    editor::ImageEditJobMapper i_oSelection;
    // Both jobs stay null until rollPreview() makes them, so a test that does not call it has to
    // bring its own.
    std::shared_ptr<EditJobStructure> i_oJobA;
    std::shared_ptr<EditJobStructure> i_oJobB;
};

TEST_F(LayoutPreviewEditingTest, FactoryMakesEachModelsClassInBothForms)
{
    const QStringList keys = LayoutPreviewFactory::getModelKeys();
    ASSERT_EQ(keys.size(), 28);
    RecordingMediator mediator;
    for (const QString &modelKey : keys) {
        SCOPED_TRACE(modelKey.toStdString());
        // The first two characters of the key decide: a key such as 040202 starts with none of
        // these four, so a flatbed class is expected.
        const bool roll = QStringList{QStringLiteral("01"), QStringLiteral("02"),
                                      QStringLiteral("05"), QStringLiteral("07")}
                              .contains(modelKey.left(2));
        // The factory call below gets no model key, so the printer has to carry the model before
        // each call.
        i_oPrinter->bRoll = roll;
        i_oPrinter->sModelKey = modelKey;
        std::unique_ptr<editor::IfLayoutPreviewPanel> working(
            LayoutPreviewFactory::getInstance().create(&mediator, QStringLiteral("pl_____lp")));
        ASSERT_NE(working, nullptr);
        const std::string name = typeid(*working).name();
        // Compilers decorate typeid names differently, so the class name is looked for inside the
        // text instead of being compared with the whole of it.
        EXPECT_NE(name.find(("LayPrev" + modelKey).toStdString()), std::string::npos) << name;
        auto *panel = dynamic_cast<AbLayoutPreviewPanel *>(working.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getMode(), AbLayoutPreviewPanel::MODE_WORK);
        // Comparing with the roll flag checks both directions: a roll model has to be a roll
        // panel, and a flatbed model must not be one.
        EXPECT_EQ(dynamic_cast<AbVrLayPrevPanel *>(panel) != nullptr, roll);
        EXPECT_EQ(dynamic_cast<editor::IfFlLayoutPreviewPanel *>(panel) != nullptr, !roll);
        EXPECT_EQ(panel->objectName(), QStringLiteral("pl_____lp"));

        std::unique_ptr<AbLayoutPreviewPanel> refer(
            LayoutPreviewFactory::findClass(modelKey).oRefer(QStringLiteral("pl_____lp")));
        ASSERT_NE(refer, nullptr);
        // Both forms are the same class, so the mode is what tells a display-only panel from a
        // working one.
        EXPECT_EQ(typeid(*refer), typeid(*working));
        EXPECT_EQ(refer->getMode(), AbLayoutPreviewPanel::MODE_REFER);
    }

    // A model without a class: none, and the failure is logged.
    auto capture = std::make_shared<LogCapture>();
    foundation::Logger *logger = foundation::AppLogger::getLogger();
    ASSERT_NE(logger, nullptr);
    // The logger outlives this test, so the handler is taken off again below. The checks in
    // between are EXPECTs, which do not return early, so a failing one cannot leave it attached.
    logger->addHandler(capture);
    for (const QString &modelKey : {QStringLiteral("999999"), QString()}) {
        i_oPrinter->sModelKey = modelKey;
        EXPECT_EQ(LayoutPreviewFactory::getInstance().create(&mediator, QStringLiteral("pl_____lp")),
                  nullptr);
    }
    logger->removeHandler(capture);
    EXPECT_EQ(capture->count(QStringLiteral("rip.editor.image.preview.LayPrev999999")), 1);
    // This shorter text is also part of the line for 999999, so 2 stands for one logged failure a
    // key, not two for the empty one.
    EXPECT_EQ(capture->count(QStringLiteral("rip.editor.image.preview.LayPrev")), 2);
}

TEST_F(LayoutPreviewEditingTest, ClicksSelectAndCtrlClicksToggle)
{
    const auto preview = rollPreview();
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    // Taken before anything is selected, this picture is the reference for the later ones: a
    // selection has to differ from it, and a removed frame has to restore it.
    const QImage plain = viewer->grab().toImage();
    const QPoint a = centreOf(*preview, i_oJobA);
    const QPoint b = centreOf(*preview, i_oJobB);

    // A plain click selects A; a Ctrl-click adds B.
    mouse(*preview, QEvent::MouseButtonPress, a);
    mouse(*preview, QEvent::MouseButtonRelease, a);
    mouse(*preview, QEvent::MouseButtonPress, b, Qt::ControlModifier);
    mouse(*preview, QEvent::MouseButtonRelease, b, Qt::ControlModifier);
    // Each press and release pair reports once, so the two clicks give two entries.
    EXPECT_EQ(i_oMediator.take(), (QStringList{QStringLiteral("selected"), QStringLiteral("selected")}));
    EXPECT_TRUE(i_oSelection.getSelected(i_oJobA->getSubDir()));
    EXPECT_TRUE(i_oSelection.getSelected(i_oJobB->getSubDir()));
    settle();
    const QImage both = viewer->grab().toImage();
    EXPECT_NE(both, plain);

    // A Ctrl-click on the selected B deselects it, and its frame goes.
    mouse(*preview, QEvent::MouseButtonPress, b, Qt::ControlModifier);
    mouse(*preview, QEvent::MouseButtonRelease, b, Qt::ControlModifier);
    EXPECT_EQ(i_oMediator.take(), QStringList{QStringLiteral("selected")});
    EXPECT_FALSE(i_oSelection.getSelected(i_oJobB->getSubDir()));
    settle();
    const QImage onlyA = viewer->grab().toImage();
    // Where B's frame was, the picture must match the reference again. The whole pictures cannot
    // be compared, because A still has its frame.
    const QRectF frameB = preview->getJobPainterMapper()
                              .getJobPainter(i_oJobB->getSubDir())
                              ->getJobRect(false, viewer->getCanvas())
                              .translated(viewer->getCanvas().getDrawArea().topLeft());
    for (int x = int(frameB.left()); x <= int(frameB.right()); ++x)
        for (const int y : {int(frameB.top()), int(frameB.top()) + 1}) {
            // Two rows are compared because the edge may lie between pixels: a top of 60.7 checks
            // rows 60 and 61. ASSERT stops at the first wrong pixel instead of reporting the whole
            // edge.
            ASSERT_EQ(onlyA.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
        }
    EXPECT_NE(onlyA, plain) << "A keeps its frame";

    // A Ctrl-click on empty space changes nothing.
    mouse(*preview, QEvent::MouseButtonPress, QPoint(5, 5), Qt::ControlModifier);
    mouse(*preview, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::ControlModifier);
    EXPECT_TRUE(i_oMediator.take().isEmpty());
    EXPECT_EQ(i_oSelection.getSelectedCount(), 1);

    // A plain click on empty space clears the selection; a right click selects nothing.
    mouse(*preview, QEvent::MouseButtonPress, b, Qt::NoModifier, Qt::RightButton);
    mouse(*preview, QEvent::MouseButtonRelease, b, Qt::NoModifier, Qt::RightButton);
    EXPECT_FALSE(i_oSelection.getSelected(i_oJobB->getSubDir()));
    mouse(*preview, QEvent::MouseButtonPress, QPoint(5, 5));
    mouse(*preview, QEvent::MouseButtonRelease, QPoint(5, 5));
    // The calls were not taken after the right click, so a report from it would show up here as a
    // second entry.
    EXPECT_EQ(i_oMediator.take(), QStringList{QStringLiteral("selected")});
    EXPECT_EQ(i_oSelection.getSelectedCount(), 0);
}

TEST_F(LayoutPreviewEditingTest, DragMovesEverySelectedJobWithinTheLimits)
{
    const auto preview = rollPreview();
    const QPoint a = centreOf(*preview, i_oJobA);
    const QPoint b = centreOf(*preview, i_oJobB);
    mouse(*preview, QEvent::MouseButtonPress, a);
    mouse(*preview, QEvent::MouseButtonRelease, a);
    mouse(*preview, QEvent::MouseButtonPress, b, Qt::ControlModifier);
    mouse(*preview, QEvent::MouseButtonRelease, b, Qt::ControlModifier);
    // Drops the two reports of the selecting clicks, so that the list checked after the drag holds
    // the drag's calls alone.
    i_oMediator.take();

    // A plain press on the selected A keeps both and drags both: 20 dots left, 10 up.
    mouse(*preview, QEvent::MouseButtonPress, a);
    // Checked before the mouse moves, since a plain press that narrowed the selection to A would
    // leave B behind in the drag.
    EXPECT_EQ(i_oSelection.getSelectedCount(), 2);
    mouse(*preview, QEvent::MouseMove, a + QPoint(-20, -10));
    const double left = mmOf(*preview, 20);
    const double up = mmOf(*preview, 10);
    // Scan grows to the left and feed upwards in this view, so a move by (-20, -10) dots raises
    // both offsets.
    EXPECT_NEAR(offsetOf(i_oJobA).getX(), 50.0 + left, 1e-9);
    EXPECT_NEAR(offsetOf(i_oJobA).getY(), 50.0 + up, 1e-9);
    EXPECT_NEAR(offsetOf(i_oJobB).getX(), 400.0 + left, 1e-9);
    EXPECT_NEAR(offsetOf(i_oJobB).getY(), 50.0 + up, 1e-9);
    // The painter is held across the release, so the same object can be seen with a move frame
    // during the drag and without one after it.
    const auto motion = preview->getJobPainterMapper().getMotionPainter(i_oJobB->getSubDir());
    EXPECT_TRUE(motion->getMoveFrame().has_value());
    mouse(*preview, QEvent::MouseButtonRelease, a + QPoint(-20, -10));
    EXPECT_EQ(i_oMediator.take(), (QStringList{QStringLiteral("move"), QStringLiteral("end")}));
    EXPECT_FALSE(motion->getMoveFrame().has_value());

    // B at the scan maximum: a drag further left moves neither in scan, both in feed.
    place(i_oJobB, 5000.0, 50.0);
    const PtDouble atA = offsetOf(i_oJobA);
    const QPoint grab = centreOf(*preview, i_oJobA);
    mouse(*preview, QEvent::MouseButtonPress, grab);
    mouse(*preview, QEvent::MouseMove, grab + QPoint(-30, 0));
    EXPECT_EQ(offsetOf(i_oJobA), atA);
    EXPECT_EQ(offsetOf(i_oJobB), PtDouble(5000.0, 50.0));
    mouse(*preview, QEvent::MouseMove, grab + QPoint(-30, 10));
    EXPECT_EQ(offsetOf(i_oJobB).getX(), 5000.0);
    // Feed is reckoned from B's 50 mm: 10 dots down lower it by their length in millimetres,
    // although the scan part of the same move is refused.
    EXPECT_NEAR(offsetOf(i_oJobB).getY(), 50.0 - mmOf(*preview, 10), 1e-9);
    mouse(*preview, QEvent::MouseButtonRelease, grab + QPoint(-30, 10));
    EXPECT_EQ(i_oMediator.take(), (QStringList{QStringLiteral("move"), QStringLiteral("end")}));

    // Moves without a press, and a release without a move, report nothing.
    mouse(*preview, QEvent::MouseMove, grab + QPoint(-60, 10));
    mouse(*preview, QEvent::MouseButtonPress, centreOf(*preview, i_oJobA));
    mouse(*preview, QEvent::MouseButtonRelease, centreOf(*preview, i_oJobA));
    EXPECT_TRUE(i_oMediator.take().isEmpty());
}

TEST_F(LayoutPreviewEditingTest, ArrowKeysMoveByTheChosenStep)
{
    // Set before the preview is built, so that the step of 10 chosen below means millimetres, as
    // the expected offsets do.
    i_pEnv->setLengthUnit(gui::LengthUnit::IDX_UNIT_LEN_MM);
    const auto preview = rollPreview();
    auto *combo = qobject_cast<gui::StoppableComboBox *>(
        preview->findChild<QObject *>(QStringLiteral("mx_______")));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("10")));
    // No selection: keys do nothing.
    key(*preview, Qt::Key_Up);
    EXPECT_EQ(offsetOf(i_oJobA), PtDouble(50.0, 50.0));

    i_oSelection.setSelected(i_oJobA->getSubDir(), true);
    i_oSelection.setSelected(i_oJobB->getSubDir(), true);
    // The selection was changed directly and not by clicks, so the target is set again for the
    // preview to take up the two selected jobs.
    preview->forceSetTarget(&i_oPrint, &i_oArea, {i_oJobA, i_oJobB}, &i_oSelection);
    struct Case {
        int iKey;
        PtDouble oA;
        PtDouble oB;
    };
    // The cases form a chain, each starting where the last one ended: up takes feed from 50 to 60,
    // left takes A's scan from 50 to 60, and right and down undo them. Their order therefore
    // matters, and the last one restores the offsets that the check of the feed minimum starts
    // from.
    for (const Case &c : {Case{Qt::Key_Up, {50.0, 60.0}, {400.0, 60.0}},
                          Case{Qt::Key_Left, {60.0, 60.0}, {410.0, 60.0}},
                          Case{Qt::Key_Right, {50.0, 60.0}, {400.0, 60.0}},
                          Case{Qt::Key_Down, {50.0, 50.0}, {400.0, 50.0}}}) {
        key(*preview, c.iKey);
        EXPECT_EQ(offsetOf(i_oJobA), c.oA) << c.iKey;
        EXPECT_EQ(offsetOf(i_oJobB), c.oB) << c.iKey;
        // One key press reports like a whole drag, first the move and then its end.
        EXPECT_EQ(i_oMediator.take(), (QStringList{QStringLiteral("move"), QStringLiteral("end")}));
    }
    // Other keys, and a step beyond the feed minimum, are cut short.
    key(*preview, Qt::Key_PageUp);
    EXPECT_TRUE(i_oMediator.take().isEmpty());
    // A full step of 10 would take B to -50005, so it is cut to the 5 mm left before -50000. The
    // cut step applies to both jobs, which is why A goes from 50 to 45 and not to 40.
    place(i_oJobB, 400.0, -49995.0);
    key(*preview, Qt::Key_Down);
    EXPECT_EQ(offsetOf(i_oJobA), PtDouble(50.0, 45.0));
    EXPECT_EQ(offsetOf(i_oJobB), PtDouble(400.0, -50000.0));
}

TEST_F(LayoutPreviewEditingTest, ScanCentringAndSealPanelingKeepTheScanOffset)
{
    const auto preview = rollPreview();
    i_oSelection.setSelected(i_oJobA->getSubDir(), true);
    i_oSelection.setSelected(i_oJobB->getSubDir(), true);
    preview->forceSetTarget(&i_oPrint, &i_oArea, {i_oJobA, i_oJobB}, &i_oSelection);
    // No step is chosen in this test, so the expected offsets are built from whatever step the
    // preview starts with.
    const double step = preview->_getKeyMovValue();

    // Scan centring: only feed moves, by drag and by key.
    setArea(1000.0, -1.0, 1, 0, PtDouble(-1.0, 0.0));
    preview->forceDisp();
    // Located after the redraw, because the new centring can shift where the job lies in the
    // viewer.
    const QPoint a = centreOf(*preview, i_oJobA);
    mouse(*preview, QEvent::MouseButtonPress, a);
    mouse(*preview, QEvent::MouseMove, a + QPoint(-20, -20));
    mouse(*preview, QEvent::MouseButtonRelease, a + QPoint(-20, -20));
    EXPECT_EQ(offsetOf(i_oJobA).getX(), 50.0);
    EXPECT_NEAR(offsetOf(i_oJobA).getY(), 50.0 + mmOf(*preview, 20), 1e-9);
    i_oMediator.take();
    key(*preview, Qt::Key_Left);
    key(*preview, Qt::Key_Right);
    EXPECT_EQ(offsetOf(i_oJobA).getX(), 50.0);
    // Left and right would cancel out, so the unchanged offset alone proves little. The empty list
    // shows that neither key moved anything.
    EXPECT_TRUE(i_oMediator.take().isEmpty());

    // A seal-paneled job keeps its scan offset whichever job was selected first; the other
    // moves.
    setArea(1000.0, -1.0);
    i_oJobA->getEditParam()->setPanelType(XmlEdit::IDX_PANEL_SEAL);
    preview->forceDisp();
    // Unlike a scan limit, which stops the whole selection, the seal setting holds back its own
    // job alone: A stays at 50 while B takes the full step.
    key(*preview, Qt::Key_Left);
    EXPECT_EQ(offsetOf(i_oJobA).getX(), 50.0);
    EXPECT_EQ(offsetOf(i_oJobB).getX(), 400.0 + step);
    // The key press had A as the first job, and this drag is started on B, so the rule is checked
    // from both sides. B's distances add up: the key's step and then the 20 dots.
    const QPoint b = centreOf(*preview, i_oJobB);
    mouse(*preview, QEvent::MouseButtonPress, b);
    mouse(*preview, QEvent::MouseMove, b + QPoint(-20, 0));
    mouse(*preview, QEvent::MouseButtonRelease, b + QPoint(-20, 0));
    EXPECT_EQ(offsetOf(i_oJobA).getX(), 50.0);
    EXPECT_NEAR(offsetOf(i_oJobB).getX(), 400.0 + step + mmOf(*preview, 20), 1e-9);
}

TEST_F(LayoutPreviewEditingTest, SealReferenceLineFollowsTheOneSealJob)
{
    setArea(1000.0, -1.0);
    auto seal = makeImageJob(QStringLiteral("20240104_000000_003"), 80.0, 50.0,
                             {QColor(150, 230, 150)}, QSize(160, 100), [](XmlEdit &e) {
                                 e.setPanelType(XmlEdit::IDX_PANEL_SEAL);
                                 e.setSealCounts(4);
                                 e.setSealScanCounts(2);
                                 e.setSealReferenceLine(true);
                             });
    place(seal, 100.0, 30.0);
    AbVrLayPrevPanel preview(&i_oMediator, QStringLiteral("pl_____lp"));
    preview.resize(600, 400);
    preview.show();
    settle();
    preview.forceSetTarget(&i_oPrint, &i_oArea, {seal}, &i_oSelection);
    preview.forceDisp();
    const auto painters = preview._createViewerPainterList();
    // Guards the index below, which would run past the end of a shorter list. The reference line
    // is expected right after the first painter.
    ASSERT_GE(painters.size(), 2);
    EXPECT_EQ(painters[1], preview.getReferenceLinePainter());
    EXPECT_TRUE(preview.getReferenceLinePainter()->isDraw());

    seal->getEditParam()->setSealReferenceLine(false);
    preview.forceDisp();
    // The painter is asked directly: once the job's setting is off and the preview redrawn, it no
    // longer counts as drawn.
    EXPECT_FALSE(preview.getReferenceLinePainter()->isDraw());
    auto other = makeImageJob(QStringLiteral("20240104_000000_004"), 80.0, 50.0,
                              {QColor(150, 230, 150)}, QSize(160, 100));
    preview.forceSetTarget(&i_oPrint, &i_oArea, {seal, other}, &i_oSelection);
    // With a second job handed over, the list itself is checked: the reference line's painter must
    // not be in it.
    EXPECT_FALSE(preview._createViewerPainterList().contains(preview.getReferenceLinePainter()));
}

TEST_F(LayoutPreviewEditingTest, ZeroMediaWidthAdvisesOnceAndEmptiesThePreview)
{
    const auto preview = rollPreview();
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    i_oSelection.setSelected(i_oJobA->getSubDir(), true);
    preview->forceSetTarget(&i_oPrint, &i_oArea, {i_oJobA, i_oJobB}, &i_oSelection);
    const QString advice = QStringLiteral("AJ1_EDT106_MEDIA_WIDTH_ZERO_MP Demo");

    i_oPrinter->dMediaWidth = 0.0;
    preview->forceDisp();
    // The advice has to come before the report of the changed selection, and both come within the
    // redraw itself.
    EXPECT_EQ(i_oMediator.take(), (QStringList{advice, QStringLiteral("selected")}));
    EXPECT_EQ(i_oSelection.getSelectedCount(), 0);
    EXPECT_TRUE(viewer->getCanvas().getPainters().isEmpty());
    EXPECT_TRUE(preview->getEditing().getSelectedJobs().isEmpty());
    // The width is still zero, so this redraw must stay silent. The advice is tied to the change
    // to zero, not to each redraw that finds it.
    preview->forceDisp();
    EXPECT_TRUE(i_oMediator.take().isEmpty());
    // The status view's count stands at 2 after two redraws at zero width, although the advice was
    // heard once.
    EXPECT_EQ(i_oPrinter->iStatusViewShown, 2);

    // A valid width in between: the next zero width advises again.
    i_oPrinter->dMediaWidth = 1000.0;
    preview->forceDisp();
    EXPECT_FALSE(viewer->getCanvas().getPainters().isEmpty());
    i_oPrinter->dMediaWidth = 0.0;
    preview->forceDisp();
    // Nothing was selected again in between, yet "selected" is reported once more, so it goes with
    // the advice and not with an actual change of the selection.
    EXPECT_EQ(i_oMediator.take(), (QStringList{advice, QStringLiteral("selected")}));
}

// Pictures for a look: a roll preview in the middle of dragging two selected jobs, and flatbed
// previews with the LED pointer's area and with the register mark.
TEST_F(LayoutPreviewEditingTest, PicturesOfRollAndFlatbedPreviews)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // The block ends this preview's life before the shared printer is switched from roll to
        // flatbed below.
        const auto preview = rollPreview();
        const QPoint a = centreOf(*preview, i_oJobA);
        const QPoint b = centreOf(*preview, i_oJobB);
        mouse(*preview, QEvent::MouseButtonPress, a);
        mouse(*preview, QEvent::MouseButtonRelease, a);
        mouse(*preview, QEvent::MouseButtonPress, b, Qt::ControlModifier);
        mouse(*preview, QEvent::MouseButtonRelease, b, Qt::ControlModifier);
        settle();
        // Grabbed after the selection and before the drag, this serves as the background onto
        // which the viewer's drag image is laid.
        QImage dragging = preview->grab().toImage();
        gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
        mouse(*preview, QEvent::MouseButtonPress, b);
        mouse(*preview, QEvent::MouseMove, b + QPoint(-20, -10));
        mouse(*preview, QEvent::MouseMove, b + QPoint(-40, -25));
        // What the screen shows mid-drag: the image of the last full pass with the move frames
        // of the overlay layer above it (a grab would paint everything anew).
        QImage screen(viewer->size(), QImage::Format_RGB32);
        {
            QPainter g(&screen);
            viewer->getCanvas().paintOverlay(g, viewer->visibleRegion().boundingRect());
        }
        {
            QPainter g(&dragging);
            const QRect visible = viewer->visibleRegion().boundingRect();
            // The viewer is a child somewhere inside the preview, so its visible corner is mapped
            // to the preview's coordinates to land on the same spot of the grab.
            g.drawImage(viewer->mapTo(preview.get(), visible.topLeft()), screen.copy(visible));
        }
        ASSERT_TRUE(dragging.save(folder + QStringLiteral("/LayoutPreviewRollDrag.png")));
        mouse(*preview, QEvent::MouseButtonRelease, b + QPoint(-40, -25));
        settle();
        EXPECT_NE(preview->grab().toImage(), dragging) << "the move frames go on release";
    }
    i_oPrinter->bRoll = false;
    i_oPrinter->oModel_m.insert(QStringLiteral("AreaScan"), 605.0);
    i_oPrinter->oModel_m.insert(QStringLiteral("AreaFeed"), 505.0);
    setArea(400.0, 300.0, 0, 0, PtDouble(0.0, 0.0));
    i_oArea.setPrintArea(RectDouble(100.0, 100.0, 400.0, 300.0));
    auto job = makeImageJob(QStringLiteral("20240104_000000_020"), 150.0, 100.0,
                            {QColor(250, 200, 60)}, QSize(150, 100));
    place(job, 20.0, 30.0);
    struct Case {
        const char *sModel;
        const char *sCapability;
        IfPreviewPrinter::AreaPoints oPoints;
        const char *sFile;
    };
    for (const Case &c : {Case{"040202", "A_PositionAdjustmentLED", {QPoint(150, 120), QPoint(420, 330)},
                               "LayoutPreviewFlatbedLed.png"},
                          Case{"060101", "A_PositionAdjustmentRegisterMark",
                               {QPoint(3000, 2500), QPoint()}, "LayoutPreviewFlatbedRegisterMark.png"}}) {
        i_oPrinter->sModelKey = QString::fromLatin1(c.sModel);
        // The model values outlast a round of the loop, so the LED capability is taken out again.
        // Otherwise the register mark case would run with both.
        i_oPrinter->oModel_m.remove(QStringLiteral("A_PositionAdjustmentLED"));
        i_oPrinter->oModel_m.insert(QString::fromLatin1(c.sCapability), 1.0);
        i_oPrinter->oAreaPoints = c.oPoints;
        std::unique_ptr<editor::IfLayoutPreviewPanel> made(
            LayoutPreviewFactory::getInstance().create(&i_oMediator, QStringLiteral("pl_____lp")));
        // The unique pointer keeps ownership and this one just borrows the panel for the flatbed
        // calls. It ends with the round, before the next model is set.
        auto *preview = dynamic_cast<AbFlLayPrevPanel *>(made.get());
        ASSERT_NE(preview, nullptr);
        preview->resize(700, 650);
        preview->show();
        settle();
        i_oSelection.addImageEditJobState({job});
        i_oSelection.setSelected(job->getSubDir(), true);
        preview->forceSetTarget(&i_oPrint, &i_oArea, {job}, &i_oSelection);
        // Both states are set in both cases, so what differs between the rounds is the model, its
        // capability and the points.
        preview->forceSetLedState(PainterLedPointer::STATE_AREA);
        preview->forceSetRegisterMarkState(PainterRegisterMark::STATE_VALID);
        preview->forceGetLed();
        preview->forceGetRegisterMark();
        preview->forceDisp();
        settle();
        const QImage picture = preview->grab().toImage();
        ASSERT_TRUE(picture.save(folder + QLatin1Char('/') + QString::fromLatin1(c.sFile)));
        // The mark is drawn; state 0 takes it away.
        gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
        // Selection, job and size stay the same between the two grabs, so a difference can be put
        // down to the states reset in between.
        const QImage marked = viewer->grab().toImage();
        preview->forceSetLedState(PainterLedPointer::STATE_NONE);
        preview->forceSetRegisterMarkState(0);
        preview->forceDisp();
        settle();
        EXPECT_NE(viewer->grab().toImage(), marked) << c.sFile;
    }
}

} // namespace
} // namespace kelp::layout
