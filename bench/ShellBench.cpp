// Job tables, in the state the program runs in (its start-up wiring, memory monitor included):
// the start-up listing of 4 x 200 stored jobs by the job tabler next to a plain read and parse of
// the same files (property files split into key=value pairs, documents through an XML stream
// reader, each job's thumbnail decoded) on as many threads; ten listings in one process, the
// tenth against the first, with the memory a listed job keeps; filling a job list with 800 rows
// and sorting it; and 1,000 status updates posted from worker threads until the tables show them.
#include "BenchRun.h"
#include "BenchInstallation.h"
#include "BenchJobCopy.h"
#include "BenchPlainRead.h"

#include "shell/AbJobTableModel.h"
#include "shell/ExecListTableModel.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobTabler.h"
#include "shell/MpEditableListTableModel.h"

#include "jobstore/ApDirControler.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/RpDirControler.h"
#include "jobstore/VqDirControler.h"

#include "jobmodel/PropJobDir.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"

#include "settings/Controlers.h"
#include "settings/ModelControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"

#include "foundation/AppStat.h"
#include "foundation/ClassRegistry.h"
#include "foundation/JobStatLiteral.h"
#include "foundation/MethodLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using kelp::foundation::MethodLiteral;
using kelp::jobstore::AbDirControler;
using kelp::jobstore::JobDir;
using kelp::jobstore::LayoutDir;

constexpr int c_shellMethods = 4;
constexpr int c_shellJobs = AbDirControler::MAX_JOB_COUNT;

QString shellJobKey(int n)
{
    return QStringLiteral("20240131_14%1_000").arg(n, 4, 10, QLatin1Char('0'));
}

// A main window that only counts what the tabler tells it.
class QuietMediator final : public kelp::shell::IfTablerMediator {
public:
    void showQuietInfo(const QString &) override {}
    void showInformation(const QString &) override {}
    void showWarning(const QString &) override { ++i_nWarning; }
    void showAdvice(const QString &) override {}
    void setProgress(int) override {}
    void setProgressView(int, qint64) override {}
    void clearProgressView(int) override {}
    void reportExecJobCountChanged(int) override {}
    void updateJobCount() override {}
    QObject *getGuidancePane() override { return nullptr; }
    int i_nWarning = 0;
};

// A temporary installation with one registered printer that can separate colours and 4 x 200
// complete stored jobs, each with a 160 x 120 JPEG thumbnail, saved as the program saves them
// (each document with its backup copy).
class ShellJobRoot {
public:
    ShellJobRoot()
    {
        kelp::bench::registerInstallation(i_oDir.path());
        i_pEnv = std::make_unique<kelp::settings::XmlEnv>();
        i_pEnv->setDefaults();
        i_pEnv->setJobRootDirectory(i_oDir.path() + QStringLiteral("/Jobs"));
        kelp::settings::Controlers::setModelControler(&i_oModels);
        const kelp::settings::ModelItem item(QStringLiteral("0102"), QStringLiteral("01"),
                                             QStringLiteral("00"), QStringLiteral("Model"));
        i_oModels.registerPrinter(std::make_shared<const kelp::settings::PrinterEnv>(
            1, QStringLiteral("Printer 1"), item));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(1));
        QImage thumb(160, 120, QImage::Format_RGB32);
        thumb.fill(Qt::darkCyan);
        // One job per method saved by the program's classes, the others copied from it.
        for (int method = 0; method < c_shellMethods; ++method) {
            _storeJob(method, shellJobKey(1), thumb);
            for (int n = 2; n <= c_shellJobs; ++n)
                _copyJob(method, shellJobKey(1), shellJobKey(n));
        }
    }

    QString orgDir_(int method) const { return i_pEnv->getOrgDir_(method); }
    QString layoutDir_(int method) const { return i_pEnv->getLayoutDir_(method); }
    QString jobRoot() const { return i_pEnv->getJobRootDirectory(); }

