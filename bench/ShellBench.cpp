// Job tables, in the state the program runs in (its start-up wiring, memory monitor included, and
// the demo installation's printer model, which lists two methods: colour jobs and command-file
// jobs): the start-up listing by the job tabler next to a plain read and parse of the same files
// (property files split into key=value pairs, documents through an XML stream reader, each job's
// thumbnail read and its header checked but not decoded, as the listing leaves decoding to the
// rows drawn) on as many threads, in pairs, on a quiet machine and again while the
// benchmark keeps every core busy with plain work of processes of its own; ten listings in one
// process, the tenth against the first, with the memory a listed job keeps; filling a job list with
// 800 rows and sorting it; and 1,000 status updates posted from worker threads until the tables
// show them. KELP_BENCH_JOBS sets the stored jobs per method (the limit of a method, 200, unless
// set lower). And the one listing start-up makes, in a fresh process of its own, at 200 and 50 jobs
// a method, against a plain finding, read and parse of the same files in a fresh process of its
// own; and the program's first start, exec to main window shown, against a bare Qt main window
// program.
#include "BenchRun.h"
#include "BenchInstallation.h"
#include "BenchJobCopy.h"
#include "BenchPlainRead.h"
#include "BenchSummary.h"

#include "shell/AbJobTableModel.h"
#include "shell/ExecListTableModel.h"
#include "shell/IfTablerMediator.h"
#include "shell/JobInfo.h"
#include "shell/JobTabler.h"
#include "shell/MpEditableListTableModel.h"
#include "shell/Prologue.h"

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

#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using kelp::foundation::MethodLiteral;
using kelp::jobstore::AbDirControler;
using kelp::jobstore::JobDir;
using kelp::jobstore::LayoutDir;

// The methods the demo installation's printer lists (it cannot separate colours).
const QList<int> c_shellMethods = {MethodLiteral::IDX_COLOR, MethodLiteral::IDX_VQX};

// Stored jobs per method: KELP_BENCH_JOBS up to the job limit of a method (the program stores
// no more), else that limit.
int shellJobs()
{
    static const int c_nJobs = [] {
        bool ok = false;
        const int jobs = qEnvironmentVariableIntValue("KELP_BENCH_JOBS", &ok);
        if (ok && jobs > AbDirControler::MAX_JOB_COUNT)
            std::fprintf(stderr,
                         "KELP_BENCH_JOBS=%d is above the %d jobs a method the program "
                         "stores; %d are used\n",
                         jobs, AbDirControler::MAX_JOB_COUNT, AbDirControler::MAX_JOB_COUNT);
        return ok && jobs > 0 && jobs <= AbDirControler::MAX_JOB_COUNT
                   ? jobs
                   : AbDirControler::MAX_JOB_COUNT;
    }();
    return c_nJobs;
}

int shellAllJobs()
{
    return int(c_shellMethods.size()) * shellJobs();
}

QString shellJobKey(int n)
{
    return QStringLiteral("20240131_14%1_000").arg(n, 4, 10, QLatin1Char('0'));
}

