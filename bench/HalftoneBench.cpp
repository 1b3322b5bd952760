// The RIP engine stand-in's halftone of pages as their rows come from the renderer, alone (no
// renderer, no files): rows of synthetic CMYK dots (gradients with noisy low bits) handed over in
// pieces of a 1 MiB pipe's size, as the engine's reader hands Ghostscript's rows on, into the
// page's 1-bit planes, for each screen the engine has: the 8 x 8 dither (the default, the floor),
// error diffusion (plain and serpentine) and the AM screen. Each iteration runs every screen once,
// the order turning from iteration to iteration; per screen: the time by the clock and the
// processor time of the whole process (every thread) over the dither's, pair by pair:
//     build/bench/bench_halftone
// Two page sets: ten A4 pages at 360 dpi (bench_ripprint's job) and one A3 page at 1440 dpi.
// And each screen's peak resident size on the A3 page, each in a process of its own
// (BM_HalftonePeakResident, below).
#include "OrbPageBuffers.h"
#include "OrbPlanes.h"

#include "vex/VexRaster.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>

#include "BenchSummary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kelp::vex::VexRaster;
using kelp::vex::orb::OrbRowHalftone;
using kelp::vex::orb::OrbScreen;

struct PageSet {
    const char *pName;
    int iWidth, iHeight, iPages;
    double dDpi;
};
const PageSet c_pageSets[] = {{"A4 360 dpi x 10", 2976, 4209, 10, 360},
                              {"A3 1440 dpi", 16838, 23811, 1, 1440}};

// Rows that repeat down the page: 256 of them (a few of the renderer's pieces).
constexpr int c_stripRows = 256;

std::vector<uchar> stripOf(int width)
{
    std::vector<uchar> strip(size_t(width) * 4 * c_stripRows);
    quint32 seed = 2026;
    for (int y = 0; y < c_stripRows; ++y) {
        for (int x = 0; x < width; ++x) {
            uchar *dot = strip.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 28);
            dot[0] = uchar(std::min(255, int(qint64(x) * 255 / std::max(width - 1, 1)) + noise));
            dot[1] = uchar(std::min(255, y + noise));
            dot[2] = uchar(x % 512 < 256 ? x % 256 : 255 - x % 256);
            dot[3] = uchar((x / 64 + y / 64) % 3 == 0 ? 0 : 96 + noise);
        }
    }
    return strip;
}

double processSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Side {
    const char *pName;
    OrbScreen oScreen;
    std::vector<double> wall, cpu;
};

// One page set halftoned by the screen as the engine does it, rows handed on in pieces.
void halftonePages(const PageSet &set, const OrbScreen &screen, const std::vector<uchar> &strip)
{
    const size_t rowBytes = size_t(set.iWidth) * 4;
    const int piece = std::max(1, int((size_t(1) << 20) / rowBytes));
    for (int page = 0; page < set.iPages; ++page) {
        VexRaster raster;
        raster.iWidth = set.iWidth;
        raster.iHeight = set.iHeight;
        raster.iBits = 1;
        raster.dScanDpi = raster.dFeedDpi = set.dDpi;
        raster.iPage = page + 1;
        raster.inks = QByteArray("\x01\x02\x03\x04", 4);
        raster.data = kelp::vex::orb::OrbPageBuffers::take(raster.planeBytes() * raster.planes());
        std::array<qint64, 4> sums{};
        {
            OrbRowHalftone halftone(screen, raster);
            for (int y = 0; y < set.iHeight;) {
                // A piece does not run past the strip's end: the rows wrap there.
                const int at = y % c_stripRows;
                const int rows = std::min({piece, set.iHeight - y, c_stripRows - at});
                halftone.rows(strip.data() + size_t(at) * rowBytes, y, rows);
                y += rows;
            }
            sums = halftone.sums();
        }
        benchmark::DoNotOptimize(sums);
        benchmark::DoNotOptimize(raster.data.data());
        // Back for the next page while a use lasts, as the engine's pages give theirs back.
        kelp::vex::orb::OrbPageBuffers::give(std::move(raster.data));
    }
}

// The screens, the dither first.
std::vector<Side> screens()
{
    std::vector<Side> sides(4);
    sides[0].pName = "dither";
    sides[1].pName = "error diffusion";
    sides[1].oScreen.eKind = OrbScreen::Kind::ErrorDiffusion;
    sides[2].pName = "error diffusion serpentine";
    sides[2].oScreen.eKind = OrbScreen::Kind::ErrorDiffusion;
    sides[2].oScreen.bSerpentine = true;
    sides[3].pName = "AM screen";
    sides[3].oScreen.eKind = OrbScreen::Kind::Am;
    return sides;
}

