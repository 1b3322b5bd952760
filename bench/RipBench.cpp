// Pre-RIP of a 20-page PDF through the RIP engine stand-in (Ghostscript, preview pages and the
// spool document) next to Ghostscript alone rendering the same pages at the same resolution and
// colour model. The ratio of the two is the stand-in's overhead:
//     build/bench/bench_rip --benchmark_filter='PreRip|Ghostscript'
// And one tile's geometry (a quarter of a 200 mm page at 720 dpi, resampled from the rendered
// page): the whole page fitted and then cut, next to only the tile's part fitted:
//     build/bench/bench_rip --benchmark_filter='Fit'
#include "OrbCmykImage.h"

#include "foundation/OrbRip.h"

#include "jobmodel/XmlSpool.h"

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

// Never asks the disk monitor: both sides do the same work.
class BenchOrbRip final : public kelp::foundation::OrbRip {
public:
    using OrbRip::OrbRip;

protected:
    bool _checkWorkSpace() override { return true; }
};

void BM_PreRipTwentyPagePdf(benchmark::State &state)
{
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

} // namespace