// What every listing benchmark shows as its label: the state and the jobs listed.
std::string shellLabel(const char *state)
{
    return std::string(kelp::bench::WIRED_LABEL) + ", demo model, " + state + ", "
        + std::to_string(c_shellMethods.size()) + " methods x " + std::to_string(shellJobs())
        + " jobs";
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

// The installation's state as start-up finds it: the registry naming the folder, the
// environment document with the job root below it, and the demo's printer registered.
class ShellEnvironment {
public:
    explicit ShellEnvironment(const QString &dir)
    {
        kelp::bench::registerInstallation(dir);
        i_pEnv = std::make_unique<kelp::settings::XmlEnv>();
        i_pEnv->setDefaults();
        i_pEnv->setJobRootDirectory(dir + QStringLiteral("/Jobs"));
        kelp::settings::Controlers::setModelControler(&i_oModels);
        const kelp::settings::ModelItem item(QStringLiteral("0105"), QStringLiteral("01"),
                                             QStringLiteral("01"), QStringLiteral("Demo"));
        i_oModels.registerPrinter(std::make_shared<const kelp::settings::PrinterEnv>(
            1, QStringLiteral("Printer 1"), item));
        QDir().mkpath(i_pEnv->queryPrinterEnvDir(1));
    }

    kelp::settings::XmlEnv &env() { return *i_pEnv; }

private:
    std::unique_ptr<kelp::settings::XmlEnv> i_pEnv;
    kelp::settings::ModelControler i_oModels;
};

// A temporary installation with the demo's printer registered and complete stored jobs on each
// of its methods, each with a 160 x 120 JPEG thumbnail, saved as the program saves them (each
// document with its backup copy).
class ShellJobRoot {
public:
    ShellJobRoot() : i_oEnvironment(i_oDir.path()), i_pEnv(&i_oEnvironment.env())
    {
        QImage thumb(160, 120, QImage::Format_RGB32);
        thumb.fill(Qt::darkCyan);
        // One job per method saved by the program's classes, the others copied from it.
        for (const int method : c_shellMethods) {
            _storeJob(method, shellJobKey(1), thumb);
            for (int n = 2; n <= shellJobs(); ++n)
                _copyJob(method, shellJobKey(1), shellJobKey(n));
        }
    }

    QString path() const { return i_oDir.path(); }
    QString orgDir_(int method) const { return i_pEnv->getOrgDir_(method); }
    QString layoutDir_(int method) const { return i_pEnv->getLayoutDir_(method); }
    QString jobRoot() const { return i_pEnv->getJobRootDirectory(); }

    // The stored jobs after the first count of each method are moved aside (aside) or back into
    // their methods' folders (not aside): renames on one disk, their files untouched.
    bool setAside(int count, bool aside) const
    {
        bool moved = true;
        for (const int method : c_shellMethods) {
            const QString away = i_oDir.path() + QStringLiteral("/Aside/%1/").arg(method);
            QDir().mkpath(away + QStringLiteral("org"));
            QDir().mkpath(away + QStringLiteral("layout"));
            for (int n = count + 1; n <= shellJobs(); ++n) {
                const QString key = shellJobKey(n);
                QStringList from{orgDir_(method) + key}, to{away + QStringLiteral("org/") + key};
                if (method != MethodLiteral::IDX_VQX) {
                    from << layoutDir_(method) + key;
                    to << away + QStringLiteral("layout/") + key;
                }
                for (qsizetype at = 0; at < from.size(); ++at)
                    moved = (aside ? QDir().rename(from[at], to[at])
                                   : QDir().rename(to[at], from[at])) &&
                            moved;
            }
        }
        return moved;
    }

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
        QFile(path + QLatin1Char('/') + spool->queryJpegFileName(1)).open(QIODevice::WriteOnly);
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
    ShellEnvironment i_oEnvironment;
    kelp::settings::XmlEnv *i_pEnv;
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

double shellCpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Processor time of every thread of the process so far (ended ones included), in seconds.
double shellProcessCpuSeconds()
{
    return shellCpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Every core kept busy with plain work while it stands, as a machine busy with other programs
// is: one process per core, forked from the benchmark, adding and multiplying in registers (no
// memory, no locks, no system calls) until it is killed. Being other processes, their processor
// time is not the benchmark's.
class BusyCores {
public:
    BusyCores()
    {
        const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
        for (unsigned n = 0; n < cores; ++n) {
            const pid_t child = fork();
            if (child == 0) {
                std::uint64_t value = n + 1;
                for (;;) {
                    value = value * 6364136223846793005ULL + 1442695040888963407ULL;
                    benchmark::DoNotOptimize(value);
                }
            }
            if (child > 0)
                i_pid_l.push_back(child);
        }
    }
    ~BusyCores()
    {
        for (const pid_t child : i_pid_l)
            kill(child, SIGKILL);
        for (const pid_t child : i_pid_l)
            waitpid(child, nullptr, 0);
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::vector<pid_t> i_pid_l;
};

// The files of every stored job, found once by their names (what the listing reads of each).
QList<kelp::bench::PlainJobFiles> plainJobFiles(const ShellJobRoot &root)
{
    QList<kelp::bench::PlainJobFiles> jobs;
    for (const int method : c_shellMethods) {
        for (int n = 1; n <= shellJobs(); ++n) {
            kelp::bench::PlainJobFiles job;
            job.addFolder(root.orgDir_(method) + shellJobKey(n));
            if (method != MethodLiteral::IDX_VQX)
                job.addFolder(root.layoutDir_(method) + shellJobKey(n));
            jobs.append(job);
        }
    }
    return jobs;
}

// The clock and processor time of one run of work, in seconds.
struct ShellTimes {
    double dSeconds = 0;
    double dCpuSeconds = 0;
};

double shellSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The main window's construction, timed: the tabler lists every method's stored jobs. listed:
// the listed jobs, or -1 when the tabler did not list the demo's methods. The tabler's end and
// the controllers' are not timed. The clock stops when the tabler stands; the processor time
// also counts what the listing left to pooled threads (freeing its folder reads), waited for.
ShellTimes tablerStartUpListing(int &listed)
{
    QuietMediator mediator;
    shellDisposeControlers();
    QThreadPool::globalInstance()->waitForDone();
    ShellTimes times;
    {
        const double cpuBefore = shellProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        kelp::shell::JobTabler tabler(mediator, {1});
        times.dSeconds = shellSecondsSince(start);
        QThreadPool::globalInstance()->waitForDone();
        times.dCpuSeconds = shellProcessCpuSeconds() - cpuBefore;
        listed = 0;
        int methods = 0;
        for (int method = MethodLiteral::IDX_COLOR; method <= MethodLiteral::IDX_VQX; ++method)
            if (const kelp::shell::AbJobTableModel *model = tabler.getListModel(method)) {
                ++methods;
                listed += model->getRowCount();
            }
        if (methods != c_shellMethods.size())
            listed = -1;
    }
    shellDisposeControlers();
    return times;
}

// The plain read and parse of the jobs' files, timed; read: the jobs whose every file read.
ShellTimes plainReadTimed(const QList<kelp::bench::PlainJobFiles> &jobs, int &read)
{
    const double cpuBefore = shellProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    read = kelp::bench::plainReadAndParse(jobs);
    return {shellSecondsSince(start), shellProcessCpuSeconds() - cpuBefore};
}

double shellMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The processor time's part of a listing's summary line: the pairs' ratios and each side's median.
std::string shellProcessorLine(const std::vector<double> &cpuRatio,
                               const std::vector<double> &listingCpuMs,
                               const std::vector<double> &plainCpuMs)
{
    const kelp::bench::Spread cpu = kelp::bench::spreadOf(cpuRatio);
    char line[160];
    std::snprintf(line, sizeof line,
                  "processor %.2f x the plain read's (min %.2f, max %.2f; %.0f ms against %.0f ms)",
                  cpu.dMedian, cpu.dMin, cpu.dMax, shellMedian(listingCpuMs),
                  shellMedian(plainCpuMs));
    return line;
}

// The start-up listing against the baseline, the plain read and parse of the same files (nothing
// of Kelp's loaders, jobs spread over the cores as the listing spreads them), in pairs, in the
// same state:
// each iteration runs both, in turns which goes first, so a machine whose load drifts weighs on
// both alike. The time shown is the listing's; x_plain and cpu_x_plain are the medians of the
// pairs' ratios by the clock and by the processor time of the process (every thread of the
// listing; the busy cores are other processes), plain_ms and the cpu_ms counters the medians of
// each side.
void listingAgainstPlainRead(benchmark::State &state, bool loaded)
{
    const QList<kelp::bench::PlainJobFiles> jobs = plainJobFiles(shellJobRoot());
    std::optional<BusyCores> load;
    if (loaded)
        load.emplace();
    kelp::bench::LoadSpan loadSpan;
    std::vector<double> listingMs, plainMs, listingCpuMs, plainCpuMs, ratio, cpuRatio;
    int listed = 0;
    int read = 0;
    bool listingFirst = false;
    for (auto _ : state) {
        loadSpan.take();
        ShellTimes plain;
        ShellTimes listing;
        const auto readPlain = [&] { plain = plainReadTimed(jobs, read); };
        const auto list = [&] { listing = tablerStartUpListing(listed); };
        kelp::bench::runInTurns(listingFirst, list, readPlain);
        state.SetIterationTime(listing.dSeconds);
        listingMs.push_back(listing.dSeconds * 1000);
        plainMs.push_back(plain.dSeconds * 1000);
        listingCpuMs.push_back(listing.dCpuSeconds * 1000);
        plainCpuMs.push_back(plain.dCpuSeconds * 1000);
        ratio.push_back(listing.dSeconds / plain.dSeconds);
        cpuRatio.push_back(listing.dCpuSeconds / plain.dCpuSeconds);
    }
    if (read != shellAllJobs())
        state.SkipWithError("not every stored job was read");
    else if (listed != shellAllJobs())
        state.SkipWithError(("not every stored job was listed: " + std::to_string(listed)).c_str());
    state.SetLabel(shellLabel(loaded ? "every core busy with other processes" : "quiet")
                   + "; thumbnails read, decoded by neither side (rows decode theirs when drawn)");
    state.counters["listing_ms"] = shellMedian(listingMs);
    state.counters["plain_ms"] = shellMedian(plainMs);
    state.counters["cpu_ms"] = shellMedian(listingCpuMs);
    state.counters["plain_cpu_ms"] = shellMedian(plainCpuMs);
    state.counters["x_plain"] = shellMedian(ratio);
    state.counters["cpu_x_plain"] = shellMedian(cpuRatio);
    state.counters["jobs/s"] = benchmark::Counter(double(listed) * 1000 / shellMedian(listingMs));
    loadSpan.take();
    const std::string more = shellProcessorLine(cpuRatio, listingCpuMs, plainCpuMs);
    kelp::bench::summarize(state,
                           std::string("listing in a running process, ") +
                               (loaded ? "its own busy processes on every core, " : "") +
                               std::to_string(shellJobs()) + " jobs a method",
                           "the plain read in the same process", ratio, loadSpan, more);
}

void BM_ListingAgainstPlainRead(benchmark::State &state)
{
    listingAgainstPlainRead(state, false);
}
BENCHMARK(BM_ListingAgainstPlainRead)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(40);

// The same while every core is kept busy.
void BM_ListingAgainstPlainReadLoaded(benchmark::State &state)
{
    listingAgainstPlainRead(state, true);
}
BENCHMARK(BM_ListingAgainstPlainReadLoaded)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(40);

// The one listing start-up makes, as the first of a fresh process: a child process of this
// binary (shellFreshChild) comes up as start-up has it before the job tabler (the program's
// wiring, the installation's registry and environment, the demo's printer) and times the
// tabler's listing (clock, and processor time of every thread of the process with what the
// listing left to pooled threads). The baseline is another fresh child of this binary finding
// the job folders of the same method folders, then reading and parsing their files plainly
// (BenchPlainRead.h), timed from its first folder read to its last parse. Neither side's process
// start, library loading or wiring is timed; each pays its own first use of the file system,
// heap, thread pool and picture readers in what is timed. Each iteration runs one child of each
// kind, in turns which goes first. Each child then does its work once more, warm, in the same
// process (listing_warm_ms, plain_warm_ms: what the first time costs beyond it). range(0): the
// stored jobs a method (the rest are moved aside for the run).
struct ShellChildTimes {
    double dMs = -1;
    double dCpuMs = -1;
    int nJobs = -1;
    double dWarmMs = -1; // the same work again in the same process
};

ShellChildTimes shellRunChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList{QStringLiteral("--fresh-child")} + arguments);
    ShellChildTimes times;
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return times;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() == 4) {
        times.dMs = fields[0].toDouble();
        times.dCpuMs = fields[1].toDouble();
        times.nJobs = fields[2].toInt();
        times.dWarmMs = fields[3].toDouble();
    }
    return times;
}

void BM_FreshProcessListingAgainstPlainRead(benchmark::State &state)
{
    const int jobs = int(state.range(0));
    ShellJobRoot &root = shellJobRoot();
    if (jobs > shellJobs() || !root.setAside(jobs, true)) {
        root.setAside(jobs, false);
        state.SkipWithError("the stored jobs could not be set aside");
        return;
    }
    QStringList plainArguments{QStringLiteral("plain")};
    for (const int method : c_shellMethods)
        plainArguments << root.orgDir_(method)
                       << (method == MethodLiteral::IDX_VQX ? QString() : root.layoutDir_(method));
    const QStringList listingArguments{QStringLiteral("listing"), root.path()};
    std::vector<double> listingMs, plainMs, listingCpuMs, plainCpuMs, ratio, cpuRatio,
        listingWarmMs, plainWarmMs;
    bool listingFirst = true;
    QString fault;
    kelp::bench::LoadSpan load;
    for (auto _ : state) {
        load.take();
        ShellChildTimes listing, plain;
        kelp::bench::runInTurns(
            listingFirst, [&] { listing = shellRunChild(listingArguments); },
            [&] { plain = shellRunChild(plainArguments); });
        const int all = jobs * int(c_shellMethods.size());
        if (fault.isEmpty() && (listing.nJobs != all || plain.nJobs != all))
            fault = QStringLiteral("listed %1, read %2 of %3 jobs")
                        .arg(listing.nJobs)
                        .arg(plain.nJobs)
                        .arg(all);
        state.SetIterationTime(std::max(listing.dMs, 0.0) / 1000);
        listingMs.push_back(listing.dMs);
        plainMs.push_back(plain.dMs);
        listingCpuMs.push_back(listing.dCpuMs);
        plainCpuMs.push_back(plain.dCpuMs);
        listingWarmMs.push_back(listing.dWarmMs);
        plainWarmMs.push_back(plain.dWarmMs);
        ratio.push_back(listing.dMs / plain.dMs);
        cpuRatio.push_back(listing.dCpuMs / plain.dCpuMs);
    }
    root.setAside(jobs, false);
    if (!fault.isEmpty())
        state.SkipWithError(fault.toStdString().c_str());
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) +
                   ", demo model, one listing in a fresh "
                   "process against one plain find, read and parse in a fresh process, " +
                   std::to_string(c_shellMethods.size()) + " methods x " + std::to_string(jobs) +
                   " jobs; process start and wiring not timed; thumbnails read, decoded by "
                   "neither side");
    state.counters["listing_ms"] = shellMedian(listingMs);
    state.counters["plain_ms"] = shellMedian(plainMs);
    state.counters["cpu_ms"] = shellMedian(listingCpuMs);
    state.counters["plain_cpu_ms"] = shellMedian(plainCpuMs);
    state.counters["x_plain"] = shellMedian(ratio);
    state.counters["x_plain_min"] = *std::min_element(ratio.begin(), ratio.end());
    state.counters["x_plain_max"] = *std::max_element(ratio.begin(), ratio.end());
    state.counters["cpu_x_plain"] = shellMedian(cpuRatio);
    state.counters["listing_warm_ms"] = shellMedian(listingWarmMs);
    state.counters["plain_warm_ms"] = shellMedian(plainWarmMs);
    load.take();
    const std::string more = shellProcessorLine(cpuRatio, listingCpuMs, plainCpuMs);
    kelp::bench::summarize(state,
                           "first listing in a fresh process, " + std::to_string(jobs)
                               + " jobs a method",
                           "the plain read", ratio, load, more);
}
BENCHMARK(BM_FreshProcessListingAgainstPlainRead)
    ->Arg(AbDirControler::MAX_JOB_COUNT)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// The child of BM_FreshProcessListingAgainstPlainRead: "listing <installation>" or
