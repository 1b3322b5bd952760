// Pre-RIP of a 20-page PDF through the RIP engine stand-in (Ghostscript, preview pages and the
// spool document) next to Ghostscript alone rendering the same pages at the same resolution and
// colour model. The ratio of the two is the stand-in's overhead:
//     build/bench/bench_rip --benchmark_filter='PreRip|Ghostscript'
// And one tile's geometry (a quarter of a 200 mm page at 720 dpi, resampled from the rendered
// page): the whole page fitted and then cut, next to only the tile's part fitted:
//     build/bench/bench_rip --benchmark_filter='Fit'
// And a PDF page printed 400 x 300 mm at 360 dpi, divided into 2 x 2 and 3 x 3 tiles, every
// tile RIPped through the engine stand-in (Ghostscript included): each tile RIPped alone, so
// each renders the page, next to the tiles RIPped in one run, cut from one rendering:
//     build/bench/bench_rip --benchmark_filter='TileRip'
// State: the engine wrapper (OrbRip) and the stand-in as the program loads them, in a fresh
// temporary job folder, without the job engine or an installation (no job requests, statuses or
// logs). The wrapper's progress reports ask the disk monitor as in the program, on the
// temporary folder with the program's default reserve of 1 GB.
#include "OrbCmykImage.h"

#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/native/OrbRip.h"

#include "jobmodel/XmlSpool.h"

#include "vex/VexJobDocs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The repository's fixture, found from this file's path (relative to the build folder when the
// compiler was given a relative one).
QString twentyPages()
{
    const QString source = QString::fromUtf8(__FILE__);
    const QString buildDir = QStringLiteral(KELP_NATIVE_BUILD_DIR "/..");
    const QDir benchDir = QFileInfo(QDir::isAbsolutePath(source) ? source
                                                                 : buildDir + QLatin1Char('/') + source)
                              .dir();
    return benchDir.absoluteFilePath(QStringLiteral("../tests/fixtures/rip/twenty-pages.pdf"));
}

// The disk monitor watches the folder the jobs are made in and keeps the program's default
// reserve, so the wrapper's progress reports check the disk as in the program.
class RipBenchDisk final : public kelp::foundation::IfDiskStatEnv {
public:
    QString getJobRootDirectory() const override { return QDir::tempPath(); }
    QString getJobDrive() const override { return QStringLiteral("T"); }
    int getDiskKeepGb() const override { return 1; }
};

void ripBenchDiskMonitor()
{
    static RipBenchDisk c_oDisk;
    kelp::foundation::IfDiskStatEnv::setInstance(&c_oDisk);
}

using BenchOrbRip = kelp::foundation::OrbRip;

