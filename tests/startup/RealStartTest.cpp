// The program as an operator starts it with `make run`: a demo installation made by
// kelp_demo_setup, then main()'s own start-up path (ProgramWiring, StartupUi) in this process,
// with no seam replaced except the dialogs' presenter, which answers the questions. Checks which
// class answers every seam, then takes one PDF in through the hot folder and one through Add
// Files, RIPs and prints both to the File port and reads the printer data back.
#include "../shell/FileDialogTestSupport.h"
#include "ConditionWindowSteps.h"
#include "DemoProgramTest.h"
#include "TestSupport.h"
#include "VexPrintImage.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/IfJobFolderSelector.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/JobInfo.h"
#include "shell/MainWindowHolder.h"
#include "program/ProgramWiring.h"
#include "editor/AbJobEditorWindow.h"
#include "editor/EditorControler.h"
#include "editor/IfJobEditorWindow.h"
#include "editor/IfTableGeometry.h"
#include "editor/ui/AbImageEditPanel.h"
#include "editor/ui/BasicRotatePanel.h"
#include "editor/ui/BasicScalePanel.h"
#include "editor/ui/IfLayoutPreviewPanel.h"
#include "editor/ui/IfTrimmingPainters.h"
#include "gui/ui/NumberSpinnerEx.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableComboBox.h"
#include "jobinfo/ui/JobPropertyDialog.h"
#include "shell/command/IfJobEditorOpener.h"
#include "shell/command/IfJobStarter.h"
#include "shell/ui/AbMonitorStatPanel.h"
#include "shell/ui/StartupUi.h"
#include "shell/ui/TalvorMainWindow.h"

#include "engine/IfMainMediator.h"
#include "engine/JobControler.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/IfConditionControlers.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/IfReplaceColorUtil.h"
#include "jobstore/IfSpoolStarter.h"
#include "jobstore/JobDir.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/AbProfileTabler.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "jobmodel/IfAdjustPresetRegistry.h"
#include "jobmodel/IfAppVersion.h"
#include "jobmodel/IfInputProfileRegistry.h"
#include "jobmodel/IfJobEditorState.h"
#include "jobmodel/IfPrintProfiles.h"

#include "settings/IfVqxFileAppointer.h"
#include "settings/IfVqxHotFolder.h"
#include "settings/XmlEnv.h"

#include "gui/ActionMapper.h"
#include "gui/ObservableAction.h"
#include "gui/ComponentEvent.h"
#include "gui/IfHardCopyControler.h"
#include "gui/IfImageResource.h"
#include "gui/IfResourceEnv.h"
#include "gui/IfWidgetSettings.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/logging/IfDebugSettings.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/IfExecutingJobs.h"
#include "foundation/logging/IfLogPropertySource.h"
#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/native/IfModelControler.h"
#include "foundation/logging/IfOperatorMessage.h"
#include "foundation/IfPpdEnv.h"
#include "foundation/logging/IfProductInfo.h"
#include "foundation/native/IfServiceControl.h"
#include "foundation/native/IfWorkSpace.h"
#include "foundation/logging/IfSoundPlayer.h"
#include "foundation/logging/IfSoundSettings.h"
#include "foundation/monitors/IfStatClock.h"
#include "foundation/logging/IfToolTipSetting.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace kelp::startuptest {
namespace {

// Picks both the list model and the job store in runSteps, so the rows on screen and the keys in
// the store speak of the same print method's jobs. Changing one without the other would make the
// row counts and job states disagree.
constexpr int DEMO_CL = foundation::MethodLiteral::IDX_COLOR;

// The class of an object as the compiler names it, "kelp::settings::XmlEnvDiskStat".
template <class T> QString classOf(const T *object)
{
    // Some seams hand back a pointer that may be null, and typeid on a dereferenced null pointer
    // throws std::bad_typeid. Answered here, an empty seam shows up as "(none)" in the failed
    // comparison instead of ending the run.
    if (!object)
        return QStringLiteral("(none)");
    // The dereference matters: for a polymorphic T, typeid of the object gives the class that was
    // really installed, while typeid of the pointer would give the interface.
    const char *mangled = typeid(*object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter and not delete.
    // The caller owns the buffer, and the text is copied into the QString before it goes.
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If the demangling fails, the raw name is returned, so a mismatch still prints something to
    // search for.
    return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

// The fixture's pages: 144 x 108 points (2 x 1.5 inches), stacked along the feed on one sheet.
constexpr double PAGE_WIDTH_IN = 2.0;
// Together with a print's resolution this gives the page length in dots: 1.5 inches are 2160 rows
// at 1440 dots per inch along the feed, and 1080 rows at 720.
constexpr double PAGE_HEIGHT_IN = 1.5;

// The share of dots of the page's RIP raster that the sheet shows alike at `at`, and the share
// of the page that carries ink at all.
struct PageMatch {
    // A share between 0 and 1 of the whole page, including dots that fall outside the sheet.
    double dAlike = 0;
    // Needed beside dAlike, because a blank page on a blank sheet would match completely and prove
    // nothing.
    double dInked = 0;
};

// Lays the page's top left corner at `at` on the sheet and compares dot by dot for equal colour,
// with no tolerance for shifts. Dots outside the sheet count as not alike, since the divisor is
// the full page: if 10 of a page's 100 rows hang below the sheet, dAlike can't exceed 0.90.
PageMatch matchPage(const QImage &sheet, const QImage &page, const QPoint &at)
{
    PageMatch match;
    // Both images are brought to 32 bits a dot, so that a scan line can be read as an array of
    // QRgb and two dots compare as two integers, whatever formats the readers delivered.
    const QImage a = sheet.convertToFormat(QImage::Format_RGB32);
    const QImage b = page.convertToFormat(QImage::Format_RGB32);
    qint64 alike = 0;
    qint64 inked = 0;
    for (int y = 0; y < b.height(); ++y) {
        const auto *want = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        // The row may lie above or below the sheet. Then got stays null, and the row's dots still
        // count as inked but not as alike.
        const int sy = at.y() + y;
        const auto *got = sy >= 0 && sy < a.height()
            ? reinterpret_cast<const QRgb *>(a.constScanLine(sy))
            : nullptr;
        for (int x = 0; x < b.width(); ++x) {
            const int sx = at.x() + x;
            // The mask drops the alpha byte, so every dot that isn't pure white counts as ink,
            // however pale.
            if ((want[x] & 0xffffff) != 0xffffff)
                ++inked;
            if (got && sx >= 0 && sx < a.width() && got[sx] == want[x])
                ++alike;
        }
    }
    // One factor is widened first, because the product of two int sizes can overflow: 50000 by
    // 50000 dots is 2.5 billion, beyond a 32-bit int.
    const double dots = double(qint64(b.width()) * b.height());
    // An empty page leaves both shares at 0 and avoids a division by zero. runSteps wants more
    // than 0.01 and more than 0.98, so such a page fails there.
    if (dots > 0) {
        match.dAlike = double(alike) / dots;
        match.dInked = double(inked) / dots;
    }
    return match;
}

// On the installation's files as `cmake --install` lays them out.
class RealStartTest : public DemoProgramTest {
protected:
    // A picture of the window for whoever runs the test with KELP_SCREENSHOT_DIR set.
    void snap(const char *name, QWidget *window = nullptr)
    {
        // Without a window given, the main window is taken, so i_pWindow must have been set by
        // runSteps first.
        snapWindow(window ? window : i_pWindow, QString::fromLatin1(name));
    }

    void checkSeams(const QString &presenterClass);
    void checkJobProperties(shell::AbJobTableModel *list);
    void runSteps(const QString &presenterClass);
    // The steps from here on share one installation and build on each other's jobs and prints.
    // runSteps fixes their order: open and cancel, print, change the profile, edit two pictures
    // together, scale one of them, then the condition window.
    void editOpenSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store);
    void editGroupSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store);
    void editProfileSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store);
    void conditionSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store,
                        const QString &pdf);
    void editScaleSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store);
};

