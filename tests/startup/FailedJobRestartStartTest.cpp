// A job whose print failed, across a real restart: the program started twice on one demo
// installation, each start in a process of its own as an operator starts it again. In the first
// start the File port's folder is gone, so the print of a spooled job fails and the job list
// reads "Failed". The job documents keep whether a job printed, not that a step of it failed:
// the second start lists the job "Ready", with its RIP data, and its print log still says why
// the print failed, as the README and docs/limits.md tell.
#include "DemoProgramTest.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "shell/AbJobTableModel.h"
#include "shell/JobInfo.h"

#include "foundation/MsgLocalizer.h"


namespace kelp::startuptest {
namespace {

// Where one start writes what it saw, and the installation and stores it starts on.
constexpr const char *RECORD = "KELP_FAILED_RECORD";
constexpr const char *KEPT_DEMO = "KELP_FAILED_DEMO";
constexpr const char *KEPT_STORES = "KELP_FAILED_STORES";
constexpr const char *START = "KELP_FAILED_START";
// The test that makes one such start.
constexpr const char *ONE_START = "FailedJobRestartStartTest.DISABLED_OneStartOfTheKeptInstallation";

class FailedJobRestartStartTest : public DemoProgramTest {
protected:
    // The job list's status cell of the job of file, as the operator reads it.
    QString shownStatus(const QString &file) const
    {
        EditorSteps steps(*i_pWindow, *i_pList);
        const int row = steps.rowOf(file);
        const int column = i_pList->getKeys().indexOf(QString::fromLatin1(shell::JobInfo::STAT));
        if (row < 0 || column < 0)
            return QStringLiteral("<not listed>");
        return i_pList->index(row, column).data(Qt::DisplayRole).toString();
    }

    // The job's print log: the layout's "Print.log" and what it rolled over into.
    QString printLogOf(const QString &key) const
    {
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        const std::shared_ptr<jobstore::JobDir> job = store ? store->getJobDir(key) : nullptr;
        const std::shared_ptr<jobstore::LayoutDir> layout =
            job ? store->getLayoutDir(job->getLayoutDir()) : nullptr;
        if (!layout)
            return {};
        QString text;
        const QDir folder(layout->getThisDir());
        for (const QString &name :
             folder.entryList({QStringLiteral("Print.log*")}, QDir::Files))
            text += QString::fromUtf8(test::readAll(folder.filePath(name)));
        return text;
    }

    // One start. The first spools the poster and prints it with the File port's folder gone;
    // both record the job's status code, the status the job list shows, whether the job keeps
    // RIP data and whether its print log names the failure, one line each.
    void lookAndRecord(const QString &record, int start)
    {
        started();
        if (HasFatalFailure())
            return;
        const QString poster = QStringLiteral("poster.pdf");
        if (start == 1) {
            spool(poster);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(QDir(demo() + QStringLiteral("/Output")).removeRecursively());
            runCommandOn(poster, QStringLiteral("ac011o119"));
            if (HasFatalFailure())
                return;
            EditorSteps steps(*i_pWindow, *i_pList);
            const QString key = steps.subDirOf(poster);
            // The job list's row takes the job's new status from an event of its own, after
            // the store has it: the record is what the operator reads once the row has it.
            ASSERT_TRUE(test::waitUntil([&] {
                return idle()
                    && i_pStore->getJobStatus(key) == foundation::JobStatLiteral::IDX_FAILED
                    && shownStatus(poster) == foundation::JobStatLiteral::getStatusName(
                           foundation::JobStatLiteral::IDX_FAILED);
            })) << test::str(said()) << test::str(shownStatus(poster));
        }
        EditorSteps steps(*i_pWindow, *i_pList);
        const QString key = steps.subDirOf(poster);
        ASSERT_FALSE(key.isEmpty()) << test::str(said());
        auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(i_pStore);
        ASSERT_NE(store, nullptr);
        const QString failure =
            foundation::MsgLocalizer::getString(QStringLiteral("EN0_VEX_2c2")).section(u'{', 0, 0);
        const QStringList lines{
            QString::number(i_pStore->getJobStatus(key)),
            shownStatus(poster),
            store->isExistRipData(key) != foundation::JobStatLiteral::IDX_RIPPED_NONE
                ? QStringLiteral("RIP data") : QStringLiteral("no RIP data"),
            printLogOf(key).contains(failure) ? QStringLiteral("failure logged")
                                              : QStringLiteral("no failure logged")};
        QFile out(record);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(lines.join(u'\n').toUtf8());
    }

    // This test program run once more, as a process of its own, to start the program on this
    // test's installation; what the start recorded, one line a value.
    QStringList startInAProcess(int start)
    {
        const QString record = store("failed-%1.txt").arg(start);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(RECORD), record);
        env.insert(QString::fromLatin1(KEPT_DEMO), demo());
        env.insert(QString::fromLatin1(KEPT_STORES), i_oStore.path());
        env.insert(QString::fromLatin1(START), QString::number(start));
        return runOneStart(ONE_START, env, record, start);
    }
};

TEST_F(FailedJobRestartStartTest, AFailedJobReadsReadyAfterARestartWithItsFailureLogged)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    // The job list's English texts of the two states.
    const QString failed = QStringLiteral("Failed");
    const QString ready = QStringLiteral("Ready");
    const QStringList first = startInAProcess(1);
    if (HasFailure())
        return;
    EXPECT_EQ(test::str(first.join(u'|')),
              test::str(QStringList({QString::number(foundation::JobStatLiteral::IDX_FAILED),
                                     failed, QStringLiteral("RIP data"),
                                     QStringLiteral("failure logged")})
                            .join(u'|')));
    const QStringList second = startInAProcess(2);
    EXPECT_EQ(test::str(second.join(u'|')),
              test::str(QStringList({QString::number(foundation::JobStatLiteral::IDX_JOB_STANDBY),
                                     ready, QStringLiteral("RIP data"),
                                     QStringLiteral("failure logged")})
                            .join(u'|')));
}

// One start of the program on an installation the test above kept, run by that test in a
// process of its own; skipped in a plain run of the suite.
TEST_F(FailedJobRestartStartTest, DISABLED_OneStartOfTheKeptInstallation)
{
    const QString record = qEnvironmentVariable(RECORD);
    ASSERT_FALSE(record.isEmpty());
    const int start = qEnvironmentVariableIntValue(START);
    adoptInstallation(qEnvironmentVariable(KEPT_DEMO), qEnvironmentVariable(KEPT_STORES));
    program::ProgramWiring::install();
    startProgram({}, [&] {
        lookAndRecord(record, start);
        QCoreApplication::exit(0);
    });
}

} // namespace
} // namespace kelp::startuptest
