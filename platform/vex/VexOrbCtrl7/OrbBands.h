// Inside the RIP engine stand-in: a page's rows cut into bands that every core works on. Each
// band writes only its own rows, so the result does not depend on which thread did which band,
// and the calling thread takes bands too, so the work goes on however busy the machine is.
// Header-only (the geometry tests build the page code without the library).
#pragma once

#include <QtCore/QtGlobal>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace kelp::vex::orb {

// A band holds at least this many rows, and work below this many dots stays on one thread:
// a thread's start then costs little against its share.
inline constexpr int ORB_BAND_ROWS_MIN = 16;
inline constexpr qint64 ORB_BAND_DOTS_MIN = qint64(1) << 17;

// Calls work(firstRow, endRow) for bands covering rows 0..rows, each row once, on up to every
// core. rowDots (the dots of a row) decides whether the work is worth more threads; a band holds
// at least bandRowsMin rows (1 where each "row" is a large piece of work of its own).
template <class Work>
void orbForBands(int rows, qint64 rowDots, const Work &work, int bandRowsMin = ORB_BAND_ROWS_MIN)
{
    if (rows <= 0)
        return;
    const int cores = int(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    // A few bands per core, so a core slowed by other work holds up no more than its share.
    const int bandRows =
        std::max(std::max(bandRowsMin, 1), (rows + cores * 4 - 1) / (cores * 4));
    const int bands = (rows + bandRows - 1) / bandRows;
    int helpers = std::min(cores, bands) - 1;
    if (qint64(rows) * std::max<qint64>(rowDots, 1) < ORB_BAND_DOTS_MIN)
        helpers = 0;
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int band = next.fetch_add(1); band < bands; band = next.fetch_add(1))
            work(band * bandRows, std::min(rows, (band + 1) * bandRows));
    };
    std::vector<std::thread> threads;
    threads.reserve(size_t(std::max(helpers, 0)));
    for (int i = 0; i < helpers; ++i) {
        try {
            threads.emplace_back(run);
        } catch (const std::system_error &) {
            break;  // no more threads to be had: the ones there (and this one) do the rest
        }
    }
    run();
    for (std::thread &thread : threads)
        thread.join();
}

} // namespace kelp::vex::orb