void BM_PreRipTwentyPagePdf(benchmark::State &state)
{
    ripBenchDiskMonitor();
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
    // The engine stand-in reads nothing of the environment document.
    const struct : kelp::vex::IfVexEnv {
    } env;
    for (auto _ : state) {
        QTemporaryDir job;
        QDir(job.path()).mkpath(QStringLiteral("wrk"));
        kelp::jobmodel::XmlSpool spool;
        spool.setDefaults();
        BenchOrbRip orb(twentyPages(), job.path(), job.path() + QStringLiteral("/wrk"), nullptr, 0);
        orb.startProgress();
        if (orb.preRip(env, spool) != 0 || spool.queryPages() != 20)
            state.SkipWithError("pre-RIP failed");
    }
}
BENCHMARK(BM_PreRipTwentyPagePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GhostscriptAloneTwentyPagePdf(benchmark::State &state)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    for (auto _ : state) {
        QTemporaryDir out;
        QProcess process;
        process.start(gs, {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                           QStringLiteral("-dNOPAUSE"), QStringLiteral("-dQUIET"),
                           QStringLiteral("-sDEVICE=pamcmyk32"), QStringLiteral("-r72x72"),
                           QStringLiteral("-sOutputFile=") + out.path() + QStringLiteral("/p%05d.pam"),
                           QStringLiteral("-f"), twentyPages()});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            state.SkipWithError("gs failed");
    }
}
BENCHMARK(BM_GhostscriptAloneTwentyPagePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

using kelp::vex::orb::OrbCmykImage;

// A rendered page of 5600 x 5600 dots fitted to 5670 x 5670 (200 mm at 720 dpi), turned by a
// quarter; the tile is the quarter at the bottom right.
constexpr int PAGE_RENDERED = 5600;
constexpr int PAGE_FITTED = 5670;
const QRect TILE(PAGE_FITTED / 2, PAGE_FITTED / 2, PAGE_FITTED / 2, PAGE_FITTED / 2);

const OrbCmykImage &renderedPage()
{
    static const OrbCmykImage page = [] {
        OrbCmykImage image = OrbCmykImage::blank(PAGE_RENDERED, PAGE_RENDERED);
        for (qsizetype i = 0; i < image.px.size(); ++i)
            image.px[i] = char((i * 7) % 251);
        return image;
    }();
    return page;
}

void BM_FitWholePageThenCutTile(benchmark::State &state)
{
    const OrbCmykImage &page = renderedPage();
    for (auto _ : state) {
        OrbCmykImage image = page.scaled(PAGE_FITTED, PAGE_FITTED).rotated(90);
        image = image.cropped(TILE.x(), TILE.y(), TILE.width(), TILE.height());
        benchmark::DoNotOptimize(image.px.constData());
    }
}
BENCHMARK(BM_FitWholePageThenCutTile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FitTilePartOnly(benchmark::State &state)
{
    const OrbCmykImage &page = renderedPage();
    for (auto _ : state) {
        const OrbCmykImage image =
            kelp::vex::orb::orbFittedPart(page, PAGE_FITTED, PAGE_FITTED, 720, 720, 90, false, TILE);
        benchmark::DoNotOptimize(image.px.constData());
    }
}
BENCHMARK(BM_FitTilePartOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tiled job's documents, as the engine asks them.
constexpr double TILED_SCAN_MM = 400;
constexpr double TILED_FEED_MM = 300;
constexpr int TILED_DPI = 360;

int mmDots(double mm, int dpi)
{
    return int(mm / 25.4 * dpi);
}

class TiledEdit final : public kelp::vex::IfVexEdit {
public:
    explicit TiledEdit(int grid) : i_iGrid(grid) {}
    int queryRotate() const override { return 0; }
    bool queryMirror() const override { return false; }
    double queryScaleScanRatio() const override { return 100; }
    double queryScaleFeedRatio() const override { return 100; }
    int queryScaleScan(int dpi) const override { return mmDots(TILED_SCAN_MM, dpi); }
    int queryScaleFeed(int dpi) const override { return mmDots(TILED_FEED_MM, dpi); }
    // Nothing trimmed (the kept area's sides measured from the right and bottom edges).
    int queryTrimLeft(int dpi) const override { return queryScaleScan(dpi); }
    int queryTrimRight(int) const override { return 0; }
    int queryTrimTop(int dpi) const override { return queryScaleFeed(dpi); }
    int queryTrimBottom(int) const override { return 0; }
    // Equal tiles, counted from the right and bottom edges.
    int queryTileScanSize(int, int, int dpi) const override { return queryScaleScan(dpi) / i_iGrid; }
    int queryTileFeedSize(int, int, int dpi) const override { return queryScaleFeed(dpi) / i_iGrid; }
    int queryTileScanPosition(int column, int, int dpi) const override
    {
        return column * queryTileScanSize(column, 0, dpi);
    }
    int queryTileFeedPosition(int, int row, int dpi) const override
    {
        return row * queryTileFeedSize(0, row, dpi);
    }

private:
    int i_iGrid;
};

class TiledPrint final : public kelp::vex::IfVexPrint {
public:
    int queryIntegerDeviceProfileAttribute(const QString &) const override { return TILED_DPI; }
    bool queryRipSepPrintCyan() const override { return true; }
    bool queryRipSepPrintMagenta() const override { return true; }
    bool queryRipSepPrintYellow() const override { return true; }
    bool queryRipSepPrintBlack() const override { return true; }
};

class TileDocument final : public kelp::vex::IfVexRip {
public:
    TileDocument(int column, int row) : i_iColumn(column), i_iRow(row) {}
    void notifyCmykFileSize(qint64) override {}
    void notifyBinaryFileSize(qint64) override {}
    void notifyEditedScanSize(int) override {}
    void notifyEditedFeedSize(int) override {}
    void notifyInkUsed(int, int) override {}
    void notifyPrintPlate(int, int, bool) override {}
    std::optional<QList<int>> queryPages() const override { return QList<int>{1}; }
    QString queryCmykFileName(int) const override { return queryTileCmykFileName(); }
    QString queryBinaryFileName(int) const override { return queryTileBinaryFileName(); }
    QString queryTileCmykFileName() const override
    {
        return QStringLiteral("Tile_%1_%2.cmyk").arg(i_iColumn).arg(i_iRow);
    }
    QString queryTileBinaryFileName() const override
    {
        return QStringLiteral("Tile_%1_%2.bin").arg(i_iColumn).arg(i_iRow);
    }

private:
    int i_iColumn;
    int i_iRow;
};

QString midTones()
{
    return QFileInfo(twentyPages()).dir().absoluteFilePath(QStringLiteral("mid-tones.pdf"));
}

// Every tile of a grid x grid division RIPped in turn; oneRun tells the engine that more tiles
// of the job follow each but the last.
void tileRipAll(benchmark::State &state, bool oneRun)
{
    ripBenchDiskMonitor();
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
    const int grid = int(state.range(0));
    const struct : kelp::vex::IfVexEnv {
    } env;
    QTemporaryDir job;
    const QString work = job.path() + QStringLiteral("/wrk");
    QDir(job.path()).mkpath(QStringLiteral("wrk"));
    kelp::jobmodel::XmlSpool spool;
    spool.setDefaults();
    {
        BenchOrbRip pre(midTones(), job.path(), work, nullptr, 0);
        pre.startProgress();
        if (pre.preRip(env, spool) != 0) {
            state.SkipWithError("pre-RIP failed");
            return;
        }
    }
    TiledEdit edit(grid);
    TiledPrint print;
    for (auto _ : state) {
        for (int row = 1; row <= grid; ++row) {
            for (int column = 1; column <= grid; ++column) {
                BenchOrbRip orb(midTones(), job.path(), work, nullptr, 0);
                orb.startProgress();
                orb.setTilesFollow(oneRun && (row < grid || column < grid));
                TileDocument tile(column, row);
                if (orb.tileRip(env, spool, tile, print, edit, column, row) != 0)
                    state.SkipWithError("tile RIP failed");
            }
        }
    }
    state.counters["tiles"] = grid * grid;
}

void BM_TileRipEachTileAlone(benchmark::State &state)
{
    tileRipAll(state, false);
}
BENCHMARK(BM_TileRipEachTileAlone)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TileRipTilesInOneRun(benchmark::State &state)
{
    tileRipAll(state, true);
}
BENCHMARK(BM_TileRipTilesInOneRun)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
