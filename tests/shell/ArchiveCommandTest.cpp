// The job backup and restore commands of the main window, driven as the action set drives them:
// the command made for its action key shows its dialog, asks before an existing archive is
// replaced, and runs the work on a worker of its own with the window disabled meanwhile;
// restoring through the restore starter (as a drop on the job list does) brings the jobs back.
#include "FileDialogTestSupport.h"
#include "TablerTestSupport.h"

#include "shell/AbJobTableModel.h"
#include "shell/IfMainWindowMediator.h"
#include "shell/JobTabler.h"
#include "shell/MainWindowCommandFactory.h"
#include "shell/command/CmdFileRestore.h"
#include "shell/command/CmdJobBackup.h"
#include "shell/ui/ArchiveWorker.h"
#include "shell/ui/JobRestoreStarter.h"

#include "jobstore/BackupProcessor.h"
#include "jobstore/RestoreProcessor.h"

#include "settings/PropAppValue.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ThreadOwner.h"
#include "foundation/files/ZipUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/IfActionCommand.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <functional>

namespace kelp::shell {
namespace {

using foundation::MethodLiteral;

constexpr int ArchiveCmdCL = MethodLiteral::IDX_COLOR;

// The main window as the commands see it: a tabler, the colour list and a plain window.
class ArchiveMediator final : public IfMainWindowMediator {
public:
    explicit ArchiveMediator(AbJobTabler *tabler) : i_pTabler(tabler), i_pPrev(setInstance(this)) {}
    ~ArchiveMediator() override { setInstance(i_pPrev); }
    AbJobTabler *getTabler() override { return i_pTabler; }
    int getMethod() override { return ArchiveCmdCL; }
    void showInfo(const QString &) override {}
    void showQuietInfo(const QString &) override {}
    void showWarning(const QString &) override {}
    void showError(const QString &) override {}
    void showAdvice(const QString &) override {}
    QWidget *getWindowWidget() override { return &i_oWindow; }

    QWidget i_oWindow;

private:
    AbJobTabler *i_pTabler;
    IfMainWindowMediator *i_pPrev;
};

// Questions are answered as told and written down.
class AnsweringPresenter final : public foundation::IfMessagePresenter {
public:
    AnsweringPresenter() : i_pPrev(setInstance(this)) {}
    ~AnsweringPresenter() override { setInstance(i_pPrev); }
    void showMessage(QObject *, const QString &, const QString &, int) override {}
    // Only the overwrite questions are written down (the test's message table may not know the
    // key); others (a document that cannot be read) are answered no as well.
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        if (text.contains(QLatin1String("luaj2")) || text.contains(QLatin1String("FLE004")))
            sAsked_l.append(text);
        return iAnswer;
    }
    QStringList sAsked_l;
    int iAnswer = foundation::MsgIssue::NO_OPTION;

private:
    IfMessagePresenter *i_pPrev;
};

class ArchiveCommandTest : public shelltest::TablerFixture {
protected:
    ArchiveCommandTest() : i_oDisk(i_oDir.path())
    {
        foundation::AppStat::getInstance().setCoreDesc(QStringLiteral("Orb"));
        settings::PropAppValue::disposeInstance();
        jobstore::BackupProcessor::disposeInstance();
        jobstore::RestoreProcessor::disposeInstance();
    }
    ~ArchiveCommandTest() override
    {
        EXPECT_TRUE(finishWork());
        foundation::AppStat::getInstance().setCoreDesc(i_sPrevCore);
        settings::PropAppValue::disposeInstance();
        jobstore::BackupProcessor::disposeInstance();
        jobstore::RestoreProcessor::disposeInstance();
    }

    // Waits for the worker while the GUI thread goes on serving it (its questions come here),
    // then lets the window's enabling arrive.
    static bool finishWork()
    {
        QDeadlineTimer deadline(60000);
        while (!ArchiveWorker::waitForIdle(5)) {
            QCoreApplication::processEvents();
            if (deadline.hasExpired())
                return false;
        }
        QCoreApplication::processEvents();
        return true;
    }

    static QStringList members(const QString &archive)
    {
        QStringList names;
        foundation::LONG total;
        EXPECT_TRUE(foundation::ZipUtil::getArchiveInfo(
            archive, names, total, foundation::SimpleExceptionHandler::getInstance()));
        return names;
    }

