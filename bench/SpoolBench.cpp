// Spooling 50 one-page PostScript files end to end through the job controller (intake, pre-RIP,
// analysis, preview inspection, documents saved) next to the RIP engine stand-in's bare pre-RIP
// of the same 50 files. Both report files per second; their ratio is the engine's own cost:
//     build/bench/bench_spool --benchmark_filter='Spool|BarePreRip'
#include "BenchJobInstallation.h"

#include "engine/JobControler.h"

#include "jobstore/ClDirControler.h"

#include "jobmodel/XmlSpool.h"

#include "foundation/MethodLiteral.h"
#include "foundation/OrbRip.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int c_spoolFiles = 50;
constexpr const char *c_onePagePs =
    "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n"
    "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";

// A temporary installation with one registered printer, a saved condition and 50 inputs.
class SpoolInstallation : public kelp::bench::BenchJobInstallation {
public:
    SpoolInstallation()
    {
        for (int n = 0; n < c_spoolFiles; ++n) {
            const QString path = this->path() + QStringLiteral("/In/Page%1.ps").arg(n);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(c_onePagePs);
            i_sInput_l.append(path);
        }
    }

    const QStringList &inputs() const { return i_sInput_l; }

private:
    QStringList i_sInput_l;
};

SpoolInstallation &installation()
{
    static SpoolInstallation c_oInstallation;
    return c_oInstallation;
}

void BM_SpoolFiftyOnePageFiles(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    SpoolInstallation &root = installation();
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    kelp::engine::JobControler &controler = kelp::engine::JobControler::getInstance();
    int spooled = 0;
    for (auto _ : state) {
        for (const QString &input : root.inputs())
            controler.startSpool(1, input, kelp::foundation::MethodLiteral::IDX_COLOR,
                                 QStringLiteral("Bench"), true);
        while (controler.getExecutingJobCount() > 0)
            QThread::msleep(2);
        state.PauseTiming();
        spooled = 0;
        // The jobs go again, so the method's job limit is never reached.
        for (const QString &key : cl.getJobKeySet()) {
            spooled += cl.getJobStatus(key) == 20 ? 1 : 0;
            cl.removeJob(key);
        }
        state.ResumeTiming();
    }
    if (spooled != c_spoolFiles)
        state.SkipWithError("not every file was spooled");
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_spoolFiles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpoolFiftyOnePageFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Never asks the disk monitor: both sides do the same engine work.
class SpoolBenchOrbRip final : public kelp::foundation::OrbRip {
public:
    using OrbRip::OrbRip;

protected:
    bool _checkWorkSpace() override { return true; }
};

void BM_BarePreRipFiftyOnePageFiles(benchmark::State &state)
{
    state.SetLabel("RIP stand-in's pre-RIP alone: no job, no disk check");
    SpoolInstallation &root = installation();
    const struct : kelp::vex::IfVexEnv {
    } env;
    int done = 0;
    for (auto _ : state) {
        done = 0;
        for (const QString &input : root.inputs()) {
            QTemporaryDir job;
            QDir(job.path()).mkpath(QStringLiteral("wrk"));
            kelp::jobmodel::XmlSpool spool;
            spool.setDefaults();
            SpoolBenchOrbRip orb(input, job.path(), job.path() + QStringLiteral("/wrk"), nullptr,
                                 0);
            orb.startProgress();
            done += orb.preRip(env, spool) == 0 ? 1 : 0;
        }
    }
    if (done != c_spoolFiles)
        state.SkipWithError("pre-RIP failed");
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_spoolFiles, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BarePreRipFiftyOnePageFiles)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