private:
    void _copyJob(int method, const QString &from, const QString &to)
    {
        kelp::bench::copyStoredJobFolder(i_pEnv->getOrgDir_(method) + from,
                                         i_pEnv->getOrgDir_(method) + to, from, to);
        if (QFileInfo(i_pEnv->getLayoutDir_(method) + from).isDir())
            kelp::bench::copyStoredJobFolder(i_pEnv->getLayoutDir_(method) + from,
                                             i_pEnv->getLayoutDir_(method) + to, from, to);
    }

    void _storeJob(int method, const QString &key, const QImage &thumb)
    {
        const QString path = i_pEnv->getOrgDir_(method) + key;
        QDir().mkpath(path + QStringLiteral("/wrk"));
        JobDir job(method, path);
        job.setPrinterNo(1);
        job.setLayoutDir(key);
        job.setInputFilePath(path + QStringLiteral("/Input.ps"));
        kelp::bench::mustSave(job.savePropDir());
        QFile(path + QStringLiteral("/Input.ps")).open(QIODevice::WriteOnly);
        if (method == MethodLiteral::IDX_VQX) {
            job.createVqxInfo()->setTimePrn(0);
            kelp::bench::mustSave(job.saveVqxInfo());
            return;
        }
        kelp::jobmodel::XmlSpool *spool = job.createSpoolInfo();
        spool->setSpooled(kelp::foundation::AppStat::getInstance().getCore());
        spool->setPages(1);
        spool->setFormat(QStringLiteral("PostScript"));
        spool->setPreviewFileBaseName(QStringLiteral("Preview"));
        spool->setThumbnailFileBaseName(QStringLiteral("Thumbnail"));
        kelp::bench::mustSave(job.saveSpoolInfo());
        thumb.save(path + QLatin1Char('/') + spool->queryThumbnailFileName(1), "JPG");
        if (method == MethodLiteral::IDX_RIP_SEP) {
            for (int plate = 1; plate <= 4; ++plate) {
                thumb.save(path + QLatin1Char('/') + spool->querySeparationThumbnailFileName(plate),
                           "JPG");
                QFile(path + QLatin1Char('/') + spool->querySeparationJpegFileName(plate))
                    .open(QIODevice::WriteOnly);
            }
        } else {
            QFile(path + QLatin1Char('/') + spool->queryJpegFileName(1)).open(QIODevice::WriteOnly);
        }
        job.createEditParam();
        kelp::bench::mustSave(job.saveEditParam());
        LayoutDir layout(method, i_pEnv->getLayoutDir_(method) + key);
        QDir().mkpath(layout.getThisDir() + QStringLiteral("/wrk"));
        layout.createLayoutParam()->addJob(key);
        kelp::bench::mustSave(layout.saveLayoutParam());
        layout.createPrintParam();
        kelp::bench::mustSave(layout.savePrintParam());
        QFile area(layout.getThisDir() + QLatin1Char('/') + LayoutDir::getAreaFileName());
        if (area.open(QIODevice::WriteOnly))
            area.write("<java/>");
    }

    QTemporaryDir i_oDir;
    std::unique_ptr<kelp::settings::XmlEnv> i_pEnv;
    kelp::settings::ModelControler i_oModels;
};

ShellJobRoot &shellJobRoot()
{
    static ShellJobRoot root;
    return root;
}

void shellDisposeControlers()
{
    kelp::jobstore::ClDirControler::disposeInstance();
    kelp::jobstore::ApDirControler::disposeInstance();
    kelp::jobstore::RpDirControler::disposeInstance();
    kelp::jobstore::VqDirControler::disposeInstance();
}

// Processor time of every thread of the process so far, in seconds.
double shellProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The files of every stored job, found once by their names (what the listing reads of each).
QList<kelp::bench::PlainJobFiles> plainJobFiles(const ShellJobRoot &root)
{
    QList<kelp::bench::PlainJobFiles> jobs;
    for (int method = 0; method < c_shellMethods; ++method) {
        for (int n = 1; n <= c_shellJobs; ++n) {
            kelp::bench::PlainJobFiles job;
            job.addFolder(root.orgDir_(method) + shellJobKey(n));
            if (method != MethodLiteral::IDX_VQX)
                job.addFolder(root.layoutDir_(method) + shellJobKey(n));
            jobs.append(job);
        }
    }
    return jobs;
}

