// Job store, in the state the program runs in (its start-up wiring, memory monitor included):
// the start-up listing of a full job root (200 stored jobs on each of the four print methods,
// the job limit everywhere) by the directory controllers, against a plain read and parse of the
// files the listing reads (each job's property file, its RIP or command-file document and, for
// the colour method, its edit document) on as many threads; and the intake of 200 small
// hot-folder files.
#include "BenchRun.h"
#include "BenchInstallation.h"
#include "BenchJobCopy.h"
#include "BenchPlainRead.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PropJobDir.h"
#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using kelp::foundation::MethodLiteral;
using kelp::jobstore::AbDirControler;
using kelp::jobstore::JobDir;
using kelp::jobstore::LayoutDir;

constexpr int c_methods = 4;
constexpr int c_jobsPerMethod = AbDirControler::MAX_JOB_COUNT;

QString jobKey(int n)
{
    return QStringLiteral("20240131_14%1_000").arg(n, 4, 10, QLatin1Char('0'));
}

void touch(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

// A temporary installation with one registered printer whose job root holds 4 x 200 stored jobs
// as intake leaves them for it: property file, spool and RIP documents (every other job
// printed), previews, work folder and, for the editable methods, the edit document and a layout
// folder.
class StoredJobRoot {
public:
    StoredJobRoot()
    {
        kelp::bench::registerInstallation(i_oDir.path());
        i_pEnv = std::make_unique<kelp::settings::XmlEnv>();
        i_pEnv->setDefaults();
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
        // The printer the jobs were taken in for, registered as the program has it.
        kelp::settings::Controlers::setModelControler(&i_oModels);
        const kelp::settings::ModelItem item(QStringLiteral("0102"), QStringLiteral("01"),
                                             QStringLiteral("00"), QStringLiteral("Model"));
        i_oModels.registerPrinter(std::make_shared<const kelp::settings::PrinterEnv>(
            1, QStringLiteral("Printer 1"), item));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(1));
        // Per method one unprinted and one printed job saved by the program's classes, the
        // others copied from the one of their kind.
        for (int method = 0; method < c_methods; ++method) {
            _storeJob(method, jobKey(1), false);
            _storeJob(method, jobKey(2), true);
            for (int n = 3; n <= c_jobsPerMethod; ++n)
                _copyJob(method, jobKey(2 - n % 2), jobKey(n));
        }
    }

    QString orgDir(int method) const { return i_pEnv->getOrgDir(method); }
    QString layoutDir(int method) const { return i_pEnv->getLayoutDir(method); }

private:
    void _copyJob(int method, const QString &from, const QString &to)
    {
        kelp::bench::copyStoredJobFolder(i_pEnv->getOrgDir_(method) + from,
                                         i_pEnv->getOrgDir_(method) + to, from, to);
        if (QFileInfo(i_pEnv->getLayoutDir_(method) + from).isDir())
            kelp::bench::copyStoredJobFolder(i_pEnv->getLayoutDir_(method) + from,
                                             i_pEnv->getLayoutDir_(method) + to, from, to);
    }

    void _storeJob(int method, const QString &key, bool printed)
    {
        const QString path = i_pEnv->getOrgDir_(method) + key;
        QDir().mkpath(path + QStringLiteral("/wrk"));
        JobDir job(method, path);
        job.setPrinterNo(1);
        job.setLayoutDir(key);
        kelp::bench::mustSave(job.savePropDir());
        if (method == MethodLiteral::IDX_VQX) {
            job.createVqxInfo()->setTimePrn(printed ? 1000 : 0);
            kelp::bench::mustSave(job.saveVqxInfo());
            return;
        }
        kelp::jobmodel::XmlSpool *spool = job.createSpoolInfo();
        spool->setPages(1);
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setThumbnailFileBaseName(QStringLiteral("Thumbnail"));
        kelp::bench::mustSave(job.saveSpoolInfo());
        touch(path + QLatin1Char('/') + spool->queryJpegFileName(1));
        touch(path + QLatin1Char('/') + spool->queryThumbnailFileName(1));
        job.createEditParam();
        kelp::bench::mustSave(job.saveEditParam());
        kelp::jobmodel::XmlRip *rip = job.createRipInfo();
        rip->setTimeCmdPrn(printed ? 1000 : 0);
        kelp::bench::mustSave(job.saveRipInfo());

        LayoutDir layout(method, i_pEnv->getLayoutDir_(method) + key);
        QDir().mkpath(layout.getThisDir() + QStringLiteral("/wrk"));
        layout.createLayoutParam()->addJob(key);
        kelp::bench::mustSave(layout.saveLayoutParam());
    }

    QTemporaryDir i_oDir;
    std::unique_ptr<kelp::settings::XmlEnv> i_pEnv;
    kelp::settings::ModelControler i_oModels;
};

StoredJobRoot &storedJobRoot()
{
    static StoredJobRoot root;
    return root;
}

void disposeControlers()
{
    kelp::jobstore::ClDirControler::disposeInstance();
    kelp::jobstore::ApDirControler::disposeInstance();
    kelp::jobstore::RpDirControler::disposeInstance();
    kelp::jobstore::VqDirControler::disposeInstance();
}

