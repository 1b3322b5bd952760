// A job whose print failed, across a real restart: the program started three times on one demo
// installation, each start in a process of its own as an operator starts it again. In the first
// start the File port's folder is gone, so the print of a spooled job fails and the job list
// reads "Failed". The second start lists the job "Failed" still, with its RIP data, and its
// print log still says why the print failed; with the folder back the job then prints, and the
// third start lists it "Printed": what the list read when the program stopped is what it reads
// after the restart.
#include "DemoProgramTest.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "shell/AbJobTableModel.h"
#include "shell/JobInfo.h"

#include "foundation/logging/MsgLocalizer.h"

#include <utility>
#include <vector>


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
    // each records the job's status code, the status the job list shows, whether the job keeps
    // RIP data and whether its print log names the failure, one line each, as the start finds
    // them; the second then prints the job with the folder back.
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
        out.close();
        if (start == 2) {
            ASSERT_TRUE(QDir().mkpath(demo() + QStringLiteral("/Output")));
            runCommandOn(poster, QStringLiteral("ac011o119"));
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(test::waitUntil([&] {
                return idle()
                    && i_pStore->getJobStatus(key) == foundation::JobStatLiteral::IDX_JOB_PRINTED
                    && shownStatus(poster) == foundation::JobStatLiteral::getStatusName(
                           foundation::JobStatLiteral::IDX_JOB_PRINTED);
            })) << test::str(said()) << test::str(shownStatus(poster));
        }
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

TEST_F(FailedJobRestartStartTest, AFailedJobReadsFailedAfterARestartUntilItPrints)
{
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    // What each start finds: the status code, the job list's English text, the RIP data and
    // the print log.
    const auto expected = [](int status, const char *shown) {
        return QStringList({QString::number(status), QString::fromLatin1(shown),
                            QStringLiteral("RIP data"), QStringLiteral("failure logged")})
            .join(u'|');
    };
    const std::vector<std::pair<int, QString>> starts{
        {1, expected(foundation::JobStatLiteral::IDX_FAILED, "Failed")},
        {2, expected(foundation::JobStatLiteral::IDX_FAILED, "Failed")},
        {3, expected(foundation::JobStatLiteral::IDX_JOB_PRINTED, "Printed")}};
    for (const auto &[start, wanted] : starts) {
        SCOPED_TRACE(start);
        const QStringList found = startInAProcess(start);
        if (HasFailure())
            return;
        EXPECT_EQ(test::str(found.join(u'|')), test::str(wanted));
    }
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