// The baseline: the same files read and parsed with nothing of Kelp's loaders, jobs spread over
// the cores as the listing spreads them. Run first, before any listing has touched the heap.
void BM_PlainReadAndParse800(benchmark::State &state)
{
    const QList<kelp::bench::PlainJobFiles> jobs = plainJobFiles(shellJobRoot());
    int read = 0;
    const double cpuBefore = shellProcessCpuSeconds();
    for (auto _ : state)
        read = kelp::bench::plainReadAndParse(jobs);
    if (read != c_shellMethods * c_shellJobs)
        state.SkipWithError("not every stored job was read");
    // The processor time of all threads per read, which a busy machine disturbs less.
    state.counters["cpu_ms"] =
        (shellProcessCpuSeconds() - cpuBefore) * 1000 / double(state.iterations());
    state.counters["jobs/s"] =
        benchmark::Counter(double(state.iterations()) * read, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainReadAndParse800)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window's construction: the tabler lists every method's stored jobs.
void BM_TablerStartUpListing800(benchmark::State &state)
{
    shellJobRoot();
    QuietMediator mediator;
    int listed = 0;
    double cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shellDisposeControlers();
        const double cpuBefore = shellProcessCpuSeconds();
        state.ResumeTiming();
        kelp::shell::JobTabler tabler(mediator, {1});
        cpuSeconds += shellProcessCpuSeconds() - cpuBefore;
        listed = 0;
        for (int method = 0; method < c_shellMethods; ++method)
            if (const kelp::shell::AbJobTableModel *model = tabler.getListModel(method))
                listed += model->getRowCount();
    }
    if (listed != c_shellMethods * c_shellJobs)
        state.SkipWithError(("not every stored job was listed: " + std::to_string(listed)).c_str());
    state.SetLabel(kelp::bench::WIRED_LABEL);
    state.counters["jobs/s"] =
        benchmark::Counter(double(state.iterations()) * listed, benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = cpuSeconds * 1000 / double(state.iterations());
    shellDisposeControlers();
}
BENCHMARK(BM_TablerStartUpListing800)->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap in use, in bytes.
double shellHeapInUse()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
#else
    return 0;
#endif
}


// Ten start-up listings one after another in one process, each by a fresh tabler as the main
// window makes it: the time of the first and of the tenth and their ratio (by the clock and by
// the processor time of all threads), and the heap a listed job keeps while its tabler stands
// (the rows, their thumbnails included).
void BM_TenListingsInOneProcess800(benchmark::State &state)
{
    shellJobRoot();
    QuietMediator mediator;
    constexpr int c_listings = 10;
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    double perJob = 0;
    int listed = 0;
    for (auto _ : state) {
        seconds.clear();
        cpuSeconds.clear();
        for (int n = 0; n < c_listings; ++n) {
            shellDisposeControlers();
            const double heapBefore = shellHeapInUse();
            const double cpuBefore = shellProcessCpuSeconds();
            const auto start = std::chrono::steady_clock::now();
            kelp::shell::JobTabler tabler(mediator, {1});
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpuSeconds.push_back(shellProcessCpuSeconds() - cpuBefore);
            listed = 0;
            for (int method = 0; method < c_shellMethods; ++method)
                if (const kelp::shell::AbJobTableModel *model = tabler.getListModel(method))
                    listed += model->getRowCount();
            shellDisposeControlers();
            if (n == 0 && listed > 0)
                perJob = (shellHeapInUse() - heapBefore) / listed;
        }
    }
    if (listed != c_shellMethods * c_shellJobs)
        state.SkipWithError(("not every stored job was listed: " + std::to_string(listed)).c_str());
    state.SetLabel(kelp::bench::WIRED_LABEL);
    state.counters["first_ms"] = seconds.front() * 1000;
    state.counters["tenth_ms"] = seconds.back() * 1000;
    state.counters["tenth/first"] = seconds.back() / seconds.front();
    // The processor time of all threads, which a busy machine disturbs less than the clock.
    state.counters["cpu_tenth/first"] = cpuSeconds.back() / cpuSeconds.front();
    state.counters["heap_per_job_KB"] = perJob / 1024;
    shellDisposeControlers();
}
BENCHMARK(BM_TenListingsInOneProcess800)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(1);

