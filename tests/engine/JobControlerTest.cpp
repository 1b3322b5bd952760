// The job controller's own rules: keys, the print-order question, starts while finishing, and
// the intake of files (job limit, printer-command files, spool jobs).
#include "EngineTestSupport.h"

#include "foundation/logging/IfExecutingJobs.h"
#include "foundation/logging/MethodLiteral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>

namespace kelp::engine::enginetest {
namespace {

using foundation::MethodLiteral;

// The tests share one process-wide controller, reached through getInstance(). A start call asks
// i_oBuilder for the job; i_oMake swaps in a scripted one, and i_oLog records the step events and
// job ends that the assertions read.
class JobControlerTest : public EngineFixture {};

// Eight threads start five jobs each, and the 40 keys seen by the builder must rise strictly.
TEST_F(JobControlerTest, KeysFromManyThreadsAreUniqueAndInQueueOrder)
{
    constexpr int THREADS = 8;
    constexpr int PER_THREAD = 5;
    // Guards ScriptJob::make in the callback itself, so the test does not lean on the controller's
    // own locking for it.
    std::mutex makeLock;
    i_oBuilder.i_oMake = [&](JobKey key) {
        std::scoped_lock guard(makeLock);
        return ScriptJob::make(1, key, {step("k", Kind::PLAIN)}, i_oLog);
    };
    // Holds the threads until all eight have arrived, so their starts collide. Without it an early
    // thread could finish its five starts before the last one exists.
    std::barrier ready(THREADS);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&] {
            ready.arrive_and_wait();
            for (int n = 0; n < PER_THREAD; ++n)
                if (!JobControler::getInstance().startColorRipOnly(nullptr, nullptr))
                    failures.fetch_add(1);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    // The joins have already ended the starts, so the key list no longer grows when it is copied
    // below.
    ASSERT_TRUE(waitAllEnded());
    // The builder runs under the start lock, so its calls come in queueing order.
    const std::vector<JobKey> keys = i_oBuilder.i_oKey_l;
    ASSERT_EQ(keys.size(), std::size_t(THREADS * PER_THREAD));
    // Strictly less covers both rules at once: equal neighbours would be a duplicate key, a
    // smaller successor a key out of queue order.
    for (std::size_t at = 1; at < keys.size(); ++at)
        EXPECT_LT(keys[at - 1], keys[at]);
}

// A key is the clock's milliseconds or the last key plus one, whichever is larger. If first is
// 1700000000000, the standing clock gives ...001 and the clock set back still gives ...002.
TEST_F(JobControlerTest, KeysRiseWhenTheClockStandsStillOrGoesBack)
{
    std::atomic<std::int64_t> clock{1'700'000'000'000};
    JobControler::getInstance().setClock([&clock] { return clock.load(); });
    const JobKey first = start(1, {step("c1", Kind::PLAIN)});
    const JobKey same = start(1, {step("c2", Kind::PLAIN)});
    clock.store(1'600'000'000'000);
    const JobKey back = start(1, {step("c3", Kind::PLAIN)});
    // A clock ahead of every key handed out is taken as it is. The controller outlives this
    // test: an earlier run in the same process (a repeat) may have handed out later keys.
    const std::int64_t later = std::max<std::int64_t>(4'000'000'000'000, back + 1'000'000);
    // With back at 1700000000002 the clock jumps to 4000000000000. In a repeat back is already
    // 4000000000003, so the jump goes to 4000001000003 and is still ahead.
    clock.store(later);
    const JobKey ahead = start(1, {step("c4", Kind::PLAIN)});
    // Only a lower bound, because an earlier test may have handed out a larger key, and first then
    // continues from that one.
    EXPECT_GE(first, 1'700'000'000'000);
    EXPECT_EQ(same, first + 1);
    EXPECT_EQ(back, same + 1);
    EXPECT_EQ(ahead, later);
    EXPECT_TRUE(waitAllEnded());
}

TEST_F(JobControlerTest, EmptyMapAnswersAndCounts)
{
    JobControler &controler = JobControler::getInstance();
    EXPECT_EQ(controler.getExecutingJobCount(), 0);
    // A key that is not in the map still gets an answer: with no job executing, nothing older can
    // hold it back.
    EXPECT_TRUE(controler.isFirstPrintJob(12345, 1));
    EXPECT_TRUE(controler.isFirstPrintJob(12345));
    EXPECT_EQ(controler.getExecutingStructure(12345), nullptr);
    controler.cancelJob(12345);
    // The cast comes before the comparison because a base class part may lie at another address
    // than the whole object.
    EXPECT_EQ(&foundation::IfExecutingJobs::getInstance(),
              static_cast<foundation::IfExecutingJobs *>(&controler));

    // HOLD keeps the step running until its release below, so the count and the structure can be
    // checked without racing the job's end.
    const JobKey held = start(1, {step("held", Kind::RIP, 0, Step::Act::HOLD)});
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start held")));
    EXPECT_EQ(foundation::IfExecutingJobs::getInstance().getExecutingJobCount(), 1);
    EXPECT_NE(controler.getExecutingStructure(held), nullptr);
    // A RIP step is no print step: a later print job is not held back by it.
    EXPECT_TRUE(controler.isFirstPrintJob(held + 1, 1));
    i_oLog.release(QStringLiteral("held"));
    ASSERT_TRUE(i_oLog.waitJobEnd(held));
    controler.cancelJob(held);  // already gone: nothing happens
    // A single entry shows that the late cancel added no second end.
    EXPECT_EQ(i_oLog.jobEnds(held), QStringList{QStringLiteral("success")});
}

// Starts made while the application is finishing report true, yet never reach the builder. True
// therefore does not prove that a job exists.
TEST_F(JobControlerTest, StartsWhileFinishingDoNothing)
{
    foundation::AppStat::getInstance().setFinalizing(true);
    bool built = false;
    // Records a call and makes no job, so a start that got this far would be seen through the
    // flag.
    i_oBuilder.i_oMake = [&](JobKey) {
        built = true;
        return nullptr;
    };
    EXPECT_TRUE(JobControler::getInstance().startColorRipOnly(nullptr, nullptr));
    EXPECT_TRUE(JobControler::getInstance().startSpool(1, QStringLiteral("/none"),
                                                       MethodLiteral::IDX_VQX, QString(), true));
    EXPECT_FALSE(built);
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
}

TEST_F(JobControlerTest, KindWithoutStructureFails)
{
    // The builder makes no structure for this kind.
    EXPECT_FALSE(JobControler::getInstance().startAnywherePrintOnly(nullptr, 1));
    // The failed start must leave no entry behind in the executing map.
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
}

// The intake creates a listed job and reports it to the user, but runs no steps for it, so there
// is no job end to wait for.
TEST_F(JobControlerTest, PrinterCommandFileIsListedWithoutAnExecutingJob)
{
    // Listing comes before the intake, so the single key found afterwards belongs to the new job.
    ASSERT_TRUE(jobstore::VqDirControler::getInstance().listupDirs());
    const QString input = i_oDir.path() + QStringLiteral("/In/Cmd.prn");
    writeFile(input, "0123");
    EXPECT_TRUE(JobControler::getInstance().startSpool(1, input, MethodLiteral::IDX_VQX,
                                                       QStringLiteral("Any"), true));
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
    const QStringList keys = jobstore::VqDirControler::getInstance().getJobKeySet();
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(i_oTabler.count(QStringLiteral("add"), keys.first().toLatin1().constData()), 1);
    const QStringList lines = i_oMediator.lines();
    ASSERT_EQ(lines.size(), 1);
    // Without message texts in the test installation the line carries the key instead.
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("info ")));
    EXPECT_TRUE(lines.first().contains(QLatin1String(JobControler::MSG_SPOOL_FINISH))
                || lines.first().contains(QStringLiteral("Cmd.prn")));
}

