// Printing 200 MB of halftoned raster (ten pages of 20 MB) through the print library stand-in to
// a file port, next to `cp` copying the same raster files into the same folder: each iteration
// runs both back to back, and "x_cp" is the median of the print's speed over the copy's:
//     build/bench/bench_print
#include "foundation/CommandPrint.h"
#include "foundation/IfOutPortProperty.h"

#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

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

// Never asks the disk monitor: the copy does not either.
class BenchCommandPrint final : public kelp::foundation::CommandPrint {
public:
    using CommandPrint::CommandPrint;

protected:
    bool _checkWorkSpace() override { return true; }
};

void clearOut()
{
    QDir out(printDataset().out());
    for (const QString &name : out.entryList(QDir::Files))
        out.remove(name);
}

// One copy of the raster files with cp into the output folder; false when cp failed.
bool copyWithCp(const PrintDataset &data)
{
    static const QString c_sCp = QStandardPaths::findExecutable(QStringLiteral("cp"));
    QProcess process;
    process.start(c_sCp, QStringList(data.sPage_l) << data.out());
    return process.waitForFinished(-1) && process.exitCode() == 0;
}

// One print of the raster through the print library to the file port; false when it failed.
bool printToFilePort(const PrintDataset &data)
{
    const struct : kelp::vex::IfVexEnv {
    } env;
    BenchPages pages;
    BenchFilePort port;
    BenchPrintParams print;
    BenchCommandPrint printer(data.oDir.path(), data.oDir.path(), nullptr, 0);
    printer.startProgress();
    return printer.colorPagesPrint(env, print, pages, port) == 0;
}

double secondsOf(const std::function<bool()> &run, bool &ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration copies with cp and prints, one right after the other (their order alternating),
// so both meet the same load of a shared machine; "x_cp" is the median over the iterations of
// cp's time over the print's, "x_cp_min"/"x_cp_max" the spread. The measured time is the
// print's alone.
void BM_PrintRasterToFilePortAgainstCp(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
    PrintDataset &data = printDataset();
    // The program loads the print library once at start-up; so does this, before the timing.
    kelp::foundation::CommandPrint::initialize();
    std::vector<double> ratios;
    std::vector<double> cpSeconds;
    bool ok = true;
    bool cpFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        double cp = 0.0;
        if (cpFirst) {
            cp = secondsOf([&] { return copyWithCp(data); }, ok);
            clearOut();
        }
        state.ResumeTiming();
        const double printed = secondsOf([&] { return printToFilePort(data); }, ok);
        state.PauseTiming();
        clearOut();
        if (!cpFirst) {
            cp = secondsOf([&] { return copyWithCp(data); }, ok);
            clearOut();
        }
        cpFirst = !cpFirst;
        state.ResumeTiming();
        cpSeconds.push_back(cp);
        if (printed > 0)
            ratios.push_back(cp / printed);
    }
    if (!ok)
        state.SkipWithError("cp or the print failed");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.iBytes);
    state.counters["MB"] = double(data.iBytes) / 1e6;
    state.counters["cp_ms"] = median(cpSeconds) * 1000;
    state.counters["x_cp"] = median(ratios);
    if (!ratios.empty()) {
        state.counters["x_cp_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["x_cp_max"] = *std::max_element(ratios.begin(), ratios.end());
    }
    state.SetLabel("print library alone: no start-up-wired code");
}
BENCHMARK(BM_PrintRasterToFilePortAgainstCp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace
