// Rounds of work on helper threads that stay: every item runs once, side by side up to the
// round's bound, later rounds run on the threads the first one made, and a round started from
// inside an item on the round's own thread runs there rather than waiting for itself.
#include "foundation/lang/HelperRounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

// Items that wait (ten seconds at most) until as many are running as the round should run at
// once, noting the most seen together and the threads they ran on.
struct Meeting {
    std::atomic<int> nInside{0};
    std::atomic<int> nMost{0};
    int nExpected = 0;
    std::mutex oLock;
    std::vector<int> oRuns_l;
    std::set<std::thread::id> oThread_s;

    void reset(std::size_t count, int expected)
    {
        nInside = 0;
        nMost = 0;
        nExpected = expected;
        oRuns_l.assign(count, 0);
        oThread_s.clear();
    }
    void item(std::size_t i)
    {
        const int inside = ++nInside;
        int most = nMost.load();
        while (inside > most && !nMost.compare_exchange_weak(most, inside)) {
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (nMost.load() < nExpected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        {
            std::scoped_lock lock(oLock);
            ++oRuns_l[i];
            oThread_s.insert(std::this_thread::get_id());
        }
        --nInside;
    }
};

TEST(HelperRounds, RoundsRunEachItemOnceSideBySideOnTheSameThreads)
{
    struct Round {
        std::size_t count;
        std::size_t threads;  // the round's own bound
        int together;         // how many run at once
    };
    HelperRounds rounds(4);
    Meeting meeting;
    std::set<std::thread::id> firstThreads;
    const std::vector<Round> table{
        {12, std::size_t(-1), 4}, // the object's bound
        {3, std::size_t(-1), 3},  // fewer items than threads
        {9, 2, 2},                // the round's bound
        {1, std::size_t(-1), 1},  // one item: this thread alone
        {0, std::size_t(-1), 0},
        {16, std::size_t(-1), 4},
    };
    for (const Round &round : table) {
        SCOPED_TRACE(round.count);
        meeting.reset(round.count, round.together);
        rounds.run(round.count, [&](std::size_t i) { meeting.item(i); }, round.threads);
        EXPECT_EQ(meeting.oRuns_l, std::vector<int>(round.count, 1));
        EXPECT_EQ(meeting.nMost.load(), round.together);
        if (firstThreads.empty()) {
            firstThreads = meeting.oThread_s;
            continue;
        }
        // The helpers stay: a later round runs on the first round's threads.
        for (const std::thread::id &id : meeting.oThread_s)
            EXPECT_TRUE(firstThreads.count(id)) << "a round ran on a thread made for it";
    }
}

TEST(HelperRounds, ARoundStartedFromAnItemOnTheRoundsThreadRunsThere)
{
    HelperRounds rounds(3);
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> outer{0};
    std::atomic<int> callerItems{0};
    std::atomic<int> inner{0};
    rounds.run(3, [&](std::size_t) {
        ++outer;
        if (std::this_thread::get_id() != caller) {
            // A helper holds on to its item until the caller has one, so the caller gets one.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (callerItems.load() == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            return;
        }
        ++callerItems;
        // The helpers are busy with the outer round or asleep: waiting for them would never end.
        rounds.run(4, [&](std::size_t) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ++inner;
        });
    });
    EXPECT_EQ(outer.load(), 3);
    EXPECT_GE(callerItems.load(), 1);
    EXPECT_EQ(inner.load(), 4 * callerItems.load());
}

} // namespace
} // namespace kelp::foundation