TEST_F(JobControlerTest, IntakeRefusedAtTheJobLimit)
{
    const int vq = MethodLiteral::IDX_VQX;
    // Fills the queue exactly to its limit. The counter is padded to four digits to keep the names
    // distinct: n = 7 gives 20240131_140007_000.
    for (int n = 0; n < jobstore::AbDirControler::MAX_JOB_COUNT; ++n)
        makeJobFolder(vq, QStringLiteral("20240131_14%1_000").arg(n, 4, 10, QLatin1Char('0')));
    // Must follow the folder creation, since the limit is checked against the jobs the controller
    // has listed.
    ASSERT_TRUE(jobstore::VqDirControler::getInstance().listupDirs());
    const QString input = i_oDir.path() + QStringLiteral("/In/Cmd.prn");
    writeFile(input, "0123");
    EXPECT_FALSE(JobControler::getInstance().startSpool(1, input, vq, QString(), true));
    EXPECT_EQ(i_oMediator.count(QStringLiteral("warning ")), 1);
    // The refused file must not have added a job on its way to the refusal.
    EXPECT_EQ(jobstore::VqDirControler::getInstance().getJobCount(),
              jobstore::AbDirControler::MAX_JOB_COUNT);
}

TEST_F(JobControlerTest, EditableIntakeStartsTheSpoolJobOfTheNewFolder)
{
    // The condition belongs to printer 1 only; the last part of the test relies on printer 2
    // having none.
    i_oConditions.i_oByPrinter_m[1] = makeCondition(QStringLiteral("Proof"), 1);
    ASSERT_TRUE(jobstore::ClDirControler::getInstance().listupDirs());
    const QString input = i_oDir.path() + QStringLiteral("/In/Poster.ps");
    writeFile(input, "%!PS\n");
    JobKey made = 0;
    // startSpool returns only a bool, so the callback is where the test learns the key it has to
    // wait for.
    i_oBuilder.i_oMake = [&](JobKey key) {
        made = key;
        return ScriptJob::make(1, key, {step("prerip", Kind::PRE_RIP), step("ana", Kind::PS_ANALYZE),
                                        step("bmf", Kind::INSPECT_BMF)},
                               i_oLog);
    };
    EXPECT_TRUE(JobControler::getInstance().startSpool(1, input, MethodLiteral::IDX_COLOR,
                                                       QStringLiteral("Proof"), true));
    ASSERT_TRUE(i_oLog.waitJobEnd(made));
    EXPECT_EQ(i_oLog.jobEnds(made), QStringList{QStringLiteral("success")});
    const QStringList keys = jobstore::ClDirControler::getInstance().getJobKeySet();
    ASSERT_EQ(keys.size(), 1);
    ASSERT_NE(i_oBuilder.i_oSpoolJob, nullptr);
    // Ties the two sides together: the spool job handed to the builder must point at the very
    // folder that the intake listed.
    EXPECT_EQ(i_oBuilder.i_oSpoolJob->getSubDir(), keys.first());

    // A failed intake starts nothing: there is no condition for printer 2.
    const JobKey before = made;
    EXPECT_FALSE(JobControler::getInstance().startSpool(2, input, MethodLiteral::IDX_COLOR,
                                                        QStringLiteral("Proof"), true));
    // An unchanged key means the builder was not called again, as a second call would have stored
    // a new key.
    EXPECT_EQ(made, before);
}

} // namespace
} // namespace kelp::engine::enginetest
