// The print area of a flatbed printer end to end, as an operator does it on `make run`'s demo
// installation made for a 060101 printer on the File port: a PDF through the hot folder, the
// job editor opened from the main window, a print-area preset added and edited on the editor's
// print-area tab, the editor's Update, then RIP and print; the printer data read back shows the
// sheet inside that area at its origin. Pictures of the editor are saved when
// KELP_SCREENSHOT_DIR is set.
#include "DemoInstallation.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "layout/ui/AbPrintAreaPanel.h"
#include "layout/ui/AreaListPanel.h"

#include "printsettings/AbPropArea.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/MainWindowHolder.h"
#include "shell/ui/StartupUi.h"
#include "shell/ui/TalvorMainWindow.h"
#include "program/ProgramWiring.h"
#include "editor/AbJobEditorWindow.h"
#include "editor/EditorControler.h"
#include "editor/IfJobEditorWindow.h"

#include "engine/JobControler.h"

#include "jobstore/AbDirControler.h"

#include "gui/ActionMapper.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerEx.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"

#include "foundation/IfMessagePresenter.h"
#include "foundation/JobStatLiteral.h"
#include "foundation/MethodLiteral.h"
#include "foundation/MsgIssue.h"
#include "foundation/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <mutex>

namespace kelp::startuptest {
namespace {

constexpr int FLAT_CL = foundation::MethodLiteral::IDX_COLOR;

// Every question answered yes; every text kept for the failure messages.
class FlatbedPresenter final : public foundation::IfMessagePresenter {
public:
    FlatbedPresenter() : i_pPrevious(setInstance(this)) {}
    ~FlatbedPresenter() override { setInstance(i_pPrevious); }
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l << text;
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock guard(i_oLock);
        i_sText_l << text;
        return foundation::MsgIssue::YES_OPTION;
    }
    QString said() const
    {
        std::scoped_lock guard(i_oLock);
        return i_sText_l.join(QLatin1Char('\n'));
    }

private:
    IfMessagePresenter *i_pPrevious;
    mutable std::mutex i_oLock;
    QStringList i_sText_l;
};

class FlatbedPrintAreaStartTest : public ::testing::Test {
protected:
    FlatbedPrintAreaStartTest()
        : i_oRegistry("KELP_REGISTRY", store("registry.json")),
          i_oServices("KELP_SERVICES", store("services.json")),
          i_oDrivers("KELP_DRIVERS", store("drivers.json")),
          i_oShares("KELP_SHARES", store("shares.json")),
          i_oSim("KELP_PRINTER_SIM", store("PrinterSim")),
          i_oInstall("KELP_INSTALL_DIR", i_oDemo.path()),
          i_oModel("KELP_DEMO_MODEL", QStringLiteral("060101"))
    {
    }
    QString store(const char *name) const
    {
        return i_oStore.path() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    QString demo() const { return i_oDemo.path(); }
    QString said() const { return i_pPresenter ? i_pPresenter->said() : QString(); }
    static editor::AbJobEditor *openEditor()
    {
        editor::IfJobEditorWindow *window = editor::EditorControler::getInstance().getJobEditor();
        return window ? dynamic_cast<editor::AbJobEditor *>(window->getWindow()) : nullptr;
    }
    static void type(gui::AbLengthSpinnerExPanel *spinner, double mm)
    {
        ASSERT_NE(spinner, nullptr);
        spinner->getSpinner()->getTextField()->setText(QLocale().toString(mm, 'f', 2));
        spinner->getSpinner()->commitEdit();
        QCoreApplication::processEvents();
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
    test::ScopedEnv i_oModel;
    FlatbedPresenter *i_pPresenter = nullptr;
};

void FlatbedPrintAreaStartTest::steps()
{
    ASSERT_TRUE(test::waitUntil([] { return shell::MainWindowHolder::getInstance().exists(); }))
        << test::str(said());
    auto *window = dynamic_cast<shell::TalvorMainWindow *>(
        shell::MainWindowHolder::getInstance().getWindow());
    ASSERT_NE(window, nullptr);
    shell::AbJobTableModel *list = window->getTabler()->getListModel(FLAT_CL);
    ASSERT_NE(list, nullptr);
    jobstore::AbDirControler *jobs = jobstore::AbDirControler::forMethod(FLAT_CL);
    const auto idle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };

    ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/two-pages.pdf")),
                            demo() + QStringLiteral("/Hot/Demo/table.pdf")));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && list->rowCount() == 1; })) << test::str(said());
    const QString key = jobs->getJobKeySet().value(0);

    // The job editor of the flatbed, opened from the job list.
    QItemSelectionModel *selection = window->getTabler()->getActiveTable();
    ASSERT_NE(selection, nullptr);
    selection->clearSelection();
    selection->select(list->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->getActionMapper()->forceCommand(QStringLiteral("ac006o129"), std::nullopt);
    ASSERT_TRUE(test::waitUntil([] { return openEditor() != nullptr; })) << test::str(said());
    editor::AbJobEditor *editor = openEditor();
    auto *tab = editor->findChild<layout::AbPrintAreaPanel *>(QStringLiteral("pl___p500"));
    ASSERT_NE(tab, nullptr) << test::str(said());
    if (auto *tabs = qobject_cast<QTabWidget *>(tab->parentWidget()->parentWidget()))
        tabs->setCurrentWidget(tab);
    QCoreApplication::processEvents();
    snapWindow(editor, QStringLiteral("flatbed-1-print-area-tab"));

    // A preset of 300 x 200 mm, 100 mm from the right edge, origin at its right-bottom corner.
    tab->getListPanel()->getNameField()->setText(QStringLiteral("Table 300x200"));
    tab->getListPanel()->getAddButton()->click();
    QCoreApplication::processEvents();
    printsettings::AbPropArea *preset = tab->getListPanel()->getProperty();
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->getBoolean(QStringLiteral("Removable"))) << test::str(said());
    QWidget *clip = tab->getGroup()->forceGetAreaTab()->widget(0);
    type(clip->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______1")), 300);
    type(clip->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______2")), 200);
    type(clip->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______3")), 100);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("AreaScan")), 300);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("AreaFeed")), 200);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("AreaX")), 100);
    // The origin 170 mm up the area: the two pages (76 mm along) reach past its far edge.
    QWidget *origin = tab->getGroup()->forceGetAreaTab()->widget(1);
    type(origin->findChild<gui::AbLengthSpinnerExPanel *>(QStringLiteral("sn_______2")), 170);
    EXPECT_DOUBLE_EQ(preset->getDouble(QStringLiteral("OrgY")), 170);
    tab->getGroup()->getUpdateButton()->click();
    snapWindow(editor, QStringLiteral("flatbed-2-preset-added"));

    // The editor's Update keeps the preset's name in the job's documents.
    editor->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([] { return openEditor() == nullptr; })) << test::str(said());

    // RIP and print.
    const QString output = demo() + QStringLiteral("/Output");
    selection = window->getTabler()->getActiveTable();
    selection->clearSelection();
    selection->select(list->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window->getActionMapper()->forceCommand(QStringLiteral("ac011o119"), std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] {
        return idle() && jobs->getJobStatus(key) == foundation::JobStatLiteral::IDX_JOB_PRINTED &&
               QDir(output).entryList(QDir::Files).size() == 1;
    })) << test::str(said());

    const QString file = QDir(output).entryList(QDir::Files).value(0);
    const std::optional<test::VexPrintData> data = test::vexReadPrintData(output + QLatin1Char('/') + file);
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 1);
    const QRect sheet = data->sheets.first().rctSheet;
    const auto dotsX = [&](double mm) { return qRound(mm * data->dScanDpi / 25.4); };
    const auto dotsY = [&](double mm) { return qRound(mm * data->dFeedDpi / 25.4); };
    // Placed at the origin: 100 mm from the max area's right edge (the area's offset, the origin
    // at its right edge) and 170 mm up; as wide as a page, and cut at the area's far edge 200 mm
    // up instead of the pages' 76 mm.
    EXPECT_NEAR(sheet.x(), dotsX(100), 1);
    EXPECT_NEAR(sheet.y(), dotsY(170), 1);
    EXPECT_NEAR(sheet.width(), dotsX(50.8), 2);
    EXPECT_NEAR(sheet.y() + sheet.height(), dotsY(200), 1);
    EXPECT_LT(sheet.height(), dotsY(2 * 38.1));
    const QImage printed = test::vexPrintedSheetToImage(data->sheets.first());
    qint64 inked = 0;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x)
            inked += (printed.pixel(x, y) & 0xffffff) != 0xffffff;
    EXPECT_GT(inked, 0) << "the sheet carries no ink";
}

TEST_F(FlatbedPrintAreaStartTest, APresetMadeOnTheTabClipsAndPlacesThePrint)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    program::ProgramWiring::install();
    FlatbedPresenter presenter;
    i_pPresenter = &presenter;
    {
        shell::StartupUi startup;
        QTimer::singleShot(0, [&] {
            steps();
            if (editor::AbJobEditor *open = openEditor())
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
