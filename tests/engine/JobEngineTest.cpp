// The job engine driven end to end by scripted engine steps on registered printers: the
// parallel-step limits, the print order, cancels and failures along a job's chain, the channel
// a step runs on at each threading level, steps whose engine call throws, and the teardown of
// channels whose workers wait while jobs are queued.
#include "EngineTestSupport.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <future>

namespace kelp::engine::enginetest {
namespace {

using Act = Step::Act;

class JobEngineTest : public EngineFixture {};

struct LimitCase {
    const char *name;
    int ripLimit;
    int expectedOverlap;
    // How long a step looks for an overlapping one: long where the overlap is expected (it
    // ends as soon as it is seen), short where none may come.
    int windowMs;
};

class RipLimit : public JobEngineTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RipLimit, BoundsRipStepsAcrossPrinters)
{
    setLimits(1, GetParam().ripLimit, 1);
    Step rip1 = step("rip1", Kind::RIP, 0, Act::OVERLAP);
    Step rip2 = step("rip2", Kind::RIP, 0, Act::OVERLAP);
    rip1.iAmount = rip2.iAmount = GetParam().windowMs;
    const JobKey first = start(1, {rip1});
    const JobKey second = start(2, {rip2});
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    ASSERT_TRUE(i_oLog.waitJobEnd(first));
    ASSERT_TRUE(i_oLog.waitJobEnd(second));
    EXPECT_EQ(i_oLog.maxRunning(QStringLiteral("rip")), GetParam().expectedOverlap);
    EXPECT_EQ(i_oLog.jobEnds(first), QStringList{QStringLiteral("success")});
    EXPECT_TRUE(waitAllEnded());
    EXPECT_TRUE(isFree(OrbJobChanneler::getInstance().getRipSemaphore(), GetParam().ripLimit));
}

INSTANTIATE_TEST_SUITE_P(Limits, RipLimit,
                         ::testing::Values(LimitCase{"OneSerialises", 1, 1, 500},
                                           LimitCase{"TwoRunTogether", 2, 2,
                                                     EngineLog::WAIT_BOUND_MS}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(JobEngineTest, PrintOrderHoldsBackOnlyTheSamePrinter)
{
    setLimits(1, 1, 3);
    const JobKey early = start(1, {step("printA", Kind::PRINT, 0, Act::HOLD)});
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start printA")));
    const JobKey later = start(1, {step("printB", Kind::PRINT)});
    const JobKey other = start(2, {step("printC", Kind::PRINT)});
    ASSERT_TRUE(i_oLog.waitJobEnd(other)) << "another printer's print is not held back";
    EXPECT_FALSE(JobControler::getInstance().isFirstPrintJob(later, 1));
    EXPECT_TRUE(JobControler::getInstance().isFirstPrintJob(other, 2));
    EXPECT_FALSE(JobControler::getInstance().isFirstPrintJob(other)) << "any printer counts";
    EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start printB")));
    EXPECT_TRUE(status(1)->isPrinting());

    i_oLog.release(QStringLiteral("printA"));
    ASSERT_TRUE(i_oLog.waitJobEnd(later));
    EXPECT_LT(i_oLog.indexOf(QStringLiteral("end printA")),
              i_oLog.indexOf(QStringLiteral("start printB")));
    EXPECT_EQ(i_oLog.jobEnds(early), QStringList{QStringLiteral("success")});
    EXPECT_TRUE(waitAllEnded());
    EXPECT_FALSE(status(1)->isPrinting());
    EXPECT_EQ(status(1)->i_nOn.load(), 2);
    EXPECT_EQ(status(1)->i_nOff.load(), 2);
}

TEST_F(JobEngineTest, ChainEndsByItsSteps)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
        QString expectedEnd;
        QStringList neverStarted;
    };
    const std::vector<Case> cases = {
        {"AllSucceed", {step("a1"), step("a2"), step("a3")}, QStringLiteral("success"), {}},
        {"SecondFails",
         {step("b1"), step("b2", Kind::RIP, -1), step("b3")},
         QStringLiteral("failed"),
         {QStringLiteral("b3")}},
        {"SecondRetryError",
         {step("c1"), step("c2", Kind::RIP, -3), step("c3")},
         QStringLiteral("retry"),
         {QStringLiteral("c3")}},
        {"OtherEngineResultCountsAsSuccess",
         {step("d1", Kind::RIP, 1), step("d2", Kind::RIP, 7)},
         QStringLiteral("success"),
         {}},
        {"EngineCallThrows",
         {step("e1"), step("e2", Kind::RIP, 0, Act::THROW), step("e3")},
         QStringLiteral("failed"),
         {QStringLiteral("e3")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const JobKey key = start(1, c.steps);
        ASSERT_NE(key, 0);
        ASSERT_TRUE(i_oLog.waitJobEnd(key));
        ASSERT_TRUE(waitAllEnded());
        EXPECT_EQ(i_oLog.jobEnds(key), QStringList{c.expectedEnd});
        for (const QString &name : c.neverStarted)
            EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start ") + name));
    }
    // The job after the throwing one ran on the same channel.
    const JobKey next = start(1, {step("after")});
    ASSERT_TRUE(i_oLog.waitJobEnd(next));
    EXPECT_EQ(i_oLog.jobEnds(next), QStringList{QStringLiteral("success")});
}

TEST_F(JobEngineTest, StepsEndingWithinAMillisecondStillTakeTime)
{
    // The structures record a step's time, and a recorded print time of 0 reads as never
    // printed: steps that end at once must not come out at 0 ms.
    std::vector<Step> steps;
    for (int i = 0; i < 10; ++i)
        steps.push_back(step(("quick" + std::to_string(i)).c_str(), Kind::PRINT));
    JobKey key = 0;
    std::vector<std::shared_ptr<AbMethodRequest>> requests;
    i_oBuilder.i_oMake = [&](JobKey made) {
        key = made;
        auto job = ScriptJob::make(1, made, steps, i_oLog);
        requests = job->queryMethods();
        return job;
    };
    ASSERT_TRUE(JobControler::getInstance().startColorRipOnly(nullptr, nullptr));
    i_oBuilder.i_oMake = nullptr;
    ASSERT_TRUE(i_oLog.waitJobEnd(key));
    EXPECT_EQ(i_oLog.jobEnds(key), QStringList{QStringLiteral("success")});
    ASSERT_EQ(requests.size(), steps.size());
    for (const std::shared_ptr<AbMethodRequest> &request : requests)
        EXPECT_GE(request->getTime().value_or(0), 1);
    EXPECT_TRUE(waitAllEnded());
}

TEST_F(JobEngineTest, CancelMidChainEndsTheJobCancelled)
{
    const JobKey key =
        start(1, {step("m1"), step("m2", Kind::RIP, 0, Act::HOLD), step("m3", Kind::PRINT)});
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start m2")));
    JobControler::getInstance().cancelJob(key);
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0) << "left the map at once";
    ASSERT_TRUE(i_oLog.waitJobEnd(key));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(i_oLog.jobEnds(key), QStringList{QStringLiteral("cancel")});
    EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start m3")));
    EXPECT_GE(i_oMediator.count(QStringLiteral("info ")), 1) << "the engine saw the cancel";
    EXPECT_TRUE(isFree(OrbJobChanneler::getInstance().getPrintSemaphore(), 1));
}

TEST_F(JobEngineTest, CancelWhileNothingRunsRemovesTheJob)
{
    // The second job's print waits for the first job's print, so nothing of it runs yet.
    setLimits(1, 1, 2);
    const JobKey first = start(1, {step("hold", Kind::PRINT, 0, Act::HOLD)});
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start hold")));
    const JobKey second = start(1, {step("waiting", Kind::PRINT)});
    JobControler::getInstance().cancelJob(second);
    ASSERT_TRUE(i_oLog.waitJobEnd(second));
    EXPECT_EQ(i_oLog.jobEnds(second), QStringList{QStringLiteral("removed")});
    i_oLog.release(QStringLiteral("hold"));
    ASSERT_TRUE(i_oLog.waitJobEnd(first));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start waiting")));
    EXPECT_TRUE(isFree(OrbJobChanneler::getInstance().getPrintSemaphore(), 2));
}

TEST_F(JobEngineTest, CancelAllEndsEveryJobNewestFirst)
{
    setLimits(1, 1, 1);
    const JobKey a = start(1, {step("x1", Kind::PRINT, 0, Act::HOLD)});
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start x1")));
    const JobKey b = start(1, {step("x2", Kind::PRINT)});
    const JobKey c = start(2, {step("x3", Kind::PRINT)});
    JobControler::getInstance().cancelAllJobs();
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
    ASSERT_TRUE(i_oLog.waitJobEnd(a));
    ASSERT_TRUE(i_oLog.waitJobEnd(b));
    ASSERT_TRUE(i_oLog.waitJobEnd(c));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(i_oLog.jobEnds(a), QStringList{QStringLiteral("cancel")});
    EXPECT_EQ(i_oLog.jobEnds(b), QStringList{QStringLiteral("removed")});
    EXPECT_EQ(i_oLog.jobEnds(c), QStringList{QStringLiteral("removed")});
    JobControler::getInstance().cancelAllJobs();  // an empty map: nothing to do
}

struct LevelCase {
    const char *name;
    int level;
    // Steps (pre-RIP, RIP, print, RIP-and-print) that share one worker thread.
    std::vector<std::pair<int, int>> same;
    std::vector<std::pair<int, int>> apart;
};

class ThreadingLevel : public JobEngineTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ThreadingLevel, RoutesStepKindsToTheirChannels)
{
    setLimits(1, 1, 1, GetParam().level);
    const std::vector<Step> steps = {step("pre", Kind::PRE_RIP), step("rip", Kind::RIP),
                                     step("prn", Kind::PRINT), step("rnp", Kind::RIP_PRINT),
                                     step("ana", Kind::PS_ANALYZE),
                                     step("bmf", Kind::INSPECT_BMF), step("pln", Kind::PLAIN)};
    const JobKey key = start(1, steps);
    ASSERT_TRUE(i_oLog.waitJobEnd(key));
    EXPECT_EQ(i_oLog.jobEnds(key), QStringList{QStringLiteral("success")});
    std::vector<std::thread::id> threads;
    for (const Step &s : steps)
        threads.push_back(i_oLog.threadOf(s.sName));
    for (const auto &[x, y] : GetParam().same)
        EXPECT_EQ(threads[x], threads[y]) << steps[x].sName.toStdString() << " and "
                                          << steps[y].sName.toStdString();
    for (const auto &[x, y] : GetParam().apart)
        EXPECT_NE(threads[x], threads[y]) << steps[x].sName.toStdString() << " and "
                                          << steps[y].sName.toStdString();
    // The shared channels never run on a printer's workers.
    for (int shared = 4; shared < 7; ++shared)
        for (int perPrinter = 0; perPrinter < 4; ++perPrinter)
            EXPECT_NE(threads[shared], threads[perPrinter]);
    EXPECT_NE(threads[4], threads[5]);
    EXPECT_NE(threads[5], threads[6]);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ThreadingLevel,
    ::testing::Values(
        LevelCase{"Level0AllOnRipAndPrint", 0, {{0, 1}, {1, 2}, {2, 3}}, {}},
        LevelCase{"Level1PreRipWithRip", 1, {{0, 1}}, {{1, 2}, {2, 3}, {1, 3}}},
        LevelCase{"Level2EachOwn", 2, {}, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}},
        LevelCase{"OutOfRangeCountsAsLevel2", 7, {}, {{0, 1}, {0, 2}, {1, 2}, {2, 3}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(JobEngineTest, PrinterRegisteredLaterGetsItsChannels)
{
    OrbJobChanneler &channeler = OrbJobChanneler::getInstance();
    EXPECT_EQ(channeler.getChanneledPrinters(), (QList<int>{1, 2, 3, 4}));
    addPrinter(5, QStringLiteral("010501"));
    const JobKey key = start(5, {step("late", Kind::RIP)});
    ASSERT_TRUE(i_oLog.waitJobEnd(key));
    EXPECT_EQ(i_oLog.jobEnds(key), QStringList{QStringLiteral("success")});
    EXPECT_TRUE(channeler.getChanneledPrinters().contains(5));
}

TEST_F(JobEngineTest, StepWithoutChannelQueuesNothingAndLeavesTheMap)
{
    // Printer 9 is not registered: its RIP step has no channel.
    const JobKey key = start(9, {step("nochannel", Kind::RIP)});
    EXPECT_EQ(key, 0);
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
    const JobKey unknown = start(1, {step("other", Kind::OTHER)});
    EXPECT_EQ(unknown, 0);
    ASSERT_TRUE(waitAllEnded());
    EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start nochannel")));
}

TEST_F(JobEngineTest, StepsAfterAFailedStepNeverStart)
{
    // The next steps wait on other channels, ready to go the moment the first one finishes:
    // the structure must have cancelled them by then.
    std::vector<JobKey> keys;
    for (int n = 0; n < 20; ++n) {
        const QString tag = QString::number(n);
        Step failing = step("pre", Kind::PRE_RIP, AbMethodRequest::METHOD_FAILED);
        Step analysis = step("ana", Kind::PS_ANALYZE);
        Step inspect = step("bmf", Kind::INSPECT_BMF);
        failing.sName += tag;
        analysis.sName += tag;
        inspect.sName += tag;
        keys.push_back(start(1 + n % 4, {failing, analysis, inspect}));
    }
    for (const JobKey key : keys)
        ASSERT_TRUE(i_oLog.waitJobEnd(key));
    ASSERT_TRUE(waitAllEnded());
    for (const JobKey key : keys)
        EXPECT_EQ(i_oLog.jobEnds(key), QStringList{QStringLiteral("failed")});
    for (const QString &event : i_oLog.events())
        EXPECT_FALSE(event.startsWith(QStringLiteral("start ana")) ||
                     event.startsWith(QStringLiteral("start bmf")))
            << test::str(event);
}

TEST_F(JobEngineTest, TeardownEndsWaitingWorkersAndLeavesQueuedJobsAsTheyWere)
{
    setLimits(1, 1, 1);
    OrbJobChanneler &channeler = OrbJobChanneler::getInstance();
    // Nothing of the per-printer channels runs: each worker waits in one of its waits.
    // Printer 1: its RIP and print steps wait for a predecessor held on the shared plain channel.
    const JobKey a = start(1, {step("a-plain", Kind::PLAIN, 0, Act::HOLD), step("a-rip"),
                               step("a-print", Kind::PRINT)});
    // Printer 2: its RIP step waits for the RIP semaphore, which the test holds; a second job
    // stays queued behind it.
    int holder = 0;
    ASSERT_TRUE(channeler.getRipSemaphore().lock(&holder));
    const JobKey b = start(2, {step("b-rip")});
    const JobKey g = start(2, {step("g-rip")});
    // Printer 3: the print step waits for a held predecessor, and a later job's RIP-and-print
    // step waits for its turn in the printer's print order.
    const JobKey e = start(3, {step("e-plain", Kind::PLAIN, 0, Act::HOLD),
                               step("e-print", Kind::PRINT)});
    const JobKey f = start(3, {step("f-ripprint", Kind::RIP_PRINT)});
    const std::vector<JobKey> keys{a, b, g, e, f};
    for (const JobKey key : keys)
        ASSERT_NE(key, 0);
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start a-plain")));
    const std::vector<std::pair<AbMethodChannel *, std::size_t>> taken{
        {channeler._getRipChannel(1), 0},  {channeler._getPrintChannel(1), 0},
        {channeler._getRipChannel(2), 1},  {channeler._getPrintChannel(3), 0},
        {channeler._getRIPnPrintChannel(3), 0}};
    ASSERT_TRUE(i_oLog.waitFor([&] {
        for (const auto &[channel, left] : taken)
            if (channel->getQueueLength() != left)
                return false;
        return true;
    })) << "every worker has taken its request and waits";

    // A hung teardown leaves the program standing still: that, not a time, ends the wait.
    std::future<void> teardown =
        std::async(std::launch::async, [] { OrbJobChanneler::disposeInstance(); });
    const bool ended = test::waitMoving([&](int ms) {
        return teardown.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    });
    if (!ended) {
        // Let the waits end on their own so the test can go on to report.
        channeler.getRipSemaphore().unlock();
        i_oLog.releaseAll();
    }
    teardown.get();
    ASSERT_TRUE(ended) << "the teardown hung on workers waiting for their turn";

    // The queued work was neither run nor ended: the jobs are still executing and keep what
    // they hold, so a later start lists them as they are.
    for (const char *name : {"a-rip", "a-print", "b-rip", "g-rip", "e-print", "f-ripprint"})
        EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start ") + QLatin1String(name)))
            << name;
    for (const JobKey key : keys)
        EXPECT_TRUE(i_oLog.jobEnds(key).isEmpty()) << test::str(i_oLog.jobEnds(key).join(u','));
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), int(keys.size()));
}

} // namespace
} // namespace kelp::engine::enginetest
