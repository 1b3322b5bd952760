// The layout preview of the job editor end to end on `make run`'s demo installation (a roll
// printer on the File port): a PDF through the hot folder printed once as it came, then the job
// editor opened from the job list, the job clicked in the layout tab's preview and moved with
// the Left key twice at a step of 10 mm, the editor's Update, and a second print. The printer
// data read back shows the second sheet 20 mm further along the scan than the first. A picture
// of the layout tab as it opened and with the moved job is saved when KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"
#include "EditorSteps.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/AbJobPainter.h"
#include "layout/JobPainterMapper.h"
#include "layout/ui/AbLayoutPreviewPanel.h"
#include "layout/ui/AbPreviewPanel.h"
#include "layout/ui/VrPreviewPanel.h"

#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"

#include "shell/MainWindowHolder.h"


#include "jobmodel/IfJobEditorState.h"

#include "settings/XmlEnv.h"

#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"


#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kelp::startuptest {
namespace {

class LayoutPreviewStartTest : public DemoProgramTest {
protected:
    void steps();
};

void LayoutPreviewStartTest::steps()
{
    started();
    if (HasFatalFailure())
        return;
    EditorSteps editing(*i_pWindow, *i_pList);
    // The step is read in the operator's length unit: the demo's is mm.
    ASSERT_EQ(settings::XmlEnv::getInstance()->getLengthUnit(), settings::XmlEnv::IDX_UNIT_LEN_MM);

    const QString file = QStringLiteral("poster.pdf");
    spool(file, QStringLiteral("rip/two-pages.pdf"));
    if (HasFatalFailure())
        return;
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    // RIP then print the job; the sheet as the printer data places it.
    std::optional<test::VexPrintData> first;
    print(file, first);
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(first->sheets.first().rctSheet.isEmpty());

    // The editor opens on its layout tab, whose preview is the printer model's.
    editing.edit({file});
    ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> editor = EditorSteps::openEditor();
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("tp_______"));
    ASSERT_NE(tabs, nullptr);
    auto *pane = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->getLayoutPreview(), nullptr) << test::str(said());
    auto *preview = dynamic_cast<layout::AbLayoutPreviewPanel *>(pane->getLayoutPreview());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), QString::fromLatin1(editor::AbImageEditPanel::PNL_LAYOUT_PREVIEW));
    EXPECT_TRUE(pane->isAncestorOf(preview));
    QCoreApplication::processEvents();

    auto *step = qobject_cast<gui::StoppableComboBox *>(
        preview->findChild<QObject *>(QStringLiteral("mx_______")));
    ASSERT_NE(step, nullptr);
    step->setCurrentIndex(step->findText(QStringLiteral("10")));
    ASSERT_EQ(step->currentText(), QStringLiteral("10"));

    // The operator fits the view to the media width first, so the job is large enough to aim at.
    snapWindow(editor, QStringLiteral("layout-preview-roll-opened"));
    QAbstractButton *fit =
        preview->getPreviewPanel()->_getButton(QString::fromLatin1(layout::VrPreviewPanel::BTN_FIT));
    ASSERT_NE(fit, nullptr);
    // The view opens fitted to the laid-out viewport: fitting again changes nothing.
    const double opened = preview->getPreviewPanel()->getMagnification();
    fit->click();
    QCoreApplication::processEvents();
    EXPECT_NEAR(preview->getPreviewPanel()->getMagnification(), opened, opened * 0.02);

    // A click on the job in the viewer selects it; the keys go where the viewer's panel takes them.
    gui::StrategicViewer *viewer = preview->getPreviewPanel()->_getViewer();
    ASSERT_NE(viewer, nullptr);
    const std::shared_ptr<layout::AbJobPainter> painter =
        preview->getJobPainterMapper().getJobPainter(key);
    ASSERT_NE(painter, nullptr);
    const QPoint at = painter->getJobRect(true, viewer->getCanvas()).center().toPoint() +
                      viewer->getCanvas().getDrawArea().topLeft();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), viewer->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewer, &event);
    }
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(preview->getPreviewPanel()->_getViewerSpnPanel(), &event);
        QCoreApplication::processEvents();
    }
    snapWindow(editor, QStringLiteral("layout-preview-roll-moved"));

    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] {
        return !jobmodel::IfJobEditorState::getInstance().isJobEditorAlive();
    })) << test::str(said()) << test::str(editor ? EditorSteps::guidanceOf(*editor) : QString());

    std::optional<test::VexPrintData> second;
    print(file, second);
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(second->sheets.first().rctSheet.isEmpty());
    ASSERT_DOUBLE_EQ(second->dScanDpi, first->dScanDpi);
    const QRect before = first->sheets.first().rctSheet;
    const QRect after = second->sheets.first().rctSheet;
    const int dots = qRound(20.0 * first->dScanDpi / 25.4);
    EXPECT_NEAR(after.x() - before.x(), dots, 1) << before.x() << " -> " << after.x();
    EXPECT_EQ(after.y(), before.y());
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(LayoutPreviewStartTest, AJobMovedWithTheKeysInThePreviewPrintsThatFarAlongTheScan)
{
    runProgram([this] { steps(); });
}

} // namespace
} // namespace kelp::startuptest
