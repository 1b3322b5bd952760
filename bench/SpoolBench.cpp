// Spooling 50 one-page PostScript files end to end through the job controller (intake, pre-RIP,
// analysis, preview inspection, documents saved) next to the RIP engine stand-in's bare pre-RIP
// of the same 50 files. Both report files per second; their ratio is the engine's own cost:
//     build/bench/bench_spool --benchmark_filter='Spool|BarePreRip'
#include "engine/JobControler.h"
#include "engine/OrbJobBuilder.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/IfConditionControlers.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/JobDocumentClasses.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlSpool.h"

#include "settings/Controlers.h"
#include "settings/DocumentClasses.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "foundation/IfDiskStatEnv.h"
#include "foundation/MethodLiteral.h"
#include "foundation/OrbRip.h"
#include "foundation/RegistryAccess.h"
#include "foundation/RegistryLiteral.h"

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

// The disk monitor keeps no reserve here: a busy machine's disk does not stop the run.
class SpoolBenchDisk final : public kelp::foundation::IfDiskStatEnv {
public:
    QString getJobRootDirectory() const override { return QDir::tempPath(); }
    QString getJobDrive() const override { return QStringLiteral("T"); }
    int getDiskKeepGb() const override { return 0; }
};

class SpoolBenchConditions final : public kelp::jobstore::IfConditionControlers {
public:
    std::shared_ptr<kelp::jobmodel::PropCondition> getDefaultCondition(int, int) override
    {
        return i_pCondition;
    }
    std::shared_ptr<kelp::jobmodel::PropCondition> getProperty(int, int,
                                                                const QString &) override
    {
        return i_pCondition;
    }
    std::shared_ptr<kelp::jobmodel::PropCondition> i_pCondition;
};

// A temporary installation with one registered printer, a saved condition and 50 inputs.
class SpoolInstallation {
public:
    SpoolInstallation()
    {
        qputenv("KELP_REGISTRY", (i_oDir.path() + QStringLiteral("/registry.json")).toUtf8());
        if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
            qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
        kelp::foundation::RegistryAccess registry;
        registry.setSzEntry(kelp::foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                            QString::fromLatin1(kelp::foundation::RegistryLiteral::RKEY_MP_ROOT),
                            QStringLiteral("InstallDir"), i_oDir.path());
        kelp::jobmodel::JobDocumentClasses::registerAll();
        kelp::settings::DocumentClasses::install();
        kelp::foundation::IfDiskStatEnv::setInstance(&i_oDisk);
        i_pEnv = std::make_unique<kelp::settings::XmlEnv>();
        i_pEnv->setDefaults();
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
        const kelp::settings::ModelItem item(QStringLiteral("0105"), QStringLiteral("01"),
                                             QStringLiteral("01"), QStringLiteral("Bench"));
        i_oModels.registerPrinter(
            std::make_shared<const kelp::settings::PrinterEnv>(1, QStringLiteral("Bench"), item));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(1));
        kelp::settings::Controlers::setModelControler(&i_oModels);

        const QString folder = i_oDir.path() + QStringLiteral("/Condition");
        QDir().mkpath(folder);
        auto condition = std::make_shared<kelp::jobmodel::PropCondition>(1, folder, false);
        condition->createSpoolInfo();
        condition->createEditParam();
        condition->createPrintParam();
        auto area = std::make_shared<kelp::jobmodel::XmlAreaF>();
        area->setPrinter(1);
        area->set_VERSION(QString::fromLatin1(kelp::jobmodel::AbXmlArea::MY_VERSION));
        condition->saveSpoolInfo();
        condition->saveEditParam();
        condition->savePrintParam();
        condition->saveAreaParam(area);
        condition->saveProperty();
        condition->disposeParams();
        i_oConditions.i_pCondition = condition;
        kelp::jobstore::IfConditionControlers::setInstance(&i_oConditions);

        kelp::jobstore::ClDirControler::registerClass();
        kelp::jobstore::ApDirControler::registerClass();
        kelp::jobstore::RpDirControler::registerClass();
        kelp::jobstore::VqDirControler::registerClass();
        kelp::engine::OrbJobBuilder::registerClass();
        kelp::jobstore::ClDirControler::getInstance().listupDirs();

        for (int n = 0; n < c_spoolFiles; ++n) {
            const QString path = i_oDir.path() + QStringLiteral("/In/Page%1.ps").arg(n);
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(c_onePagePs);
            i_sInput_l.append(path);
        }
    }

    const QStringList &inputs() const { return i_sInput_l; }
    QString scratch() const { return i_oDir.path() + QStringLiteral("/Scratch"); }

private:
    QTemporaryDir i_oDir;
    SpoolBenchDisk i_oDisk;
    std::unique_ptr<kelp::settings::XmlEnv> i_pEnv;
    kelp::settings::ModelControler i_oModels;
    SpoolBenchConditions i_oConditions;
    QStringList i_sInput_l;
};

SpoolInstallation &installation()
{
    static SpoolInstallation c_oInstallation;
    return c_oInstallation;
}

void BM_SpoolFiftyOnePageFiles(benchmark::State &state)
{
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