// Compares each seam's installed class with the one expected of a real start. The presenter's
// class comes in as text because it has to be read before the test's own presenter takes that
// seam; the others are asked here, with the main window already up.
void RealStartTest::checkSeams(const QString &presenterClass)
{
    // The expected name must be spelled as the demangler writes it, with the full namespace path
    // and "(anonymous namespace)" for classes local to a source file. Moving or renaming such a
    // class means changing the row here.
    struct Seam {
        const char *seam;
        QString answeredBy;
        const char *expected;
    };
    using namespace foundation;
    // Filling the table asks every seam once, in the order of the rows, before the first
    // comparison is made.
    const Seam table[] = {
        {"IfAppEnv", classOf(IfAppEnv::get()), "kelp::settings::XmlEnv"},
        {"IfDiskStatEnv", classOf(&IfDiskStatEnv::getInstance()), "kelp::settings::XmlEnvDiskStat"},
        {"IfPpdEnv", classOf(IfPpdEnv::get()), "kelp::settings::XmlEnvPpd"},
        {"IfToolTipSetting", classOf(&IfToolTipSetting::getInstance()),
         "kelp::settings::XmlEnvToolTip"},
        {"IfStatClock", classOf(&IfStatClock::getInstance()), "kelp::foundation::SteadyStatClock"},
        {"IfMessagePresenter", presenterClass, "kelp::foundation::DialogMessagePresenter"},
        {"IfEpilogue", classOf(&IfEpilogue::getInstance()), "kelp::shell::Epilogue"},
        {"IfMainWindowHolder", classOf(&IfMainWindowHolder::getInstance()),
         "kelp::shell::MainWindowHolder"},
        {"IfModelControler", classOf(&IfModelControler::getInstance()),
         "kelp::settings::ModelControler"},
        {"IfSoundPlayer", classOf(&IfSoundPlayer::getInstance()), "kelp::gui::AudioPlayer"},
        {"IfImageResource", classOf(&gui::IfImageResource::getInstance()),
         "kelp::gui::ResourceLoader"},
        {"IfAppVersion", classOf(&jobmodel::IfAppVersion::getInstance()),
         "kelp::jobmodel::AppVersionFile"},
        {"IfInputProfileRegistry", classOf(&jobmodel::IfInputProfileRegistry::getInstance()),
         "kelp::jobmodel::ControlerInputProfiles"},
        {"IfPrintProfiles", classOf(&jobmodel::IfPrintProfiles::getInstance()),
         "kelp::jobmodel::ControlerPrintProfiles"},
        {"IfAdjustPresetRegistry", classOf(&jobmodel::IfAdjustPresetRegistry::getInstance()),
         "kelp::printsettings::AdjustPresetRegistry"},
        {"IfConditionControlers", classOf(&jobstore::IfConditionControlers::getInstance()),
         "kelp::conditions::ConditionRegistry"},
        {"IfSpoolStarter", classOf(jobstore::IfSpoolStarter::getInstance()),
         "kelp::engine::HotFolderSpool"},
        {"IfJobTabler", classOf(&jobstore::IfJobTabler::getInstance()), "kelp::shell::JobTabler"},
        {"IfVqxHotFolder", classOf(&settings::IfVqxHotFolder::getInstance()),
         "kelp::jobstore::OrbHotControler"},
        {"IfVqxFileAppointer", classOf(&settings::IfVqxFileAppointer::getInstance()),
         "kelp::jobstore::VqxFileAppointer"},
        {"IfJobStarter", classOf(&shell::IfJobStarter::getInstance()),
         "kelp::shell::ControlerJobStarter"},
        {"IfJobFolderSelector", classOf(&shell::IfJobFolderSelector::getInstance()),
         "kelp::printers::JobFolderSelector"},
        {"IfTrimmingPainters", classOf(&editor::IfTrimmingPainters::getInstance()),
         "kelp::layout::(anonymous namespace)::LayoutTrimmingPainters"},
        {"IfTableGeometry", classOf(editor::IfTableGeometry::getInstance()),
         "kelp::layout::(anonymous namespace)::LayoutTableGeometry"},
        {"IfLayoutPreviewFactory", classOf(editor::IfLayoutPreviewFactory::getInstance()),
         "kelp::layout::LayoutPreviewFactory"},
        {"IfMainWindowMediator", classOf(shell::IfMainWindowMediator::getInstance()),
         "kelp::shell::TalvorMainWindow"},
        {"IfMainMediator", classOf(&engine::IfMainMediator::getInstance()),
         "kelp::shell::TalvorMainWindow"},
        {"IfServiceControl", classOf(&IfServiceControl::getInstance()), "kelp::shell::ServiceControler"},
        {"IfOperatorMessage", classOf(&IfOperatorMessage::getInstance()),
         "kelp::foundation::(anonymous namespace)::OperatorMessage"},
        {"IfMemoryReclaimer", classOf(&IfMemoryReclaimer::getInstance()),
         "kelp::foundation::MemStatControler"},
        {"IfHardCopyControler", classOf(&gui::IfHardCopyControler::getInstance()),
         "kelp::jobstore::(anonymous namespace)::hardcopy::Forwarder"},
        // The settings files' views, installed by the start once the environment is read.
        {"IfLogPropertySource", classOf(&IfLogPropertySource::getInstance()),
         "kelp::settings::(anonymous namespace)::LogPropertySourceSeam"},
        {"IfDebugSettings", classOf(&IfDebugSettings::getInstance()),
         "kelp::settings::(anonymous namespace)::DebugSeam"},
        {"IfSoundSettings", classOf(&IfSoundSettings::getInstance()),
         "kelp::settings::(anonymous namespace)::SoundSeam"},
        {"IfProductInfo", classOf(&IfProductInfo::getInstance()),
         "kelp::settings::(anonymous namespace)::ProductSeam"},
        {"IfResourceEnv", classOf(&gui::IfResourceEnv::getInstance()),
         "kelp::settings::(anonymous namespace)::ResourceEnvSeam"},
        {"IfWidgetSettings", classOf(&gui::IfWidgetSettings::getInstance()),
         "kelp::settings::(anonymous namespace)::WidgetSettingsSeam"},
        // The job editor and colour editing answer for the editor and the preview reader.
        {"IfJobEditorState", classOf(&jobmodel::IfJobEditorState::getInstance()),
         "kelp::editor::(anonymous namespace)::ControlerEditorState"},
        {"IfJobEditorOpener", classOf(&shell::IfJobEditorOpener::getInstance()),
         "kelp::editor::(anonymous namespace)::ControlerEditorOpener"},
        {"IfReplaceColorUtil", classOf(&jobstore::IfReplaceColorUtil::getInstance()),
         "kelp::color::(anonymous namespace)::colorutil::ReplaceColorRules"},
    };
    // EXPECT and not ASSERT, so that one run reports all wrong seams, each with the seam's name
    // beside it.
    for (const Seam &seam : table)
        EXPECT_EQ(test::str(seam.answeredBy), seam.expected) << seam.seam;
    // The native libraries' work-space check is the disk monitor's, installed before they run.
    const IfWorkSpace::Check workSpace = IfWorkSpace::setCheck({});
    // setCheck hands back the check it replaces, so putting in an empty one is how the test gets
    // to see what was installed. A check that converts to false would mean nobody had installed
    // one.
    EXPECT_TRUE(static_cast<bool>(workSpace));
    // The check goes back in at once. Left out, the remaining steps would spool, RIP and print
    // with the empty one in place.
    IfWorkSpace::setCheck(workSpace);
    // The job controller answers for the executing jobs from its making on (the first spool
    // makes it); before, no job can execute.
    engine::JobControler::getInstance();
    // Only asked after the controller has been made in the line above. In the table it could have
    // been answered by whatever stood there before.
    EXPECT_EQ(test::str(classOf(&IfExecutingJobs::getInstance())), "kelp::engine::JobControler");
    // Every print method's job folders are found by its class name, as the intake and the job
    // controller find them.
    const char *const stores[] = {
        "kelp::jobstore::ClDirControler", "kelp::jobstore::ApDirControler",
        "kelp::jobstore::RpDirControler", "kelp::jobstore::VqDirControler"};
    // The table of names is read by distance from IDX_COLOR, so it needs one entry per index in
    // the same order: the first method reads entry 0, IDX_VQX the last. Widening the range without
    // adding a name would read past the array.
    for (int method = MethodLiteral::IDX_COLOR; method <= MethodLiteral::IDX_VQX; ++method)
        EXPECT_EQ(test::str(classOf(jobstore::AbDirControler::forMethod(method))),
                  stores[method - MethodLiteral::IDX_COLOR])
            << method;
}