// "plain (<method folder> <layout folder or empty>)...". Does its work twice, the second time
// warm, and writes "<ms> <cpu ms> <jobs> <warm ms>" of the first time (and the second's clock).
int shellFreshChild(const QStringList &arguments)
{
    const auto plain = [&arguments](int &jobs) {
        const double cpuBefore = shellProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        QList<kelp::bench::PlainJobFiles> found;
        for (qsizetype at = 1; at + 1 < arguments.size(); at += 2) {
            const QString layouts = arguments[at + 1];
            for (const QString &name :
                 QDir(arguments[at]).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                kelp::bench::PlainJobFiles job;
                job.addFolder(arguments[at] + name);
                if (!layouts.isEmpty())
                    job.addFolder(layouts + name);
                found.append(job);
            }
        }
        jobs = kelp::bench::plainReadAndParse(found);
        return ShellTimes{shellSecondsSince(start), shellProcessCpuSeconds() - cpuBefore};
    };
    ShellTimes first, warm;
    int jobs = -1, warmJobs = -1;
    if (arguments.value(0) == QLatin1String("listing") && arguments.size() == 2) {
        ShellEnvironment environment(arguments[1]);
        // What start-up has done by the time the main window lists the jobs: the prologue has
        // set up the localisation tables and shown its messages, and the window's title and
        // menus have their texts.
        kelp::shell::Prologue::localizerInit();
        benchmark::DoNotOptimize(
            kelp::foundation::MsgLocalizer::getString(QStringLiteral("IJ0_ENV000_NO_FLDR")));
        benchmark::DoNotOptimize(
            kelp::foundation::LiteralLocalizer::getString(QStringLiteral("c402")));
        first = tablerStartUpListing(jobs);
        warm = tablerStartUpListing(warmJobs);
    } else if (arguments.value(0) == QLatin1String("plain") && arguments.size() % 2 == 1) {
        first = plain(jobs);
        warm = plain(warmJobs);
    } else {
        return 2;
    }
    std::printf("%.3f %.3f %d %.3f\n", first.dSeconds * 1000, first.dCpuSeconds * 1000,
                warmJobs == jobs ? jobs : -1, warm.dSeconds * 1000);
    return 0;
}