void BM_HalftoneAsRowsCome(benchmark::State &state)
{
    const PageSet &set = c_pageSets[state.range(0)];
    const std::vector<uchar> strip = stripOf(set.iWidth);
    std::vector<Side> sides = screens();
    // The page's planes are kept from page to page, as the engine keeps them through a RIP, so
    // the pairs time the halftone, not the first touch of 200 MB of fresh memory (whose cost
    // swings with what large pages the system has free). Each screen runs once outside the
    // pairs first, so the kept buffer is there when they start.
    kelp::vex::orb::OrbPageBuffers::Use keptPlanes;
    for (const Side &side : sides)
        halftonePages(set, side.oScreen, strip);
    kelp::bench::LoadSpan load;
    size_t first = 0;
    for (auto _ : state) {
        load.take();
        for (size_t n = 0; n < sides.size(); ++n) {
            Side &side = sides[(first + n) % sides.size()];
            const double cpu = processSeconds();
            const auto begun = std::chrono::steady_clock::now();
            halftonePages(set, side.oScreen, strip);
            side.wall.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
            side.cpu.push_back(processSeconds() - cpu);
        }
        first = (first + 1) % sides.size();
    }
    load.take();
    const Side &floor = sides[0];
    state.counters["dither_cpu_s"] = kelp::bench::spreadOf(floor.cpu).dMedian;
    for (size_t s = 1; s < sides.size(); ++s) {
        const Side &side = sides[s];
        std::vector<double> wall, cpu;
        for (size_t n = 0; n < side.wall.size(); ++n) {
            wall.push_back(floor.wall[n] > 0 ? side.wall[n] / floor.wall[n] : 0);
            cpu.push_back(floor.cpu[n] > 0 ? side.cpu[n] / floor.cpu[n] : 0);
        }
        const kelp::bench::Spread cpuSpread = kelp::bench::spreadOf(cpu);
        std::string key(side.pName);
        std::replace(key.begin(), key.end(), ' ', '_');
        state.counters[key + "_x_cpu"] = cpuSpread.dMedian;
        char more[256];
        std::snprintf(more, sizeof more,
                      "processor %.2f x the dither's (min %.2f, max %.2f; %.3f s against %.3f s)",
                      cpuSpread.dMedian, cpuSpread.dMin, cpuSpread.dMax,
                      kelp::bench::spreadOf(side.cpu).dMedian,
                      kelp::bench::spreadOf(floor.cpu).dMedian);
        kelp::bench::summarize(state, std::string(side.pName) + ", " + set.pName, "the dither",
                               wall, load, more);
    }
    state.SetLabel(set.pName);
}
BENCHMARK(BM_HalftoneAsRowsCome)
    ->ArgName("pages")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Each screen's halftone of the A3 page at 1440 dpi (two pages, one after the other) in a
// process of its own, this program started again for that screen alone: the peak resident size
// of that process (peak_MB; the page's 200 MB of planes and the rows' 17 MB strip included). A
// process's peak never falls, so the screens cannot share one: each would show the largest peak
// of those before it. The child reads its own peak ("VmHWM", its memory's high-water mark) and
// writes it on its output: the peak wait4 reports for a spawned child also counts the memory it
// ran on until its exec, the parent's.
constexpr const char *c_peakChild = "KELP_HALFTONE_PEAK_CHILD";
constexpr const char *c_peakLine = "own peak kB ";

// This process's own peak resident size in kB ("VmHWM"), or -1 when the system does not tell.
long ownPeakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = status.readAll();
    const qsizetype at = text.indexOf("\nVmHWM:");
    if (at < 0)
        return -1;
    const qsizetype end = text.indexOf('\n', at + 1);
    bool ok = false;
    const long kb =
        text.mid(at + 7, end < 0 ? -1 : end - at - 7).replace("kB", "").trimmed().toLong(&ok);
    return ok ? kb : -1;
}

// The peak resident size in MB of this program run again for the screen alone, as it reports
// it, or -1 when it could not be started, failed or reported none.
double peakOfOwnProcess(int screen)
{
    const std::string filter =
        "--benchmark_filter=^BM_HalftonePeakResident/screen:" + std::to_string(screen) + "/";
    char program[] = "/proc/self/exe";
    std::vector<char> filterArg(filter.begin(), filter.end());
    filterArg.push_back('\0');
    char *argv[] = {program, filterArg.data(), nullptr};
    std::vector<std::string> environment;
    for (char **e = environ; *e; ++e)
        environment.emplace_back(*e);
    environment.push_back(std::string(c_peakChild) + "=1");
    std::vector<char *> envp;
    for (std::string &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string said;
    if (spawned == 0) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(output[0], buffer, sizeof buffer);
            if (got > 0)
                said.append(buffer, size_t(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
    }
    ::close(output[0]);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const size_t at = said.find(c_peakLine);
    if (at == std::string::npos)
        return -1;
    const long kb = std::strtol(said.c_str() + at + std::strlen(c_peakLine), nullptr, 10);
    return kb > 0 ? double(kb) / 1024.0 : -1;
}

// Run alone per screen, as the row of each screen starts it:
//     build/bench/bench_halftone --benchmark_filter=PeakResident
void BM_HalftonePeakResident(benchmark::State &state)
{
    const PageSet &set = c_pageSets[1];
    const int screen = int(state.range(0));
    const Side side = screens().at(size_t(screen));
    state.SetLabel(std::string(side.pName) + ", " + set.pName);
    if (!qEnvironmentVariableIsEmpty(c_peakChild)) {
        const std::vector<uchar> strip = stripOf(set.iWidth);
        for (auto _ : state)
            for (int page = 0; page < 2; ++page)
                halftonePages(set, side.oScreen, strip);
        std::printf("%s%ld\n", c_peakLine, ownPeakKb());
        std::fflush(stdout);
        return;
    }
    double peak = -1;
    for (auto _ : state)
        peak = peakOfOwnProcess(screen);
    if (peak < 0) {
        state.SkipWithError("the screen's own process did not run or told no peak");
        return;
    }
    state.counters["peak_MB"] = peak;
    std::printf("peak %s, %s: %.1f MB in a process of its own\n", side.pName, set.pName, peak);
    std::fflush(stdout);
}
BENCHMARK(BM_HalftonePeakResident)
    ->ArgName("screen")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
