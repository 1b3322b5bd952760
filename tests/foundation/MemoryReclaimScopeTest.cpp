// The memory reclaim of one operation: what file work asks for inside an operation, on any
// thread, becomes one forced reclaim when the operation ends; outside every operation it is a
// throttled reclaim; and a comparison of two files asks for one that way.
#include "FileOperationTestSupport.h"
#include "TestSupport.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/FileOperation.h"
#include "foundation/lang/IfMemoryReclaimer.h"
#include "foundation/lang/MemoryReclaimScope.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

// Counts forced and throttled reclaims apart.
class SplitReclaimer final : public IfMemoryReclaimer {
public:
    SplitReclaimer() { setInstance(this); }
    ~SplitReclaimer() override { setInstance(nullptr); }
    SplitReclaimer(const SplitReclaimer &) = delete;
    SplitReclaimer &operator=(const SplitReclaimer &) = delete;

    void forceGc() override { ++iForced; }
    void invokeGc() override { ++iThrottled; }

    std::atomic<int> iForced{0};
    std::atomic<int> iThrottled{0};
};

TEST(MemoryReclaimScopeTest, RequestsInsideOperationsBecomeOneForcedReclaimAtTheOuterEnd)
{
    struct Case {
        const char *name;
        int requests;      // asked for inside the inner operation
        bool nested;       // the inner operation runs inside an outer one
        int forcedInside;  // forced reclaims seen when the inner operation has ended
        int forcedAfter;   // and when every operation has ended
    };
    const Case cases[] = {
        {"NoRequestNoReclaim", 0, false, 0, 0},
        {"OneRequest", 1, false, 1, 1},
        {"ManyRequestsOneReclaim", 500, false, 1, 1},
        {"NestedWaitsForTheOuterEnd", 500, true, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SplitReclaimer reclaimer;
        {
            std::optional<MemoryReclaimScope> outer;
            if (c.nested)
                outer.emplace();
            {
                const MemoryReclaimScope inner;
                EXPECT_TRUE(MemoryReclaimScope::isOpen());
                for (int i = 0; i < c.requests; ++i)
                    MemoryReclaimScope::request();
            }
            EXPECT_EQ(reclaimer.iForced, c.forcedInside);
        }
        EXPECT_FALSE(MemoryReclaimScope::isOpen());
        EXPECT_EQ(reclaimer.iForced, c.forcedAfter);
        EXPECT_EQ(reclaimer.iThrottled, 0);
    }
}

TEST(MemoryReclaimScopeTest, WorkerThreadsOfAnOperationShareItsOneReclaim)
{
    SplitReclaimer reclaimer;
    {
        const MemoryReclaimScope operation;
        std::vector<std::thread> workers;
        for (int w = 0; w < 4; ++w)
            workers.emplace_back([] {
                for (int i = 0; i < 100; ++i)
                    MemoryReclaimScope::request();
            });
        for (std::thread &worker : workers)
            worker.join();
        EXPECT_EQ(reclaimer.iForced, 0);
    }
    EXPECT_EQ(reclaimer.iForced, 1);
    EXPECT_EQ(reclaimer.iThrottled, 0);

    // A new operation starts from nothing asked.
    { const MemoryReclaimScope next; }
    EXPECT_EQ(reclaimer.iForced, 1);
}

TEST(MemoryReclaimScopeTest, OutsideEveryOperationARequestIsThrottled)
{
    SplitReclaimer reclaimer;
    MemoryReclaimScope::request();
    MemoryReclaimScope::request();
    EXPECT_EQ(reclaimer.iForced, 0);
    EXPECT_EQ(reclaimer.iThrottled, 2);
}

class CompareFileReclaimTest : public fileoptest::FileOperationFixture {};

TEST_F(CompareFileReclaimTest, ComparisonsOfOneOperationReclaimOnce)
{
    const QString first = path(QStringLiteral("first"));
    const QString second = path(QStringLiteral("second"));
    ASSERT_TRUE(fileoptest::writeFile(first, "same"));
    ASSERT_TRUE(fileoptest::writeFile(second, "same"));
    SplitReclaimer reclaimer;
    fileoptest::VerdictHandler handler(false);
    {
        const MemoryReclaimScope operation;
        for (int i = 0; i < 20; ++i) {
            BOOLEAN same;
            ASSERT_TRUE(FileOperation::compareFile(first, second, same, handler));
            EXPECT_EQ(same.getBoolean(), std::optional<bool>(true));
        }
        EXPECT_EQ(reclaimer.iForced, 0) << "no reclaim per compared file";
    }
    EXPECT_EQ(reclaimer.iForced, 1);
    // A loose comparison asks for a throttled one.
    BOOLEAN same;
    ASSERT_TRUE(FileOperation::compareFile(first, second, same, handler));
    EXPECT_EQ(reclaimer.iForced, 1);
    EXPECT_EQ(reclaimer.iThrottled, 1);
}

} // namespace
} // namespace kelp::foundation
