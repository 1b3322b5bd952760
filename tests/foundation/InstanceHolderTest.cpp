// The process-wide instance holder: one instance at a time, made once even when threads race,
// and a disposed instance still alive for whoever holds it.
#include "foundation/lang/InstanceHolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kelp::foundation {
namespace {

struct HeldCounter {
    static inline std::atomic<int> c_iMade{0};
    HeldCounter() { ++c_iMade; }
    int iValue = 7;
};

using CounterHolder = InstanceHolder<HeldCounter>;

TEST(InstanceHolderTest, OneInstanceUntilDisposedAndTheOldOneStaysAlive)
{
    CounterHolder::dispose();
    const int before = HeldCounter::c_iMade.load();
    std::vector<std::jthread> threads;
    std::vector<HeldCounter *> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back(
            [&seen, i] { seen[i] = &CounterHolder::get([] { return new HeldCounter; }); });
    threads.clear();
    EXPECT_EQ(HeldCounter::c_iMade.load(), before + 1) << "racing threads make one instance";
    for (HeldCounter *each : seen)
        EXPECT_EQ(each, seen.front());
    EXPECT_EQ(CounterHolder::peek(), seen.front());

    HeldCounter &old = *seen.front();
    EXPECT_EQ(CounterHolder::dispose(), &old);
    EXPECT_EQ(CounterHolder::peek(), nullptr) << "peek never makes one";
    EXPECT_EQ(CounterHolder::dispose(), nullptr);
    HeldCounter &fresh = CounterHolder::get([] { return new HeldCounter; });
    EXPECT_NE(&fresh, &old);
    old.iValue = 8; // still a live object: sanitizers would flag a freed one
    EXPECT_EQ(old.iValue, 8);
    CounterHolder::dispose();
}

} // namespace
} // namespace kelp::foundation