// What the job list does at start: fresh controllers list their folders (each job's property
// file and printed state read).
void BM_ListupDirs800(benchmark::State &state)
{
    storedJobRoot();
    int listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        disposeControlers();
        state.ResumeTiming();
        listed = 0;
        AbDirControler *controlers[] = {&kelp::jobstore::ClDirControler::getInstance(),
                                        &kelp::jobstore::ApDirControler::getInstance(),
                                        &kelp::jobstore::RpDirControler::getInstance(),
                                        &kelp::jobstore::VqDirControler::getInstance()};
        for (AbDirControler *controler : controlers) {
            controler->listupDirs();
            listed += controler->getJobCount();
        }
    }
    if (listed != c_methods * c_jobsPerMethod)
        state.SkipWithError("not every stored job was listed");
    state.SetLabel(kelp::bench::WIRED_LABEL);
    state.counters["jobs/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * listed,
                                                  benchmark::Counter::kIsRate);
    disposeControlers();
}
BENCHMARK(BM_ListupDirs800)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the files the listing reads, read and parsed plainly.
void BM_PlainReadAndParse800(benchmark::State &state)
{
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) +
                   "; plain read and parse of the same files");
    StoredJobRoot &root = storedJobRoot();
    QList<kelp::bench::PlainJobFiles> jobs;
    for (int method = 0; method < c_methods; ++method) {
        QStringList names = {QString::fromLatin1(kelp::jobmodel::PropJobDir::MY_FILE_NAME),
                             QString::fromLatin1(kelp::jobmodel::XmlRip::MY_FILE_NAME),
                             QString::fromLatin1(kelp::jobmodel::XmlVqx::MY_FILE_NAME)};
        if (method == MethodLiteral::IDX_COLOR)
            names.append(QString::fromLatin1(kelp::jobmodel::XmlEdit::MY_FILE_NAME));
        for (int n = 1; n <= c_jobsPerMethod; ++n) {
            kelp::bench::PlainJobFiles job;
            job.addFolder(root.orgDir(method) + QLatin1Char('/') + jobKey(n), names);
            jobs.append(job);
        }
    }
    int read = 0;
    for (auto _ : state)
        read = kelp::bench::plainReadAndParse(jobs);
    if (read != c_methods * c_jobsPerMethod)
        state.SkipWithError("not every stored job was read");
    state.counters["jobs/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * read,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainReadAndParse800)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the hot folders hand on: small files taken in by the colour method's intake from a
// saved condition (each moved in, job and layout folders written with every document). The
// jobs made are removed between runs, so the stored job root stays as the listing expects.
class IntakeSource {
public:
    IntakeSource()
    {
        storedJobRoot();
        const QString folder = i_oDir.path() + QStringLiteral("/Bench");
        QDir().mkpath(folder);
        i_pCondition = std::make_unique<kelp::jobmodel::PropCondition>(1, folder, false);
        i_pCondition->createSpoolInfo();
        i_pCondition->createEditParam();
        i_pCondition->createPrintParam();
        auto area = std::make_shared<kelp::jobmodel::XmlAreaF>();
        area->set_VERSION(QString::fromLatin1(kelp::jobmodel::AbXmlArea::MY_VERSION));
        kelp::bench::mustSave(i_pCondition->saveSpoolInfo());
        kelp::bench::mustSave(i_pCondition->saveEditParam());
        kelp::bench::mustSave(i_pCondition->savePrintParam());
        kelp::bench::mustSave(i_pCondition->saveAreaParam(area));
        i_pCondition->saveProperty();
        i_sHotDir = kelp::settings::XmlEnv::getInstance()->queryHotRootDir_()
                    + QStringLiteral("BenchHot");
        QDir().mkpath(i_sHotDir);
    }

    kelp::jobmodel::PropCondition *condition() { return i_pCondition.get(); }
    // The hot-folder file of number n, written anew.
    QString dropFile(int n) const
    {
        const QString path = i_sHotDir + QStringLiteral("/Page%1.ps").arg(n);
        touch(path);
        return path;
    }

private:
    QTemporaryDir i_oDir;
    QString i_sHotDir;
    std::unique_ptr<kelp::jobmodel::PropCondition> i_pCondition;
};

void BM_CreateJob200(benchmark::State &state)
{
    static IntakeSource source;
    kelp::jobstore::ClDirControler::disposeInstance();
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    const kelp::settings::XmlEnv *env = kelp::settings::XmlEnv::getInstance();
    const int color = MethodLiteral::IDX_COLOR;
    constexpr int c_files = 200;
    int made = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QStringList inputs;
        for (int n = 0; n < c_files; ++n)
            inputs.append(source.dropFile(n));
        QStringList keys;
        state.ResumeTiming();
        for (const QString &input : inputs) {
            kelp::foundation::STRING key;
            if (cl.createJob(1, input, key, source.condition(), false))
                keys.append(key.getString());
        }
        state.PauseTiming();
        made = static_cast<int>(keys.size());
        for (const QString &key : keys) {
            QDir(env->getOrgDir_(color) + key).removeRecursively();
            QDir(env->getLayoutDir_(color) + key).removeRecursively();
        }
        state.ResumeTiming();
    }
    kelp::jobstore::ClDirControler::disposeInstance();
    if (made != c_files)
        state.SkipWithError("not every file became a job");
    state.SetLabel(kelp::bench::WIRED_LABEL);
    state.counters["files/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * c_files, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CreateJob200)->Unit(benchmark::kMillisecond);

} // namespace