// The program's first start, from its exec to its main window shown, against a bare Qt program
// that shows one main window (BenchBareWindow.cpp), both started as processes of their own on the
// off-screen platform with the same probe loaded (BenchShownProbe.cpp), which reports the moment
// the main window has been shown and drawn and ends the process there. The program starts as
// `make run` starts it, on a demo installation made once by the demo set-up program with stores of
// its own; its checks, services, printers and job listing all run. Each pair starts both, in
// turns which goes first; the ratio is the pair's own.
class ShellDemoInstallation {
public:
    ShellDemoInstallation()
    {
        const QString demo = i_oDir.path() + QStringLiteral("/demo");
        const QString source = QString::fromUtf8(KELP_BENCH_SOURCE_DIR) + QStringLiteral("/install");
        if (!_copyTree(source, demo) ||
            !_copyTree(source + QStringLiteral("/Sound"), demo + QStringLiteral("/Windows/Media")))
            return;
        const auto store = [this](const char *name) {
            return i_oDir.path() + QStringLiteral("/stores/") + QString::fromLatin1(name);
        };
        QDir().mkpath(i_oDir.path() + QStringLiteral("/stores"));
        i_oEnv = QProcessEnvironment::systemEnvironment();
        i_oEnv.insert(QStringLiteral("KELP_REGISTRY"), store("registry.json"));
        i_oEnv.insert(QStringLiteral("KELP_SERVICES"), store("services.json"));
        i_oEnv.insert(QStringLiteral("KELP_DRIVERS"), store("drivers.json"));
        i_oEnv.insert(QStringLiteral("KELP_SHARES"), store("shares.json"));
        i_oEnv.insert(QStringLiteral("KELP_PRINTER_SIM"), store("PrinterSim"));
        i_oEnv.insert(QStringLiteral("KELP_INSTALL_DIR"), demo);
        i_oEnv.insert(QStringLiteral("KELP_NATIVE_DIR"), QString::fromUtf8(KELP_NATIVE_BUILD_DIR));
        QProcessEnvironment setupEnv = i_oEnv;
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            setupEnv.remove(QString::fromLatin1(name));
        QProcess setup;
        setup.setProcessEnvironment(setupEnv);
        setup.setProcessChannelMode(QProcess::MergedChannels);
        setup.start(QString::fromUtf8(KELP_BENCH_DEMO_SETUP), {demo});
        if (!setup.waitForFinished(600000) || setup.exitStatus() != QProcess::NormalExit ||
            setup.exitCode() != 0) {
            i_sFault = QStringLiteral("the demo set-up failed: ") +
                       QString::fromLocal8Bit(setup.readAll());
            return;
        }
        i_oEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        i_oEnv.insert(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(KELP_BENCH_SHOWN_PROBE));
        i_bMade = true;
    }

