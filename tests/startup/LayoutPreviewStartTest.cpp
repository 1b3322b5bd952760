// The layout preview of the job editor end to end on `make run`'s demo installation (a roll
// printer on the File port): a PDF through the hot folder printed once as it came, then the job
// editor opened from the job list, the job clicked in the layout tab's preview and moved with
// the Left key twice at a step of 10 mm, the editor's Update, and a second print. The printer
// data read back shows the second sheet 20 mm further along the scan than the first. A picture
// of the layout tab as it opened and with the moved job is saved when KELP_SCREENSHOT_DIR is set.
#include "DemoInstallation.h"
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
#include "shell/ui/StartupUi.h"
#include "program/ProgramWiring.h"

#include "engine/JobControler.h"

#include "jobmodel/IfJobEditorState.h"
#include "jobstore/AbDirControler.h"

#include "settings/XmlEnv.h"

#include "gui/ObservableAction.h"
#include "gui/ui/ScaleViewerSpnPanel.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/StrategicViewer.h"

#include "foundation/JobStatLiteral.h"
#include "foundation/MethodLiteral.h"
#include "foundation/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace kelp::startuptest {
namespace {

constexpr int PREVIEW_CL = foundation::MethodLiteral::IDX_COLOR;

class LayoutPreviewStartTest : public ::testing::Test {
protected:
    LayoutPreviewStartTest()
        : i_oRegistry("KELP_REGISTRY", store("registry.json")),
          i_oServices("KELP_SERVICES", store("services.json")),
          i_oDrivers("KELP_DRIVERS", store("drivers.json")),
          i_oShares("KELP_SHARES", store("shares.json")),
          i_oSim("KELP_PRINTER_SIM", store("PrinterSim")),
          i_oInstall("KELP_INSTALL_DIR", i_oDemo.path())
    {
    }
    QString store(const char *name) const
    {
        return i_oStore.path() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    QString demo() const { return i_oDemo.path(); }
    QString said() const
    {
        return i_pPresenter ? i_pPresenter->texts().join(QLatin1Char('\n')) : QString();
    }
    void steps();

    QTemporaryDir i_oDemo;
    QTemporaryDir i_oStore;
    test::ScopedEnv i_oRegistry;
    test::ScopedEnv i_oServices;
    test::ScopedEnv i_oDrivers;
    test::ScopedEnv i_oShares;
    test::ScopedEnv i_oSim;
    test::ScopedEnv i_oInstall;
    ScriptedPresenter *i_pPresenter = nullptr;
};

void LayoutPreviewStartTest::steps()
{
    using foundation::JobStatLiteral;
    ASSERT_TRUE(test::waitUntil([] { return shell::MainWindowHolder::getInstance().exists(); }))
        << test::str(said());
    auto *window = dynamic_cast<shell::TalvorMainWindow *>(
        shell::MainWindowHolder::getInstance().getWindow());
    ASSERT_NE(window, nullptr);
    shell::AbJobTableModel *list = window->getTabler()->getListModel(PREVIEW_CL);
    ASSERT_NE(list, nullptr);
    jobstore::AbDirControler *jobs = jobstore::AbDirControler::forMethod(PREVIEW_CL);
    ASSERT_NE(jobs, nullptr);
    EditorSteps editing(*window, *list);
    const auto idle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };
    // The step is read in the operator's length unit: the demo's is mm.
    ASSERT_EQ(settings::XmlEnv::getInstance()->getLengthUnit(), settings::XmlEnv::IDX_UNIT_LEN_MM);

    const QString file = QStringLiteral("poster.pdf");
    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/two-pages.pdf")),
                            demo() + QStringLiteral("/Hot/Demo/") + file));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && list->rowCount() == 1; })) << test::str(said());
    const QString key = editing.subDirOf(file);
    ASSERT_FALSE(key.isEmpty());

    // RIP then print the job; the sheet as the printer data places it.
    const QString output = demo() + QStringLiteral("/Output");
    const auto print = [&](test::VexPrintData &data) {
        const QStringList before = QDir(output).entryList(QDir::Files);
        QItemSelectionModel *selection = window->getTabler()->getActiveTable();
        ASSERT_NE(selection, nullptr);
        selection->clearSelection();
        selection->select(list->index(editing.rowOf(file), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The command follows the row's status, which a closed editor has just given back.
        ASSERT_TRUE(test::waitUntil([&] {
            gui::ObservableAction *action =
                window->getActionMapper()->getAction(QStringLiteral("ac011o119"));
            if (action)
                action->refreshEnabled();
            return action && action->isEnabled();
        })) << test::str(said());
        window->getActionMapper()->forceCommand(QStringLiteral("ac011o119"), std::nullopt);
        ASSERT_TRUE(test::waitUntil([&] {
            return idle() && QDir(output).entryList(QDir::Files).size() == before.size() + 1 &&
                   jobs->getJobStatus(key) == JobStatLiteral::IDX_JOB_PRINTED;
        })) << test::str(said());
        QString printed;
        for (const QString &name : QDir(output).entryList(QDir::Files))
            if (!before.contains(name))
                printed = name;
        const std::optional<test::VexPrintData> read =
            test::vexReadPrintData(output + QLatin1Char('/') + printed);
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->sheets.size(), 1);
        ASSERT_FALSE(read->sheets.first().rctSheet.isEmpty());
        data = *read;
    };
    test::VexPrintData first;
    print(first);
    if (HasFatalFailure())
        return;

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

    test::VexPrintData second;
    print(second);
    if (HasFatalFailure())
        return;
    ASSERT_DOUBLE_EQ(second.dScanDpi, first.dScanDpi);
    const QRect before = first.sheets.first().rctSheet;
    const QRect after = second.sheets.first().rctSheet;
    const int dots = qRound(20.0 * first.dScanDpi / 25.4);
    EXPECT_NEAR(after.x() - before.x(), dots, 1) << before.x() << " -> " << after.x();
    EXPECT_EQ(after.y(), before.y());
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(LayoutPreviewStartTest, AJobMovedWithTheKeysInThePreviewPrintsThatFarAlongTheScan)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    program::ProgramWiring::install();
    ScriptedPresenter presenter;
    i_pPresenter = &presenter;
    {
        shell::StartupUi startup;
        QTimer::singleShot(0, [&] {
            steps();
            if (editor::AbJobEditor *open = EditorSteps::openEditor())
                open->close();
            QCoreApplication::exit(0);
        });
        startup.exec({});
        engine::JobControler::getInstance().cancelAllJobs();
    }
    foundation::ThreadOwner::getInstance().stopAll();
    i_pPresenter = nullptr;
}

} // namespace
} // namespace kelp::startuptest
