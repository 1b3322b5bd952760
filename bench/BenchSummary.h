// What a benchmark row prints for the record: the machine's 1-minute load while the row ran
// (counters load_min and load_max) and one line a path,
//     summary <bench> <path>: <median> x <floor> (median of <n> pairs, min <a>, max <b>);
//     load <from>-<to>[; <more>]
// the ratio being the path's time over its floor's, pair by pair (each pair run back to back, the
// order of the two turning from pair to pair), or item by item where the floor is a constant. The line is meant to be pasted into the figures'
// record as it stands.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <errno.h>

namespace kelp::bench {

// The 1-minute load average now (0 when the system does not tell).
inline double loadNow()
{
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : 0.0;
}

// The lowest and highest load seen over a row.
struct LoadSpan {
    double dMin = 0, dMax = 0;
    bool bSeen = false;

    void take()
    {
        const double load = loadNow();
        dMin = bSeen ? std::min(dMin, load) : load;
        dMax = bSeen ? std::max(dMax, load) : load;
        bSeen = true;
    }
};

// Lowest, median and highest of values (all 0 when there are none).
struct Spread {
    double dMin = 0, dMedian = 0, dMax = 0;
    std::size_t iCount = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    spread.dMin = values.front();
    spread.dMax = values.back();
    spread.dMedian = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.iCount = values.size();
    return spread;
}

// The load counters of the row and its summary line for path against floor (ratios: the path's
// time over the floor's, one a pair); more is added at the end of the line.
inline void summarize(benchmark::State &state, const std::string &path, const std::string &floor,
                      const std::vector<double> &ratios, const LoadSpan &load,
                      const std::string &more = std::string(), const char *each = "pairs")
{
    state.counters["load_min"] = load.dMin;
    state.counters["load_max"] = load.dMax;
    const Spread spread = spreadOf(ratios);
    std::printf("summary %s %s: %.2f x %s (median of %zu %s, min %.2f, max %.2f); load "
                "%.1f-%.1f%s%s\n",
                program_invocation_short_name, path.c_str(), spread.dMedian, floor.c_str(),
                spread.iCount, each, spread.dMin, spread.dMax, load.dMin, load.dMax,
                more.empty() ? "" : "; ", more.c_str());
    std::fflush(stdout);
}

} // namespace kelp::bench
