// Printing 200 MB of halftoned raster (ten pages of 20 MB) through the print library stand-in to
// a file port, as a print job does it: the program's start-up wiring on a demo-like installation
// (so the print checks the work disk's reserve as it goes, through the wiring's disk monitor),
// next to an in-process copy_file_range of the same raster files into the same folder: each
// iteration runs both back to back, 20 pairs, and "x_copy" is the median of the print's time over
// the copy's, as the summary line gives it. Both sides leave their files to the kernel's
// write-back alike (the file port renames its file into place without forcing it to the disk,
// the copy closes its files without it), and "copy_cpu_ms" / "print_cpu_ms" give each side's
// user + system processor time (all threads):
//     build/bench/bench_print
#include "BenchJobInstallation.h"
#include "BenchSummary.h"

#include "foundation/native/CommandPrint.h"
#include "foundation/native/IfOutPortProperty.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int PRINT_PAGES = 10;
// 20 MB a page: four 1-bit planes of 8000 x 5000 dots.
constexpr int PRINT_WIDTH = 8000;
constexpr int PRINT_HEIGHT = 5000;

struct PrintDataset {
    QTemporaryDir oDir;
    QStringList sPage_l;
    qint64 iBytes = 0;

    PrintDataset()
    {
        kelp::vex::VexRaster raster;
        raster.iWidth = PRINT_WIDTH;
        raster.iHeight = PRINT_HEIGHT;
        raster.iBits = 1;
        raster.dScanDpi = raster.dFeedDpi = 360;
        raster.inks = QByteArray("\x01\x02\x03\x04", 4);
        raster.allocate();
        // A dither-like mix of dots, different on every plane and page.
        quint32 seed = 24;
        for (int page = 1; page <= PRINT_PAGES; ++page) {
            for (qsizetype i = 0; i < raster.data.size(); ++i) {
                seed = seed * 1664525u + 1013904223u;
                raster.data[i] = char(seed >> 24);
            }
            raster.iPage = page;
            const QString path = oDir.path() + QStringLiteral("/Rip_%1.bin").arg(page);
            iBytes += kelp::vex::vexWriteRaster(path, raster);
            sPage_l.append(path);
        }
        QDir(oDir.path()).mkpath(QStringLiteral("Out"));
    }
    QString out() const { return oDir.path() + QStringLiteral("/Out"); }
};

PrintDataset &printDataset()
{
    static PrintDataset c_oData;
    return c_oData;
}

// The pages stacked along an unlimited roll, one copy each.
class BenchPages final : public kelp::vex::IfVexLocationPages {
public:
    bool queryOverPrint() override { return false; }
    QString queryLayoutWorkDir() const override { return printDataset().oDir.path(); }
    int queryClipY(int) const override { return 0; }
    int queryClipX(int) const override { return 0; }
    int queryClipScan(int) const override { return PRINT_WIDTH; }
    int queryClipFeed(int) const override { return -1; }
    bool queryClearPrint() override { return false; }
    int queryBoundY(int, int) override { return 0; }
    int queryBoundX(int, int) override { return 0; }
    int queryBoundScan(int, int) override { return PRINT_WIDTH; }
    int queryBoundFeed(int, int) override { return PRINT_HEIGHT * PRINT_PAGES; }
    QList<int> queryPages() override
    {
        QList<int> pages;
        for (int page = 1; page <= PRINT_PAGES; ++page)
            pages.append(page);
        return pages;
    }
    int queryPageScanCount() override { return 1; }
    int queryPageRippedScanSize(int) override { return PRINT_WIDTH; }
    int queryPageRippedFeedSize(int) override { return PRINT_HEIGHT; }
    int queryPageNest() override { return 0; }
    int queryPageMarginScan(int) override { return 0; }
    int queryPageMarginFeed(int) override { return 0; }
    int queryPageEditedScanSize() override { return PRINT_WIDTH; }
    int queryPageEditedFeedSize() override { return PRINT_HEIGHT; }
    qint64 queryPageCmykFileSize() override { return 0; }
    QString queryPageCmykFilePath(int) override { return QString(); }
    bool queryPageClearPlate(int) override { return false; }
    qint64 queryPageBinaryFileSize() override { return printDataset().iBytes; }
    QString queryPageBinaryFilePath(int page) override
    {
        return printDataset().sPage_l.value(page - 1);
    }
    int queryJobOffsetScan(int, int) override { return 0; }
    int queryJobOffsetFeed(int, int) override { return 0; }
    int queryDuplicateScanCount() override { return 1; }
    int queryDuplicatePitchScan(int) override { return 0; }
    int queryDuplicatePitchFeed(int) override { return 0; }
    bool queryDuplicateNest() override { return false; }
    int queryDuplicateMarginScan(int) override { return 0; }
    int queryDuplicateMarginFeed(int) override { return 0; }
    int queryDuplicateIntervalWay() override { return 0; }
    int queryDuplicateCount() override { return 1; }
    QString queryCpsiLogFilePath() override { return QString(); }
    bool queryClearPlate() override { return false; }
    void notifyPagePrintPlate(int, int, bool) override {}
    void notifyPageEditedScanSize(int) override {}
    void notifyPageEditedFeedSize(int) override {}
    void notifyPageCmykFileSize(qint64) override {}
    void notifyPageBinaryFileSize(qint64) override {}
    void notifyInkUsed(int, int) override {}
};