// The job list's properties command on a RIPped job: the dialog the start-up registered opens
// over the window with the RIP result among its tabs, shows no undefined text, and closes at OK.
void RealStartTest::checkJobProperties(shell::AbJobTableModel *list)
{
    // The command acts on the selected rows, so the old selection is cleared and the first row is
    // selected whole. That row must be RIPped already, because the RIP result is one of the things
    // looked for in the dialog.
    QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
    ASSERT_NE(selection, nullptr);
    selection->clearSelection();
    selection->select(list->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QStringList tabs;
    QStringList undefined;
    bool ripPanel = false;
    const QString dir = qEnvironmentVariable("KELP_SCREENSHOT_DIR");
    EditorSteps steps(*i_pWindow, *list);
    // The callback works on the open dialog and copies names, flags and texts out of it. The
    // expectations below use these copies after showProperties has returned, so no widget of the
    // closed dialog is touched.
    steps.showProperties([&](jobinfo::JobPropertyDialog &dialog) {
        // If the tab pane isn't found, tabs stays empty and the comparison of the tab names below
        // fails, so a missing pane is reported and not passed over.
        if (auto *pane = dialog.findChild<QTabWidget *>(QStringLiteral("tp_______"))) {
            for (int i = 0; i < pane->count(); ++i) {
                tabs << pane->widget(i)->objectName();
                // Each page is brought to the front in turn, also when no pictures are wanted, so
                // that a page that fails on being shown does so here.
                pane->setCurrentIndex(i);
                if (!dir.isEmpty()) {
                    QDir().mkpath(dir);
                    // The newly shown page needs its pending layout and paint events handled
                    // before it is grabbed.
                    QCoreApplication::processEvents();
                    dialog.grab().save(dir + QStringLiteral("/5-properties-%1.png")
                                                 .arg(pane->widget(i)->objectName()));
                }
            }
        }
        ripPanel = dialog.findChild<QWidget *>(QStringLiteral("pl____rip")) != nullptr;
        // findChildren goes through the whole dialog, hidden tab pages included, so the texts are
        // checked on all tabs and not just on the one in front.
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            if (label->text().contains(QStringLiteral("Undefined")))
                undefined << label->objectName();
        for (const QLineEdit *field : dialog.findChildren<QLineEdit *>())
            if (field->text().contains(QStringLiteral("Undefined")))
                undefined << field->objectName();
        // The operator moves and widens the dialog before closing it.
        dialog.setGeometry(QRect(20, 30, 520, 610));
    });
    // Joined into one string, the names check the set of tabs and their order together, and a
    // failure prints the tabs that were there.
    EXPECT_EQ(test::str(tabs.join(u' ')), "pl___t800 pl___t801 pl___t200 pl___t201 pl___t202")
        << test::str(said());
    EXPECT_TRUE(ripPanel);
    EXPECT_TRUE(undefined.isEmpty()) << test::str(undefined.join(u' '));
    EXPECT_FALSE(said().contains(QStringLiteral("JobPropertyDialog"))) << test::str(said());
    // A modal dialog left over would keep input from the main window, and the later steps need
    // that window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Opened again, it stands where it was closed.
    QRect reopened;
    // The geometry is read inside the callback, while the dialog is still open. It has to equal
    // the rectangle set in the first round exactly, position as well as size.
    steps.showProperties([&](jobinfo::JobPropertyDialog &dialog) { reopened = dialog.geometry(); });
    EXPECT_EQ(reopened, QRect(20, 30, 520, 610));
}

// Runs the whole scenario on one demo installation, after the start has been set going. A failed
// ASSERT in a called step leaves only that step, so HasFatalFailure is asked after them; otherwise
// the next step would go on from a half-finished state.
void RealStartTest::runSteps(const QString &presenterClass)
{
    // The start runs beside the event loop, so the main window may not exist yet when this is
    // entered.
    ASSERT_TRUE(test::waitUntil([] { return shell::MainWindowHolder::getInstance().exists(); }))
        << test::str(said());
    // Fills the fixture's window pointer, which snap, EditorSteps and the selections below work
    // through. The cast gives null if another window class was installed.
    i_pWindow = dynamic_cast<shell::TalvorMainWindow *>(
        shell::MainWindowHolder::getInstance().getWindow());
    ASSERT_NE(i_pWindow, nullptr);
    checkSeams(presenterClass);

    // The disk strip shows the job root's drive and its free space.
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    ASSERT_NE(env, nullptr);
    const QString jobRoot = env->getJobRootDirectory();
    ASSERT_FALSE(jobRoot.isEmpty());
    const foundation::DiskStat disk = foundation::DiskStatControler::getInstance().getStatus();
    // The drive letter is expected to be the first character of the job root in upper case: a root
    // beginning with "d:" must show as "D".
    EXPECT_EQ(disk.getDriveLetter(), jobRoot.left(1).toUpper());
    std::error_code failed;
    // The free space is measured independently through the demo folder, so that folder and the job
    // root have to lie on the same file system for the two figures to agree.
    const auto available =
        qint64(std::filesystem::space(demo().toStdString(), failed).available);
    ASSERT_FALSE(failed);
    EXPECT_GT(disk.getFree(), 0);
    // The disk may be written to between the two readings, so they may differ by a tenth plus 64
    // MiB. With 10240 MiB available that is 1088 MiB; the fixed part keeps some room when the disk
    // is nearly full.
    EXPECT_LT(std::abs(disk.getFree() - available), available / 10 + (qint64(64) << 20))
        << disk.getFree() << " free, " << available << " available";
    // All label texts are joined, so the check doesn't depend on which label of the strip carries
    // the drive.
    QStringList strip;
    for (const QLabel *label : i_pWindow->getDiskStatPanel()->findChildren<QLabel *>())
        strip << label->text();
    EXPECT_TRUE(strip.join(u' ').contains(QStringLiteral("(%1:)").arg(disk.getDriveLetter())))
        << test::str(strip.join(u' '));
    snap("1-started");

    shell::AbJobTableModel *list = i_pWindow->getTabler()->getListModel(DEMO_CL);
    ASSERT_NE(list, nullptr);
    jobstore::AbDirControler *store = jobstore::AbDirControler::forMethod(DEMO_CL);
    // Zero executing jobs is also true before a job has started. The waits for new work therefore
    // pair idle with something the work leaves behind, such as a new row, a new file or a job
    // state.
    const auto idle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };
    // Columns are looked up by key, so the test doesn't depend on the order in which the list
    // shows them.
    const int thumbColumn = list->findColumn(QString::fromLatin1(shell::JobInfo::THUMB));
    const int fileColumn = list->findColumn(QString::fromLatin1(shell::JobInfo::FILE));

    // A PDF copied into the demo's hot folder is spooled with its thumbnail.
    const QString pdf = test::fixturePath(QStringLiteral("rip/two-pages.pdf"));
    // The name given to the copy becomes the job's file name, and the later steps find the job
    // again as "poster.pdf".
    ASSERT_TRUE(QFile::copy(pdf, demo() + QStringLiteral("/Hot/Demo/poster.pdf")));
    ASSERT_TRUE(test::waitUntil([&] { return idle() && list->rowCount() == 1; })) << test::str(said());
    EXPECT_EQ(list->getValueAt(0, fileColumn).toString(), QStringLiteral("poster.pdf"));
    // The thumbnail reaches the row through the GUI thread's queue, possibly after the job ends.
    EXPECT_TRUE(test::waitUntil([&] { return !list->getValueAt(0, thumbColumn).isNull(); }));
    snap("2-hot-folder-spooled");

    // The same through File, Add Files.
    const QString added = i_oStore.path() + QStringLiteral("/In/flyer.pdf");
    // The second PDF is put outside the hot folder, so it can't reach the list by that way and a
    // second row means that the dialog worked.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(added).path()));
    ASSERT_TRUE(QFile::copy(pdf, added));
    // Two functions work together here: the second gives the command that opens the file dialog,
    // and the first fills in that dialog once it is there.
    shell::shelltest::withFileDialog(
        [&](QFileDialog *dialog) { test::chooseFile(dialog, added); },
        [&] { i_pWindow->getActionMapper()->forceCommand(QStringLiteral("ac000o102"), std::nullopt); });
    ASSERT_TRUE(test::waitUntil([&] { return idle() && list->rowCount() == 2; })) << test::str(said());
    snap("3-add-files-spooled");
    // Done before anything is printed. The step cancels its edit and checks that the job's state
    // is as before, so the prints below start from untouched jobs.
    editOpenSteps(*list, *store);
    if (HasFatalFailure())
        return;

    // RIP, then print each: one file a print in the demo's output folder, read back.
    const QString output = demo() + QStringLiteral("/Output");
    // The keys are kept for later: they lead to the job states after printing and to the folder
    // with the RIPped pages.
    const QStringList keys = store->getJobKeySet();
    ASSERT_EQ(keys.size(), 2);
    int prints = 0;
    // One job at a time: the next row is selected when the file of the one before has been written
    // and no job executes. Each file in the output folder can thus be counted against the print
    // that made it.
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
        ASSERT_NE(selection, nullptr);
        selection->clearSelection();
        selection->select(list->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        i_pWindow->getActionMapper()->forceCommand(QStringLiteral("ac011o119"), std::nullopt);
        // The expected number of files, counted from an output folder that has to be empty at the
        // start: one after the first command, two after the second.
        ++prints;
        ASSERT_TRUE(test::waitUntil([&] {
            return idle() && QDir(output).entryList(QDir::Files).size() == prints;
        })) << test::str(said());
    }
    // The file can be there before the job's state is written, so the states get a wait of their
    // own. One key that isn't printed yet sends the whole look back to waiting.
    ASSERT_TRUE(test::waitUntil([&] {
        for (const QString &key : keys)
            if (store->getJobStatus(key) != foundation::JobStatLiteral::IDX_JOB_PRINTED)
                return false;
        return idle();
    })) << test::str(said());
    snap("4-printed");
    // Every page was RIPped, and the list says so.
    const int ripColumn = list->findColumn(QString::fromLatin1(shell::JobInfo::RIPDATA));
    // Reads the column afresh at each call, so the wait below sees rows change and its message
    // shows the texts as they stood at the end.
    const auto ripTexts = [&] {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << list->getValueAt(row, ripColumn).toString();
        return texts;
    };
    EXPECT_TRUE(test::waitUntil([&] {
        return ripTexts() == QStringList({QStringLiteral("RIPped"), QStringLiteral("RIPped")});
    })) << test::str(ripTexts().join(u','));

    checkJobProperties(list);
    if (HasFatalFailure())
        return;

    // The pages as the RIP made them: the same two pages for both jobs.
    QList<QImage> pages;
    {
        // Either job would do, since both were made from copies of the same PDF.
        const QDir jobDir(store->getJobDir(keys.first())->getThisDir());
        // Sorted by name, because the order counts: the first raster is compared with the top of
        // the sheet and the second with what follows it.
        const QStringList rasters =
            jobDir.entryList({QStringLiteral("Rip_*.bin")}, QDir::Files, QDir::Name);
        ASSERT_EQ(rasters.size(), 2) << test::str(jobDir.entryList().join(u' '));
        for (const QString &raster : rasters) {
            const std::optional<QImage> page =
                test::vexRasterFileToImage(jobDir.filePath(raster));
            ASSERT_TRUE(page.has_value()) << test::str(raster);
            pages << *page;
        }
    }
    // Each print is one sheet as wide as a page and as long as the two pages together at the
    // print resolution, showing the pages' dots where they were placed.
    for (const QString &file : QDir(output).entryList(QDir::Files)) {
        SCOPED_TRACE(test::str(file));
        const std::optional<test::VexPrintData> data =
            test::vexReadPrintData(output + QLatin1Char('/') + file);
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        const test::VexPrintedSheet &sheet = data->sheets.first();
        // The page's size in dots is worked out from these two resolutions, so a zero would turn
        // every size check below into a comparison with nothing.
        ASSERT_GT(data->dScanDpi, 0);
        ASSERT_GT(data->dFeedDpi, 0);
        ASSERT_FALSE(sheet.rctSheet.isEmpty());
        ASSERT_FALSE(sheet.bands.isEmpty());
        const int pageWidth = qRound(PAGE_WIDTH_IN * data->dScanDpi);
        const int pageHeight = qRound(PAGE_HEIGHT_IN * data->dFeedDpi);
        // The tolerance is two per cent plus two dots: at 1440 dots per inch the page is 2880 dots
        // wide, 2880 / 50 is 57, so 59 dots either way pass.
        EXPECT_NEAR(sheet.rctSheet.width(), pageWidth, pageWidth / 50 + 2);
        // The pages' margin along the feed may lie between them.
        EXPECT_GE(sheet.rctSheet.height(), 2 * pageHeight - pageHeight / 50 - 2);
        // Up to one inch of feed is allowed on top of the two pages. At 1440 dots per inch a page
        // has 2160 rows, so the sheet may have 4275 to 5760.
        EXPECT_LE(sheet.rctSheet.height(), 2 * pageHeight + qRound(data->dFeedDpi));
        const QImage printed = test::vexPrintedSheetToImage(sheet);
        // Whatever the sheet has beyond the two pages is taken to lie between them. A sheet of
        // 4400 rows with pages of 2160 gives a gap of 80, so the second page is looked for at row
        // 2240.
        const int gap = sheet.rctSheet.height() - pages[0].height() - pages[1].height();
        int top = 0;
        for (int p = 0; p < 2; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_NEAR(pages[p].width(), pageWidth, pageWidth / 50 + 2);
            EXPECT_NEAR(pages[p].height(), pageHeight, pageHeight / 50 + 2);
            // The pages are expected at the sheet's left edge, hence 0 across; just the offset
            // along the feed changes from page to page.
            const PageMatch match = matchPage(printed, pages[p], QPoint(0, top));
            // Shown to carry ink first: the match below means something only for a page that isn't
            // blank.
            EXPECT_GT(match.dInked, 0.01) << "the page carries no ink";
            EXPECT_GT(match.dAlike, 0.98);
            top += pages[p].height() + gap;
        }
    }

    // Needs the prints made above, because it measures its own print against the first of them.
    editProfileSteps(*list, *store);
    if (HasFatalFailure())
        return;

    // Two one-page pictures through the hot folder, edited together.
    for (const char *name : {"photo-a.jpg", "photo-b.jpg"})
        ASSERT_TRUE(QFile::copy(test::fixturePath(QStringLiteral("rip/photo.jpg")),
                                demo() + QStringLiteral("/Hot/Demo/") + QLatin1String(name)));
    // Both files are copies of one picture and differ by name alone. Four rows are the two PDFs
    // from before plus these two.
    ASSERT_TRUE(test::waitUntil([&] { return idle() && list->rowCount() == 4; }))
        << test::str(said());
    editGroupSteps(*list, *store);
    if (HasFatalFailure())
        return;
    // Works on photo-a.jpg, which the group step has left closed and standing by. Its first print
    // is the measure for the two after it.
    editScaleSteps(*list, *store);
    if (HasFatalFailure())
        return;

    conditionSteps(*list, *store, pdf);
}

