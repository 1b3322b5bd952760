// The listings of one batch's jobs, left with the turn by intakes that arrive in any order: each
// runs once, in the batch's order, whichever intake holds the turn runs the ones waiting after
// its own, an intake whose file was given up never holds the later ones back, and what a
// listing throws reaches its own intake. The arrivals are staged a few milliseconds apart so
// that the interesting orders come about; the checks hold however the threads fall.
#include "jobstore/IntakeTurn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kelp::jobstore {
namespace {

struct ListingCase {
    const char *sName;
    // The files' indexes in the order their intakes arrive at the listing.
    std::vector<std::size_t> arrival;
    // Files whose intake ends without a listing (the file was not taken) when it arrives.
    std::vector<std::size_t> givenUp;
    // Files whose listing throws.
    std::vector<std::size_t> throwing;
};

bool holds(const std::vector<std::size_t> &list, std::size_t index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

TEST(IntakeTurnTest, ListingsLeftWithTheTurnRunOnceInTheBatchsOrderWhateverTheArrival)
{
    const std::vector<ListingCase> cases = {
        {"in order", {0, 1, 2, 3}, {}, {}},
        {"reversed: the first file's intake lists them all", {3, 2, 1, 0}, {}, {}},
        {"a gap: the turn waits for the file before it", {2, 0, 3, 1}, {}, {}},
        {"a file given up after later ones wait", {2, 3, 0, 1}, {1}, {}},
        {"the first file given up last", {1, 2, 3, 0}, {0}, {}},
        {"a listing that throws", {3, 1, 2, 0}, {}, {1}},
    };
    for (const ListingCase &c : cases) {
        SCOPED_TRACE(c.sName);
        const std::size_t count = c.arrival.size();
        IntakeTurn turn(count);
        std::mutex lock;
        std::vector<std::size_t> order;
        std::vector<int> outcome(count, 0); // 1: returned after its listing ran, 2: threw
        std::vector<std::thread> intakes;
        for (const std::size_t index : c.arrival) {
            intakes.emplace_back([&, index] {
                const IntakeTurn::Place place(turn, index);
                if (holds(c.givenUp, index))
                    return;
                bool ran = false;
                try {
                    IntakeTurn::runListing(place.seat(), [&] {
                        {
                            std::scoped_lock guard(lock);
                            order.push_back(index);
                        }
                        ran = true;
                        if (holds(c.throwing, index))
                            throw std::runtime_error("listing " + std::to_string(index));
                    });
                    std::scoped_lock guard(lock);
                    outcome[index] = ran ? 1 : 0;
                } catch (const std::runtime_error &error) {
                    std::scoped_lock guard(lock);
                    outcome[index] = ran && error.what() == "listing " + std::to_string(index)
                                         ? 2
                                         : 0;
                }
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (std::thread &intake : intakes)
            intake.join();
        std::vector<std::size_t> expected;
        for (std::size_t index = 0; index < count; ++index) {
            if (holds(c.givenUp, index))
                continue;
            expected.push_back(index);
            EXPECT_EQ(outcome[index], holds(c.throwing, index) ? 2 : 1) << "file " << index;
        }
        EXPECT_EQ(order, expected);
    }
}

// Without a batch the listing runs at once on the calling thread.
TEST(IntakeTurnTest, AListingWithoutABatchRunsAtOnceHere)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    IntakeTurn::runListing(IntakeTurn::Seat(), [&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);
    EXPECT_THROW(IntakeTurn::runListing(IntakeTurn::Seat(), [] { throw std::logic_error("x"); }),
                 std::logic_error);
}

} // namespace
} // namespace kelp::jobstore