    QString fault() const
    {
        return i_bMade ? QString()
                       : i_sFault.isEmpty() ? QStringLiteral("the demo installation was not made")
                                            : i_sFault;
    }

    // Starts the program and waits until the probe reports its main window shown; the
    // milliseconds from the start, or -1 when it ended without showing it.
    double msToWindowShown(const QString &program) const
    {
        QProcess child;
        child.setProcessEnvironment(i_oEnv);
        child.setStandardErrorFile(QProcess::nullDevice());
        timespec start{};
        clock_gettime(CLOCK_MONOTONIC, &start);
        child.start(program, {});
        if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            child.kill();
            child.waitForFinished();
            return -1;
        }
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("window-shown "))
                return (line.mid(13).toDouble() -
                        (double(start.tv_sec) * 1e9 + double(start.tv_nsec))) / 1e6;
        return -1;
    }

private:
    static bool _copyTree(const QString &from, const QString &to)
    {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
            if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
                return false;
            QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        }
        return true;
    }

    QTemporaryDir i_oDir;
    QProcessEnvironment i_oEnv;
    QString i_sFault;
    bool i_bMade = false;
};

void BM_FirstStartAgainstBareWindow(benchmark::State &state)
{
    const ShellDemoInstallation demo;
    if (!demo.fault().isEmpty()) {
        state.SkipWithError(demo.fault().toStdString().c_str());
        return;
    }
    const QString program = QString::fromUtf8(KELP_BENCH_PROGRAM);
    const QString bare = QString::fromUtf8(KELP_BENCH_BARE_WINDOW);
    // The first start of all makes the installation's folders and stores; every start measured
    // finds them as an operator's start does.
    demo.msToWindowShown(program);
    std::vector<double> programMs, bareMs, ratio;
    bool programFirst = true;
    kelp::bench::LoadSpan load;
    for (auto _ : state) {
        load.take();
        double started = 0;
        double floor = 0;
        kelp::bench::runInTurns(
            programFirst, [&] { started = demo.msToWindowShown(program); },
            [&] { floor = demo.msToWindowShown(bare); });
        if (started < 0 || floor < 0) {
            state.SkipWithError("a program ended without showing its main window");
            return;
        }
        state.SetIterationTime(started / 1000);
        programMs.push_back(started);
        bareMs.push_back(floor);
        ratio.push_back(started / floor);
    }
    load.take();
    state.SetLabel("demo installation, off-screen platform, exec to the main window shown and "
                   "drawn, against a bare Qt main window program");
    state.counters["start_ms"] = shellMedian(programMs);
    state.counters["bare_ms"] = shellMedian(bareMs);
    state.counters["x_bare"] = shellMedian(ratio);
    char more[96];
    std::snprintf(more, sizeof more, "%.0f ms against %.0f ms", shellMedian(programMs),
                  shellMedian(bareMs));
    kelp::bench::summarize(state, "first start, exec to the main window shown",
                           "a bare Qt main window program", ratio, load, more);
}
BENCHMARK(BM_FirstStartAgainstBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(60);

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
// (the rows, their thumbnails' file bytes included; no row is drawn, so none is decoded).
void BM_TenListingsInOneProcess(benchmark::State &state)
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
            QThreadPool::globalInstance()->waitForDone();
            cpuSeconds.push_back(shellProcessCpuSeconds() - cpuBefore);
            listed = 0;
            for (const int method : c_shellMethods)
                if (const kelp::shell::AbJobTableModel *model = tabler.getListModel(method))
                    listed += model->getRowCount();
            shellDisposeControlers();
            if (n == 0 && listed > 0)
                perJob = (shellHeapInUse() - heapBefore) / listed;
        }
    }
    if (listed != shellAllJobs())
        state.SkipWithError(("not every stored job was listed: " + std::to_string(listed)).c_str());
    state.SetLabel(shellLabel("quiet"));
    state.counters["first_ms"] = seconds.front() * 1000;
    state.counters["tenth_ms"] = seconds.back() * 1000;
    state.counters["tenth/first"] = seconds.back() / seconds.front();
    // The processor time of all threads, which a busy machine disturbs less than the clock.
    state.counters["cpu_tenth/first"] = cpuSeconds.back() / cpuSeconds.front();
    state.counters["heap_per_job_KB"] = perJob / 1024;
    shellDisposeControlers();
}
BENCHMARK(BM_TenListingsInOneProcess)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(1);

// 800 rows into a job list, then sorted by name and by date.
void BM_FillAndSortJobList800(benchmark::State &state)
{
    QList<kelp::shell::JobInfo> rows;
    QImage thumb(40, 30, QImage::Format_RGB32);
    constexpr int c_rows = 800;
    for (int n = 0; n < c_rows; ++n) {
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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--fresh-child")
        return shellFreshChild(QCoreApplication::arguments().mid(2));
    return kelp::bench::runBenchmarks(argc, argv);
}