// 4 x 200 rows into a job list, then sorted by name and by date.
void BM_FillAndSortJobList800(benchmark::State &state)
{
    QList<kelp::shell::JobInfo> rows;
    QImage thumb(40, 30, QImage::Format_RGB32);
    for (int n = 0; n < c_shellMethods * c_shellJobs; ++n) {
        kelp::shell::JobInfo info(shellJobKey(n), 1, 0);
        info.put(QStringLiteral("c402"), QStringLiteral("Job %1.ps").arg((n * 7919) % 800));
        info.put(QStringLiteral("c829"),
                 QDateTime::fromMSecsSinceEpoch(1700000000000LL + (n * 104729) % 100000));
        info.put(QStringLiteral("c404"), thumb);
        info.put(QStringLiteral("c407"), 1);
        rows.append(info);
    }
    for (auto _ : state) {
        kelp::shell::MpEditableListTableModel model(0);
        for (const kelp::shell::JobInfo &row : rows)
            model.addJob(row);
        model.sort(model.findColumn(QStringLiteral("c402")));
        model.sort(model.findColumn(QStringLiteral("c829")));
        benchmark::DoNotOptimize(model.getJob(0));
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations()) * rows.size(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillAndSortJobList800)->Unit(benchmark::kMillisecond);

// 1,000 status changes of executing jobs told from four worker threads, until the GUI thread
// has shown every one.
void BM_StatusUpdatesFromWorkers1000(benchmark::State &state)
{
    shellJobRoot();
    shellDisposeControlers();
    QuietMediator mediator;
    kelp::shell::JobTabler tabler(mediator, {1});
    constexpr int c_jobs = 20;
    for (int n = 1; n <= c_jobs; ++n)
        tabler.addRipJob(MethodLiteral::IDX_COLOR, shellJobKey(n), n);
    constexpr int c_updates = 1000;
    constexpr int c_workers = 4;
    AbDirControler &controler = *AbDirControler::forMethod(MethodLiteral::IDX_COLOR);
    const QString running = kelp::foundation::JobStatLiteral::getStatusName(
        kelp::foundation::JobStatLiteral::IDX_EXEC_RENDER);
    for (auto _ : state) {
        state.PauseTiming();
        for (int n = 1; n <= c_jobs; ++n)
            controler.setJobStatus(shellJobKey(n),
                                   kelp::foundation::JobStatLiteral::IDX_JOB_WAIT_RIP);
        tabler.changeJobStatus(MethodLiteral::IDX_COLOR, shellJobKey(c_jobs));
        state.ResumeTiming();
        std::vector<std::thread> workers;
        for (int w = 0; w < c_workers; ++w)
            workers.emplace_back([&, w] {
                for (int i = w; i < c_updates; i += c_workers) {
                    const QString key = shellJobKey(1 + i % c_jobs);
                    controler.setJobStatus(key, kelp::foundation::JobStatLiteral::IDX_EXEC_RENDER);
                    tabler.changeJobStatus(MethodLiteral::IDX_COLOR, key);
                }
            });
        for (std::thread &worker : workers)
            worker.join();
        // Every change was posted before the workers ended: one delivery shows them all.
        QCoreApplication::sendPostedEvents(&tabler, QEvent::MetaCall);
    }
    for (const kelp::shell::JobInfo &row : tabler.getExecModel(1)->getJobs())
        if (row.getString(QStringLiteral("c830")) != running)
            state.SkipWithError("a status change did not reach its row");
    state.counters["updates/s"] =
        benchmark::Counter(double(state.iterations()) * c_updates, benchmark::Counter::kIsRate);
    shellDisposeControlers();
}
BENCHMARK(BM_StatusUpdatesFromWorkers1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