// The spooled PDF opens in the printer model's editor, marked as being edited; Cancel on the
// unchanged layout closes without a question and puts the job back.
void RealStartTest::editOpenSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store)
{
    using foundation::JobStatLiteral;
    // Opens a job and cancels without touching it. The state and the number of questions are noted
    // first, so that both can be compared once the editor is gone.
    EditorSteps steps(*i_pWindow, list);
    const jobmodel::IfJobEditorState &state = jobmodel::IfJobEditorState::getInstance();
    const QString poster = steps.subDirOf(QStringLiteral("poster.pdf"));
    ASSERT_FALSE(poster.isEmpty());
    const int before = store.getJobStatus(poster);
    // The count, and not the texts themselves, is compared after the cancel: any question asked in
    // between would raise it.
    const qsizetype questions = i_pPresenter->texts().size();

    steps.edit({QStringLiteral("poster.pdf")});
    ASSERT_TRUE(test::waitUntil([&] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    editor::AbJobEditor *window = EditorSteps::openEditor();
    EXPECT_EQ(test::str(window->getEditorClassName()), "ClEditor010501");
    EXPECT_TRUE(window->isVisible());
    // A job with two pages opens for editing its pages. The one-page pictures in editGroupSteps
    // open in JOB_EDIT_MODE_JOBS instead, which is what lets a second job join.
    EXPECT_EQ(window->getEditMode(), editor::AbJobEditor::JOB_EDIT_MODE_PAGE);
    EXPECT_EQ(store.getJobStatus(poster), JobStatLiteral::IDX_JOB_EDIT);
    EXPECT_TRUE(state.isJobEditorAlive());
    EXPECT_EQ(test::str(state.getTopEditingJobDir()), test::str(poster));
    EXPECT_EQ(state.getEditingAllEditParams().size(), 1);
    const QString texts = EditorSteps::shownTexts(*window);
    EXPECT_FALSE(texts.contains(QLatin1String("Undefined ["))) << test::str(texts);
    snap("5-job-editor", window);

    // From here on the window may be destroyed at any moment, so window isn't used again and the
    // wait asks the editor state instead.
    window->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([&] { return !state.isJobEditorAlive(); })) << test::str(said());
    EXPECT_EQ(i_pPresenter->texts().size(), questions) << test::str(said());
    EXPECT_EQ(store.getJobStatus(poster), before);
}

// Two one-page jobs: the first opens the editor, the second joins it; Cancel (answered yes)
// puts both back; opened again, Update without a change closes as saved.
void RealStartTest::editGroupSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store)
{
    using foundation::JobStatLiteral;
    EditorSteps steps(*i_pWindow, list);
    editor::EditorControler &controler = editor::EditorControler::getInstance();
    const jobmodel::IfJobEditorState &state = jobmodel::IfJobEditorState::getInstance();
    const QString first = steps.subDirOf(QStringLiteral("photo-a.jpg"));
    const QString second = steps.subDirOf(QStringLiteral("photo-b.jpg"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // The steps below expect the jobs back at standby after the cancel, which proves something
    // only if they were standing by at the start.
    EXPECT_EQ(store.getJobStatus(first), JobStatLiteral::IDX_JOB_STANDBY);

    steps.edit({QStringLiteral("photo-a.jpg")});
    ASSERT_TRUE(test::waitUntil([&] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    editor::AbJobEditor *window = EditorSteps::openEditor();
    EXPECT_EQ(window->getEditMode(), editor::AbJobEditor::JOB_EDIT_MODE_JOBS);
    // The editor is already open, so waiting for an open editor would succeed at once. The count
    // of editing jobs is what shows that the second job has joined.
    steps.edit({QStringLiteral("photo-b.jpg")});
    ASSERT_TRUE(test::waitUntil([&] { return controler.getEditingJobCount() == 2; }))
        << test::str(said());
    EXPECT_EQ(store.getJobStatus(first), JobStatLiteral::IDX_JOB_EDIT);
    EXPECT_EQ(store.getJobStatus(second), JobStatLiteral::IDX_JOB_EDIT);
    EXPECT_EQ(state.getEditingAllEditParams().size(), 2);
    // The expected text is built from the message key by the localizer, so the check doesn't rest
    // on the wording in one language.
    const QString added =
        foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ0_EDT002_ADD_JOB"), {});
    EXPECT_TRUE(EditorSteps::guidanceOf(*window).contains(added))
        << test::str(EditorSteps::guidanceOf(*window));
    const QString texts = EditorSteps::shownTexts(*window);
    EXPECT_FALSE(texts.contains(QLatin1String("Undefined ["))) << test::str(texts);
    snap("6-job-added", window);

    // The layout changed: the close asks, the operator's yes closes without saving.
    window->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([&] { return !state.isJobEditorAlive(); })) << test::str(said());
    EXPECT_EQ(store.getJobStatus(first), JobStatLiteral::IDX_JOB_STANDBY);
    EXPECT_EQ(store.getJobStatus(second), JobStatLiteral::IDX_JOB_STANDBY);
    EXPECT_EQ(controler.getEditingJobCount(), 0);
    // While edited together the two jobs shared one editor. After the cancel each must have its
    // own layout folder again, or an edit of one would change the other.
    EXPECT_NE(store.getJobDir(first)->getLayoutDir(), store.getJobDir(second)->getLayoutDir());

    // A colour adjustment preset that went missing: the editor opens with the default one and
    // says so; Update keeps the repair.
    const std::shared_ptr<jobstore::JobDir> stored = store.getJobDir(first);
    ASSERT_NE(stored, nullptr);
    // Kept before it is overwritten, because the editor's repair is expected to bring back exactly
    // this preset.
    const QString standard = stored->getEditParam()->getColorAdjustFile();
    stored->getEditParam()->setColorAdjustFile(QStringLiteral("Gone"));
    // Saved as well as set, so that the missing preset is in the job's stored parameters when the
    // editor opens it.
    ASSERT_TRUE(stored->saveEditParam());
    steps.edit({QStringLiteral("photo-a.jpg")});
    ASSERT_TRUE(test::waitUntil([&] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    // The guarded pointer turns null when the editor is destroyed, so the failure message after
    // the update can still ask whether there is a window to read.
    QPointer<editor::AbJobEditor> again = EditorSteps::openEditor();
    const QString repaired = foundation::MsgLocalizer::getFormatString(
        QStringLiteral("AJ2_EDT012_NO_ADJ_COLOR"),
        {QStringLiteral("Gone"), QStringLiteral("photo-a.jpg")});
    EXPECT_TRUE(EditorSteps::guidanceOf(*again).contains(repaired))
        << test::str(EditorSteps::guidanceOf(*again));
    ASSERT_NE(again->getEditingEditParam(first), nullptr);
    EXPECT_NE(test::str(again->getEditingEditParam(first)->getColorAdjustFile()), "Gone");
    // The repair is looked at in the editor's own parameters, before the update. The stored ones
    // are checked after it, which shows that the update wrote the repair back.
    EXPECT_EQ(test::str(again->getEditingEditParam(first)->getColorAdjustFile()), test::str(standard));
    again->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([&] { return !state.isJobEditorAlive(); }))
        << test::str(said()) << test::str(again ? EditorSteps::guidanceOf(*again) : QString());
    EXPECT_EQ(store.getJobStatus(first), JobStatLiteral::IDX_JOB_STANDBY);
    EXPECT_NE(test::str(store.getJobDir(first)->getEditParam()->getColorAdjustFile()), "Gone");
    // Lets events left over from the closing run before the next step opens an editor of its own.
    QCoreApplication::processEvents();
}

// In the editor's conditions tab the operator picks the profile of the same inks, media and
// version at half the feed resolution and updates: the print parameters name it, and the job
// RIPped and printed again comes out on a sheet as wide with half the rows. Opened again, the
// tab shows that profile and its split stands where the operator left it.
void RealStartTest::editProfileSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store)
{
    const QString profile = QStringLiteral("01050100_Full_Banner_1440x720_v2");
    const QString output = demo() + QStringLiteral("/Output");
    // Serves twice: the first file gives the sheet to compare with, and the whole list later tells
    // the new print from the old ones.
    const QStringList before = QDir(output).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(before.isEmpty());
    const std::optional<test::VexPrintData> earlier =
        test::vexReadPrintData(output + QLatin1Char('/') + before.first());
    ASSERT_TRUE(earlier.has_value());
    // Both earlier prints show the same two pages with the first profile, so it doesn't matter
    // which job the first file came from.
    ASSERT_EQ(earlier->sheets.size(), 1);
    const QRect earlierSheet = earlier->sheets.first().rctSheet;

    EditorSteps steps(*i_pWindow, list);
    const jobmodel::IfJobEditorState &state = jobmodel::IfJobEditorState::getInstance();
    const QString poster = steps.subDirOf(QStringLiteral("poster.pdf"));
    ASSERT_FALSE(poster.isEmpty());
    // Brings the conditions tab to the front and returns its panel, or null if the tab isn't there
    // or has another class. The callers need it in front, because the splitter is measured and
    // dragged as laid out on screen.
    const auto conditionsOf = [](editor::AbJobEditor &window) {
        auto *conditions = qobject_cast<printcondition::AbConditionsPanel *>(
            EditorSteps::showTab(window, "pl___t202"));
        if (conditions) {
            window.findChild<QTabWidget *>(QStringLiteral("tp_______"))->setCurrentWidget(conditions);
            QCoreApplication::processEvents();
        }
        return conditions;
    };
    steps.edit({QStringLiteral("poster.pdf")});
    ASSERT_TRUE(test::waitUntil([&] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
    printcondition::AbConditionsPanel *conditions = conditionsOf(*window);
    ASSERT_NE(conditions, nullptr);
    const printcondition::AbProfileTableModel *model = conditions->getTabler()->getModel();
    const int row = model->getProfileIndex(profile);
    // Row 0 of this table holds the filters, so a profile has to be found at row 1 or later. A
    // negative answer fails here too.
    ASSERT_GT(row, 0);
    conditions->getProfilePanel()->getTable()->selectRow(row);
    ASSERT_NE(window->getEditingPrintParam(), nullptr);
    // Selecting the row has to change the parameters being edited straight away, before the update
    // saves them.
    EXPECT_EQ(test::str(window->getEditingPrintParam()->getDeviceProfileName()), test::str(profile));
    auto *split = conditions->findChild<QSplitter *>(QStringLiteral("pp______v"));
    ASSERT_NE(split, nullptr);
    const int height = split->height();
    // Makes sure that 170 pixels for the upper part fit with room to spare for the lower one.
    ASSERT_GT(height, 300);
    // The operator drags the divider to 170 pixels.
    QSplitterHandle *handle = split->handle(1);
    const QPoint grip = handle->rect().center();
    // Mouse positions are relative to the handle, so the target is the grip moved by the
    // difference in height. If the upper part has 230 pixels now, the drag goes 60 pixels up.
    const QPoint to = grip + QPoint(0, 170 - split->sizes().value(0));
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
    // Checked at once: minimum sizes of the two parts could stop the divider early, and then the
    // comparison after reopening would have the wrong number to look for.
    ASSERT_EQ(split->sizes().value(0), 170);
    const QString texts = EditorSteps::shownTexts(*window);
    EXPECT_FALSE(texts.contains(QLatin1String("Undefined ["))) << test::str(texts);
    snap("7-job-editor-conditions", window);
    window->reportUpdateParam();
    ASSERT_TRUE(test::waitUntil([&] { return !state.isJobEditorAlive(); }))
        << test::str(said()) << test::str(window ? EditorSteps::guidanceOf(*window) : QString());

    const std::shared_ptr<jobstore::JobDir> job = store.getJobDir(poster);
    // The store arrives as the general type; the layout folders are reached through
    // AbEditableDirControler, and the cast gives null for a store that isn't one.
    auto *layouts = dynamic_cast<jobstore::AbEditableDirControler *>(&store);
    ASSERT_TRUE(job && layouts);
    const std::shared_ptr<jobstore::LayoutDir> layout = layouts->getLayoutDir(job->getLayoutDir());
    ASSERT_NE(layout, nullptr);
    // The file itself is read and not the object in memory, so the profile is shown to have
    // reached the disk.
    QFile param(layout->getThisDir() + QStringLiteral("/PrintParam.xml"));
    ASSERT_TRUE(param.open(QIODevice::ReadOnly)) << test::str(param.fileName());
    EXPECT_TRUE(QString::fromUtf8(param.readAll()).contains(profile));

    const auto idle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };
    QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
    ASSERT_NE(selection, nullptr);
    selection->clearSelection();
    // The row is looked up by file name at this moment, because nothing here promises that the
    // list has kept its order.
    selection->select(list.index(steps.rowOf(QStringLiteral("poster.pdf")), 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    i_pWindow->getActionMapper()->forceCommand(QStringLiteral("ac011o119"), std::nullopt);
    // The job was printed once before, so its state alone could be true too early. The extra file
    // is what shows that this print has come out.
    ASSERT_TRUE(test::waitUntil([&] {
        return idle() && QDir(output).entryList(QDir::Files).size() == before.size() + 1
            && store.getJobStatus(poster) == foundation::JobStatLiteral::IDX_JOB_PRINTED;
    })) << test::str(said());
    QString printed;
    // The print's file name isn't known in advance, so the new file is the one that wasn't in the
    // earlier list.
    for (const QString &file : QDir(output).entryList(QDir::Files))
        if (!before.contains(file))
            printed = file;
    const std::optional<test::VexPrintData> data =
        test::vexReadPrintData(output + QLatin1Char('/') + printed);
    ASSERT_TRUE(data.has_value()) << test::str(printed);
    ASSERT_EQ(data->sheets.size(), 1);
    EXPECT_EQ(data->dScanDpi, earlier->dScanDpi);
    EXPECT_EQ(data->dFeedDpi, 720.0);
    EXPECT_EQ(earlier->dFeedDpi, 1440.0);
    const QRect sheet = data->sheets.first().rctSheet;
    EXPECT_NEAR(sheet.width(), earlierSheet.width(), 2);
    // Half the feed resolution means half the rows for the same length: 4320 rows become 2160.
    // Twice the new height may be off by 4, which allows two rows of rounding.
    EXPECT_NEAR(2 * sheet.height(), earlierSheet.height(), 4);

    steps.edit({QStringLiteral("poster.pdf")});
    ASSERT_TRUE(test::waitUntil([&] { return EditorSteps::openEditor() != nullptr; }))
        << test::str(said());
    window = EditorSteps::openEditor();
    conditions = conditionsOf(*window);
    ASSERT_NE(conditions, nullptr);
    // A new editor with new widgets, so the 170 pixels can only come from what was kept when the
    // first one closed.
    EXPECT_EQ(conditions->findChild<QSplitter *>(QStringLiteral("pp______v"))->sizes().value(0), 170);
    // With nothing selected, value(0) is an invalid index whose row is -1, which matches no listed
    // profile.
    EXPECT_EQ(conditions->getProfilePanel()->getTable()->selectionModel()->selectedRows().value(0).row(),
              conditions->getTabler()->getModel()->getProfileIndex(profile));
    snap("8-job-editor-conditions-again", window);
    // The demo printer's File port takes no printer commands: no heater to apply.
    auto *apply = conditions->findChild<QAbstractButton *>(QStringLiteral("bt603o038"));
    // Found first and then seen to be disabled, so that a missing button isn't taken for a
    // disabled one.
    ASSERT_NE(apply, nullptr);
    EXPECT_FALSE(apply->isEnabled());
    window->reportCancelEdit();
    ASSERT_TRUE(test::waitUntil([&] { return !state.isJobEditorAlive(); })) << test::str(said());
    QCoreApplication::processEvents();
}

// The print-condition window from the editor's Condition button (ConditionWindowSteps.h).
void RealStartTest::conditionSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store,
                                   const QString &pdf)
{
    EditorSteps steps(*i_pWindow, list);
    // Hands the condition window's steps what they need as functions, so they work without knowing
    // this fixture. The functions hold references to steps, list and this object, so the run
    // mustn't be kept beyond this call.
    ConditionWindowRun run;
    run.fnEdit = [&steps](const QString &file) { steps.edit({file}); };
    run.fnSubDirOf = [&steps](const QString &file) { return steps.subDirOf(file); };
    run.fnRowCount = [&list] { return list.rowCount(); };
    run.fnIdle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };
    run.fnSnap = [this](const char *name, QWidget *window) { snap(name, window); };
    run.fnSaid = [this] { return said(); };
    run.sDemo = demo();
    run.sPdf = pdf;
    conditionWindowSteps(run, store);
}

// One picture printed as it came, then at 50 % with the ratio kept, then turned a quarter:
// the layout tab's edits reach the printed sheet.
void RealStartTest::editScaleSteps(shell::AbJobTableModel &list, jobstore::AbDirControler &store)
{
    using foundation::JobStatLiteral;
    EditorSteps steps(*i_pWindow, list);
    const jobmodel::IfJobEditorState &state = jobmodel::IfJobEditorState::getInstance();
    const QString photo = steps.subDirOf(QStringLiteral("photo-a.jpg"));
    ASSERT_FALSE(photo.isEmpty());
    const QString output = demo() + QStringLiteral("/Output");
    const auto idle = [] { return engine::JobControler::getInstance().getExecutingJobCount() == 0; };

    // RIP then print the picture; the size of its printed sheet in dots.
    const auto printSheet = [&](QSize &size) {
        // The earlier steps' prints and the closed editor's work end first.
        ASSERT_TRUE(test::waitUntil(idle)) << test::str(said());
        const QStringList before = QDir(output).entryList(QDir::Files);
        QItemSelectionModel *selection = i_pWindow->getTabler()->getActiveTable();
        ASSERT_NE(selection, nullptr);
        // The command follows the row's status, which the closed editor has just given back, and
        // the list may still be re-reading its rows: the picture's row is selected again on every
        // look, and the command is given in the same turn as the look that found it ready.
        ASSERT_TRUE(test::waitUntil([&] {
            const int row = steps.rowOf(QStringLiteral("photo-a.jpg"));
            // The list may have changed since rowOf looked, so the row has to exist and still
            // belong to this picture. If not, the look ends and a later one tries again.
            const std::optional<shell::JobInfo> job = list.getJob(row);
            if (!job || job->getSubDir() != photo)
                return false;
            selection->clearSelection();
            selection->select(list.index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            gui::ObservableAction *print =
                i_pWindow->getActionMapper()->getAction(QStringLiteral("ac011o119"));
            // Works out the enabled state for the selection just made; without it isEnabled could
            // still answer for the selection before.
            if (print)
                print->refreshEnabled();
            return print && print->isEnabled();
        })) << test::str(said());
        // Given directly after the successful look, with no event handling in between that could
        // change the selection.
        i_pWindow->getActionMapper()->forceCommand(QStringLiteral("ac011o119"), std::nullopt);
        // The sheet's size tells which layout was printed; the picture's row ends printed (also
        // after a print that took less than a millisecond).
        ASSERT_TRUE(test::waitUntil([&] {
            return idle() && QDir(output).entryList(QDir::Files).size() == before.size() + 1 &&
                   store.getJobStatus(photo) == JobStatLiteral::IDX_JOB_PRINTED;
        })) << test::str(said()) << " status " << store.getJobStatus(photo) << ", "
            << QDir(output).entryList(QDir::Files).size() << " sheets, " << before.size()
            << " before";
        // A name that wasn't there before the command belongs to this print, whichever step wrote
        // the others.
        QString printed;
        for (const QString &file : QDir(output).entryList(QDir::Files))
            if (!before.contains(file))
                printed = file;
        const std::optional<test::VexPrintData> data =
            test::vexReadPrintData(output + QLatin1Char('/') + printed);
        ASSERT_TRUE(data.has_value());
        ASSERT_EQ(data->sheets.size(), 1);
        // The size in dots is enough for the comparisons: a print of the old layout would show the
        // old size.
        size = data->sheets.first().rctSheet.size();
        ASSERT_FALSE(size.isEmpty());
    };
    // Opens the editor on the picture, lets edit change its layout tab, and saves.
    const auto editAndUpdate = [&](const char *picture,
                                   const std::function<void(editor::AbImageEditPanel &)> &edit) {
        steps.edit({QStringLiteral("photo-a.jpg")});
        ASSERT_TRUE(test::waitUntil([&] { return EditorSteps::openEditor() != nullptr; }))
            << test::str(said());
        QPointer<editor::AbJobEditor> window = EditorSteps::openEditor();
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tp_______"));
        ASSERT_NE(tabs, nullptr);
        // No tab is chosen first: the layout tab has to be the one in front when the editor opens,
        // and it is also expected to be the first.
        auto *pane = qobject_cast<editor::AbImageEditPanel *>(tabs->currentWidget());
        ASSERT_NE(pane, nullptr) << "the editor opens on its layout tab";
        EXPECT_EQ(tabs->indexOf(pane), 0);
        // A failed ASSERT inside edit ends that function but not this one, so the editor is still
        // updated and closed, and the caller stops afterwards.
        edit(*pane);
        const QString texts = EditorSteps::shownTexts(*window);
        EXPECT_FALSE(texts.contains(QLatin1String("Undefined ["))) << test::str(texts);
        snap(picture, window);
        window->reportUpdateParam();
        ASSERT_TRUE(test::waitUntil([&] { return !state.isJobEditorAlive(); }))
            << test::str(said()) << test::str(window ? EditorSteps::guidanceOf(*window) : QString());
        // Back from editing: standing by (the store shows a printed job as printed).
        const int status = store.getJobStatus(photo);
        EXPECT_TRUE(status == JobStatLiteral::IDX_JOB_STANDBY ||
                    status == JobStatLiteral::IDX_JOB_PRINTED)
            << status;
    };

    // Each print is the measure for the next: the half size is compared with this one, and the
    // turned sheet with the half one.
    QSize full;
    printSheet(full);
    if (HasFatalFailure())
        return;
    editAndUpdate("7-layout-tab-half", [](editor::AbImageEditPanel &pane) {
        auto *valid = pane.findChild<gui::StoppableCheckBox *>(
            QString::fromLatin1(editor::BasicScalePanel::CHK_VALID));
        ASSERT_NE(valid, nullptr);
        // A click is sent and not just a new state set, because it is the click that emits the
        // button's clicked signal, as for an operator. It toggles, so it is left out when the box
        // is already ticked.
        if (!valid->isChecked())
            valid->click();
        ASSERT_TRUE(valid->isChecked());
        auto *fixed = pane.findChild<gui::StoppableCheckBox *>(
            QString::fromLatin1(editor::BasicScalePanel::CHK_FIX_RATIO));
        ASSERT_NE(fixed, nullptr);
        // With the ratio kept, the one field set below has to scale both directions. The height of
        // the printed sheet shows later whether it did.
        if (!fixed->isChecked())
            fixed->click();
        ASSERT_TRUE(fixed->isChecked());
        auto *ratio = pane.findChild<gui::NumberSpinnerEx *>(
            QString::fromLatin1(editor::BasicScalePanel::SPI_SCAN_RATIO));
        ASSERT_NE(ratio, nullptr);
        // Written with the locale's own decimal sign, "50.00" or "50,00", as an operator would
        // type it.
        ratio->getTextField()->setText(QLocale().toString(50.0, 'f', 2));
        // Setting the text fills just the field; the commit makes the spinner read it as its
        // value.
        ratio->commitEdit();
    });
    if (HasFatalFailure())
        return;
    QSize half;
    printSheet(half);
    if (HasFatalFailure())
        return;
    // One dot either way covers rounding: from 1001 dots the half is 500.5, and both 500 and 501
    // pass.
    EXPECT_NEAR(half.width(), full.width() / 2.0, 1.0) << full.width();
    EXPECT_NEAR(half.height(), full.height() / 2.0, 1.0) << full.height();

    editAndUpdate("8-layout-tab-turned", [](editor::AbImageEditPanel &pane) {
        auto *rotation = pane.findChild<gui::StoppableComboBox *>(
            QString::fromLatin1(editor::BasicRotatePanel::CMB_ROTATE));
        ASSERT_NE(rotation, nullptr);
        // The list is chosen by angle through indexOf, so the order of its entries can change
        // without touching this test.
        rotation->setCurrentIndex(editor::AbRotatePanel::indexOf(90));
    });
    if (HasFatalFailure())
        return;
    QSize turned;
    printSheet(turned);
    if (HasFatalFailure())
        return;
    // The scale of one half stays in force, so a half sheet of 400 by 300 dots must come out as
    // 300 by 400. Width and height swap dot for dot because this picture is printed at the same
    // resolution in both directions.
    EXPECT_NEAR(turned.width(), half.height(), 1.0);
    EXPECT_NEAR(turned.height(), half.width(), 1.0);
}

TEST_F(RealStartTest, DemoInstallationStartsWiredAndPrintsHotFolderAndAddedFiles)
{
    // With KELP_KEEP_DEMO set the installation stays for a look at its logs.
    if (qEnvironmentVariableIsSet("KELP_KEEP_DEMO")) {
        // Both temporary folders have to stay: the installation and the store folder that the
        // added file came from.
        i_oDemo.setAutoRemove(false);
        i_oStore.setAutoRemove(false);
        std::printf("demo installation: %s\n", qPrintable(demo()));
    }
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    // main()'s path: the wiring, then the start beside the event loop.
    program::ProgramWiring::install();
    // Read between the wiring and the start. Once the program runs, the test's own presenter
    // answers the questions, and the class that the wiring installed could no longer be seen.
    const QString presenterClass = classOf(&foundation::IfMessagePresenter::getInstance());
    startProgram({}, [&] {
        runSteps(presenterClass);
        // Reached after a failed step as well, since an ASSERT leaves just runSteps. Without it
        // the event loop would run on and the test would not end.
        QCoreApplication::exit(0);
    });
}

// Without its stand-in libraries the set-up says which one it lacks and fails, rather than
// waiting for an operator to close a message box nobody can see.
TEST(DemoSetupTest, AMissingLibraryEndsTheSetUpWithAFailure)
{
    // One folder takes a copy of the installation, and the other stays empty to stand for a place
    // without libraries.
    QTemporaryDir demo;
    QTemporaryDir noLibraries;
    ASSERT_TRUE(demo.isValid() && noLibraries.isValid());
    ASSERT_TRUE(copyInstallTree(test::sourcePath(QStringLiteral("install")), demo.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELP_NATIVE_DIR"), noLibraries.path());
    // Registry and installation both point into the temporary folder, so the set-up works on this
    // copy and not on what the surrounding environment names.
    env.insert(QStringLiteral("KELP_REGISTRY"), demo.filePath(QStringLiteral("registry.json")));
    env.insert(QStringLiteral("KELP_INSTALL_DIR"), demo.path());
    QProcess setup;
    setup.setProcessEnvironment(env);
    // Error output is merged into the normal output, so that the message is found whichever of the
    // two it was written to.
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.start(QCoreApplication::applicationDirPath()
                    + QStringLiteral("/../../apps/demo/kelp_demo_setup"),
                {demo.path()});
    // waitForFinished also returns false for a process that has already ended, so the state is
    // asked as well. Otherwise a set-up that ended between two looks would be taken for one still
    // waiting.
    ASSERT_TRUE(test::waitMoving([&](int ms) { return setup.waitForFinished(ms) || setup.state() == QProcess::NotRunning; })) << "the set-up waits for an answer";
    const QString said = QString::fromLocal8Bit(setup.readAll());
    // The way it ended is checked apart from the code, because the exit code is valid only for a
    // process that ended normally and not for one that crashed.
    EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit) << test::str(said);
    EXPECT_EQ(setup.exitCode(), 1) << test::str(said);
    EXPECT_TRUE(said.contains(QStringLiteral("kelp_demo_setup: "))) << test::str(said);
}

} // namespace
} // namespace kelp::startuptest