    jobstore::intaketest::RoomyWorkDisk i_oDisk;
    const QString i_sPrevCore = foundation::AppStat::getInstance().getCoreDesc();
};

TEST_F(ArchiveCommandTest, ActionKeysMakeTheBackupAndRestoreCommands)
{
    const auto backup = createMainWindowCommand(QStringLiteral("ac026o134"));
    const auto restore = createMainWindowCommand(QStringLiteral("ac027o135"));
    EXPECT_NE(dynamic_cast<CmdJobBackup *>(backup.get()), nullptr);
    EXPECT_NE(dynamic_cast<CmdFileRestore *>(restore.get()), nullptr);
    EXPECT_NE(backup, createMainWindowCommand(QStringLiteral("ac026o134"))) << "not a singleton";
}

// The selected job's whole group goes into the archive the dialog names; backing up onto it
// again asks first, and "no" leaves it untouched. Restored into an empty store through the
// restore starter, as a dropped archive is, the jobs come back.
TEST_F(ArchiveCommandTest, BackupCommandWritesTheGroupAndTheRestoreStarterBringsItBack)
{
    shelltest::StoredJob grouped;
    grouped.sLayout = key(1);
    makeStoredJob(ArchiveCmdCL, key(1), grouped);
    makeStoredJob(ArchiveCmdCL, key(2), grouped);
    makeGroup(ArchiveCmdCL, key(1), {key(1), key(2)}, foundation::JobStatLiteral::IDX_GRP_NONE);
    for (const QString &job : {key(1), key(2)})
        jobstore::intaketest::setPrinterOneModel(ArchiveCmdCL,
                                                 orgDir(ArchiveCmdCL) + QLatin1Char('/') + job);
    JobTabler tabler(i_oMediator, {1});
    tabler.setListModel(ArchiveCmdCL);
    AbJobTableModel *list = tabler.getListModel(ArchiveCmdCL);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 2);
    tabler.getSelectionModel(list)->select(list->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ArchiveMediator mediator(&tabler);
    EXPECT_EQ(CmdJobBackup::selectedJobKeys(mediator), QStringList{key(2)});
    AnsweringPresenter presenter;

    const QString out = i_oDir.path() + QStringLiteral("/Out");
    QDir().mkpath(out);
    const QString archive = out + QStringLiteral("/jobs.luaj2");
    const auto backup = createMainWindowCommand(QStringLiteral("ac026o134"));
    shelltest::withFileDialog(
        [&](QFileDialog *dialog) { shelltest::saveFileAs(dialog, out, QStringLiteral("jobs")); },
        [&] { backup->exec(std::nullopt); });
    EXPECT_FALSE(mediator.i_oWindow.isEnabled()) << "disabled while the backup runs";
    ASSERT_TRUE(finishWork());
    EXPECT_TRUE(mediator.i_oWindow.isEnabled());
    const QStringList names = members(archive);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QStringLiteral("Tmp\\BakupJob.properties"));
    for (const QString &job : {key(1), key(2)})
        EXPECT_TRUE(names.contains(QStringLiteral("Jobs\\Org\\Cl\\") + job +
                                   QStringLiteral("\\JobDir.properties")))
            << job.toStdString();
    EXPECT_TRUE(presenter.sAsked_l.isEmpty());

    const QDateTime written = QFileInfo(archive).lastModified();
    const qint64 size = QFileInfo(archive).size();
    shelltest::withFileDialog(
        [&](QFileDialog *dialog) { shelltest::saveFileAs(dialog, out, QStringLiteral("jobs.LUAJ2")); },
        [&] { backup->exec(std::nullopt); });
    EXPECT_TRUE(mediator.i_oWindow.isEnabled()) << "no work started after a no";
    ASSERT_TRUE(finishWork());
    EXPECT_EQ(presenter.sAsked_l.size(), 1);
    EXPECT_EQ(QFileInfo(archive).lastModified(), written);
    EXPECT_EQ(QFileInfo(archive).size(), size);

    jobstore::AbDirControler &controler = *jobstore::AbDirControler::forMethod(ArchiveCmdCL);
    for (const QString &job : controler.getJobKeySet())
        ASSERT_TRUE(controler.removeJob(job));
    shelltest::withFileDialog([](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->accept(); },
                              [&] { JobRestoreStarter::start(&mediator.i_oWindow, {archive}); });
    EXPECT_FALSE(mediator.i_oWindow.isEnabled()) << "disabled while the restore runs";
    ASSERT_TRUE(finishWork());
    EXPECT_TRUE(mediator.i_oWindow.isEnabled());
    EXPECT_EQ(controler.getJobCount(), 2);
    EXPECT_EQ(jobstore::RestoreProcessor::getInstance().getRestoredCount(), 2);
}

// A cancelled dialog starts nothing.
TEST_F(ArchiveCommandTest, CancelledDialogsStartNoWork)
{
    JobTabler tabler(i_oMediator, {1});
    tabler.setListModel(ArchiveCmdCL);
    ArchiveMediator mediator(&tabler);
    const auto reject = [](QFileDialog *dialog) { static_cast<QDialog *>(dialog)->reject(); };
    for (const char *action : {"ac026o134", "ac027o135"}) {
        SCOPED_TRACE(action);
        shelltest::withFileDialog(reject, [&] {
            createMainWindowCommand(QString::fromLatin1(action))->exec(std::nullopt);
        });
        EXPECT_TRUE(mediator.i_oWindow.isEnabled());
        EXPECT_TRUE(ArchiveWorker::waitForIdle(0));
    }
}

TEST(ArchiveWorkerTest, TheWorkerBelongsToTheThreadOwnerUntilTheShutDownJoinsIt)
{
    foundation::ThreadOwner &owner = foundation::ThreadOwner::getInstance();
    owner.stopAll();
    ASSERT_EQ(owner.countOwned(), 0);
    QWidget window;
    std::atomic<bool> release{false};
    std::atomic<bool> done{false};
    ArchiveWorker::start(&window, [&release, &done] {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        done = true;
    });
    EXPECT_FALSE(window.isEnabled());
    EXPECT_EQ(owner.countOwned(), 1);
    release = true;
    owner.stopAll();
    // Joined: the work has ended, and the window comes back on the GUI thread.
    EXPECT_TRUE(done);
    EXPECT_TRUE(ArchiveWorker::waitForIdle(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isEnabled());
}

} // namespace
} // namespace kelp::shell
