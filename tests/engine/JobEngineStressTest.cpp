// Many jobs with random steps, timing and cancels on four printers: every job ends once, and
// afterwards the executing map is empty, every worker waits for work and no semaphore is held.
// Bounded in count (500 jobs) and in time (each wait ends after its bound).
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

namespace kelp::engine::enginetest {
namespace {

using Act = Step::Act;

// One row of the suite: the name becomes the test's suffix, and threading is the level passed to
// setLimits.
struct StressCase {
    const char *name;
    int threading;
};

// The builder callback receives only a key, so each starting thread leaves its printer and steps
// in a Pending that the callback reads on that same thread during the start call.
class JobEngineStress : public EngineFixture, public ::testing::WithParamInterface<StressCase> {
protected:
    // The job the current starting thread asks the builder for.
    struct Pending {
        int iPrinter = 1;
        std::vector<Step> oStep_l;
    };
    // One pointer per thread keeps the two starters from seeing each other's job. The callback
    // follows it unchecked, so a thread must set it before its first start.
    static inline thread_local Pending *c_pPending = nullptr;

    // Makes one to three steps. Job and step number form the name, such as j12s0, so names stay
    // unique across the run.
    static std::vector<Step> randomSteps(std::mt19937 &random, int job)
    {
        static const Kind kinds[] = {Kind::PRE_RIP, Kind::RIP,        Kind::PRINT,
                                     Kind::RIP_PRINT, Kind::PS_ANALYZE, Kind::INSPECT_BMF,
                                     Kind::PLAIN};
        std::vector<Step> steps;
        const int count = 1 + static_cast<int>(random() % 3);
        for (int n = 0; n < count; ++n) {
            Step s;
            s.sName = QStringLiteral("j%1s%2").arg(job).arg(n);
            s.eKind = kinds[random() % std::size(kinds)];
            s.bPrint = s.eKind == Kind::PRINT || s.eKind == Kind::RIP_PRINT;
            s.eAct = Act::SPIN;
            s.iAmount = static_cast<int>(random() % 3000);
            // Of 40 equally likely draws, one fails the step (-1), one gives a retry error (-3)
            // and one throws. The other 37 leave the step to succeed.
            switch (random() % 40) {
            case 0:
                s.iResult = -1;
                break;
            case 1:
                s.iResult = -3;
                break;
            case 2:
                s.eAct = Act::THROW;
                break;
            default:
                break;
            }
            steps.push_back(s);
        }
        return steps;
    }
};

TEST_P(JobEngineStress, FiveHundredJobsEndCleanly)
{
    // One pre-RIP, two RIP and one print step may run at once; the semaphore checks at the end use
    // the same numbers.
    setLimits(1, 2, 1, GetParam().threading);
    i_oBuilder.i_oMake = [this](JobKey key) -> std::shared_ptr<AbJobStructure> {
        return ScriptJob::make(c_pPending->iPrinter, key, c_pPending->oStep_l, i_oLog);
    };
    constexpr int STARTERS = 2;
    constexpr int JOBS = 500;
    std::mutex keyLock;
    std::vector<JobKey> keys;
    std::atomic<int> failedStarts{0};
    std::atomic<bool> starting{true};

    std::vector<std::thread> starters;
    for (int t = 0; t < STARTERS; ++t) {
        starters.emplace_back([&, t] {
            // Fixed seeds repeat the same job scripts in each run, while the thread timing still
            // varies.
            std::mt19937 random(1000 + t);
            Pending pending;
            c_pPending = &pending;
            // Starter 0 takes the even job numbers and starter 1 the odd ones, 500 together with
            // no overlap.
            for (int n = t; n < JOBS; n += STARTERS) {
                pending.iPrinter = 1 + static_cast<int>(random() % 4);
                pending.oStep_l = randomSteps(random, n);
                JobKey made = 0;
                {
                    // The lock spans the start and the read of the last key. Otherwise the other
                    // starter could queue a job in between, and back() would return that job's
                    // key.
                    std::scoped_lock guard(keyLock);
                    if (!JobControler::getInstance().startColorRipOnly(nullptr, nullptr)) {
                        failedStarts.fetch_add(1);
                        continue;
                    }
                    made = i_oBuilder.i_oKey_l.back();
                    keys.push_back(made);
                }
                for (int spin = static_cast<int>(random() % 500); spin > 0; --spin)
                    std::this_thread::yield();
            }
            // Cleared before the local Pending it points to goes away.
            c_pPending = nullptr;
        });
    }
    std::thread canceller([&] {
        std::mt19937 random(77);
        int cancels = 0;
        while (starting.load()) {
            JobKey victim = 0;
            {
                std::scoped_lock guard(keyLock);
                if (!keys.empty())
                    victim = keys[random() % keys.size()];
            }
            // Called without keyLock, so cancels can overlap with starts. The victim may have
            // ended long ago, which must do no harm; 0 means no job was started yet.
            if (victim != 0)
                JobControler::getInstance().cancelJob(victim);
            // Rounds without a victim count too, so all jobs are cancelled in round 150, 300 and
            // so on.
            if (++cancels % 150 == 0)
                JobControler::getInstance().cancelAllJobs();
            for (int spin = static_cast<int>(random() % 2000); spin > 0; --spin)
                std::this_thread::yield();
        }
    });
    for (std::thread &starter : starters)
        starter.join();
    // Set only after the starters are joined, so cancels keep coming for as long as jobs are being
    // started.
    starting.store(false);
    canceller.join();

    EXPECT_EQ(failedStarts.load(), 0);
    ASSERT_TRUE(waitAllEnded()) << "jobs left: "
                                << JobControler::getInstance().getExecutingJobCount();
    const std::map<JobKey, QStringList> ends = i_oLog.allJobEnds();
    EXPECT_EQ(keys.size(), std::size_t(JOBS));
    for (const JobKey key : keys) {
        const auto found = ends.find(key);
        ASSERT_NE(found, ends.end()) << "job " << key << " never ended";
        // How a job ended is left open, since cancels hit at random moments. Two entries would
        // mean that it was ended twice.
        EXPECT_EQ(found->second.size(), 1) << "job " << key << " ended "
                                           << found->second.join(QLatin1Char(',')).toStdString();
    }
    OrbJobChanneler &channeler = OrbJobChanneler::getInstance();
    // A step that ended without giving back its place in a semaphore would show up here.
    EXPECT_TRUE(isFree(channeler.getPreRipSemaphore(), 1));
    EXPECT_TRUE(isFree(channeler.getRipSemaphore(), 2));
    EXPECT_TRUE(isFree(channeler.getPrintSemaphore(), 1));
    for (int printerNo = 1; printerNo <= 4; ++printerNo)
        EXPECT_FALSE(status(printerNo) && status(printerNo)->isPrinting());
}

// Level 2 gives the pre-RIP, RIP, print and RIP-and-print steps a channel each, while level 0
// makes them share one, so both routings meet the same load.
INSTANTIATE_TEST_SUITE_P(Levels, JobEngineStress,
                         ::testing::Values(StressCase{"EachKindItsChannel", 2},
                                           StressCase{"AllOnRipAndPrint", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kelp::engine::enginetest