class BenchFilePort final : public kelp::foundation::IfOutPortProperty {
public:
    int queryPortCode() const override { return 41730000; }
    QString getString(const QString &) const override { return QString(); }
    QString queryVqxFilePath() const override { return printDataset().out() + "/print.vqx"; }
};

class BenchPrintParams final : public kelp::vex::IfVexPrint {
public:
    int queryIntegerDeviceProfileAttribute(const QString &) const override { return 360; }
    bool queryRipSepPrintCyan() const override { return true; }
    bool queryRipSepPrintMagenta() const override { return true; }
    bool queryRipSepPrintYellow() const override { return true; }
    bool queryRipSepPrintBlack() const override { return true; }
};

void clearOut()
{
    QDir out(printDataset().out());
    for (const QString &name : out.entryList(QDir::Files))
        out.remove(name);
}

// One file copied whole by the kernel; false when anything failed.
bool copyFileRange(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out =
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = out >= 0;
    struct stat info {};
    ok = ok && ::fstat(in, &info) == 0;
    for (off_t left = ok ? info.st_size : 0; ok && left > 0;) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        ok = copied > 0;
        left -= copied;
    }
    if (out >= 0)
        ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

// One copy of the raster files into the output folder, in this process; false when one failed.
bool copyInProcess(const PrintDataset &data)
{
    for (const QString &page : data.sPage_l)
        if (!copyFileRange(page, data.out() + QLatin1Char('/') + QFileInfo(page).fileName()))
            return false;
    return true;
}

// One print of the raster through the print library to the file port; false when it failed.
bool printToFilePort(const PrintDataset &data)
{
    const struct : kelp::vex::IfVexEnv {
    } env;
    BenchPages pages;
    BenchFilePort port;
    BenchPrintParams print;
    kelp::foundation::CommandPrint printer(data.oDir.path(), data.oDir.path(), nullptr, 0);
    printer.startProgress();
    return printer.colorPagesPrint(env, print, pages, port) == 0;
}

// User and system processor time of the whole process so far (every thread), in seconds.
double processorSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The clock's time of one run; processor gets its processor time (all threads).
double secondsOf(const std::function<bool()> &run, bool &ok, double &processor)
{
    const double processorBefore = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    processor = processorSeconds() - processorBefore;
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration copies and prints, one right after the other (their order alternating), so
// both meet the same load of a shared machine; "x_copy" is the median over the iterations of the
// print's time over the copy's, "x_copy_min"/"x_copy_max" the spread. The measured time is the
// print's alone.
void BM_PrintRasterToFilePortAgainstCopy(benchmark::State &state)
{
    static kelp::bench::BenchJobInstallation c_oInstallation;
    PrintDataset &data = printDataset();
    // The program loads the print library once at start-up; so does this, before the timing.
    kelp::foundation::CommandPrint::initialize();
    std::vector<double> copySeconds;
    std::vector<double> copyProcessor;
    std::vector<double> printProcessor;
    std::vector<double> printOverCopy, printCpuOverCopy;
    kelp::bench::LoadSpan load;
    bool ok = true;
    bool copyFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        load.take();
        double copy = 0.0;
        double copyCpu = 0.0;
        double printCpu = 0.0;
        if (copyFirst) {
            copy = secondsOf([&] { return copyInProcess(data); }, ok, copyCpu);
            clearOut();
        }
        state.ResumeTiming();
        const double printed = secondsOf([&] { return printToFilePort(data); }, ok, printCpu);
        state.PauseTiming();
        clearOut();
        if (!copyFirst) {
            copy = secondsOf([&] { return copyInProcess(data); }, ok, copyCpu);
            clearOut();
        }
        copyFirst = !copyFirst;
        state.ResumeTiming();
        copySeconds.push_back(copy);
        copyProcessor.push_back(copyCpu);
        printProcessor.push_back(printCpu);
        if (copy > 0)
            printOverCopy.push_back(printed / copy);
        if (copyCpu > 0)
            printCpuOverCopy.push_back(printCpu / copyCpu);
    }
    load.take();
    if (!ok)
        state.SkipWithError("the copy or the print failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.iBytes);
    state.counters["MB"] = double(data.iBytes) / 1e6;
    state.counters["copy_ms"] = median(copySeconds) * 1000;
    // User + system processor time of each side (medians, every thread of the process).
    state.counters["copy_cpu_ms"] = median(copyProcessor) * 1000;
    state.counters["print_cpu_ms"] = median(printProcessor) * 1000;
    const kelp::bench::Spread times = kelp::bench::spreadOf(printOverCopy);
    state.counters["x_copy"] = times.dMedian;
    state.counters["x_copy_min"] = times.dMin;
    state.counters["x_copy_max"] = times.dMax;
    const kelp::bench::Spread cpu = kelp::bench::spreadOf(printCpuOverCopy);
    char more[160];
    std::snprintf(more, sizeof more,
                  "processor %.2f x the copy's (min %.2f, max %.2f; %.0f ms against %.0f ms)",
                  cpu.dMedian, cpu.dMin, cpu.dMax, median(printProcessor) * 1000,
                  median(copyProcessor) * 1000);
    kelp::bench::summarize(state, "print to the File port", "the copy", printOverCopy, load, more);
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) +
                   "; print command on a fixed raster, no job documents around it");
}
BENCHMARK(BM_PrintRasterToFilePortAgainstCopy)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

} // namespace
