// Job backup and restore as the program runs them, on a demo-like installation (the program's
// start-up wiring, printer 1, a saved condition): ten colour jobs made through the job store from
// a one-page PostScript file, each holding 50 MB of RIP data (five 10 MB raster-like CMYK pages:
// blank paper, gradients with noisy low bits). The backup row runs the backup command's work
// (every job with its layout, RIP data kept, then the installation's Env and Log folders into a
// ".luaj2" archive built in Tmp and moved into place) next to `tar | pigz -6` of the same Jobs
// folder; the restore row runs the restore command's work on that archive (examined, extracted
// below Tmp, imported as jobs of printer 1, the extraction removed) into an emptied store, next
// to `unzip` of the same archive. Both leave out only the command's file dialog and its worker
// thread: the operator's choice, not work. A second restore row has for its floor the archive's
// members inflated and written on four threads by zlib's zip reader, as the restore inflates
// them. Each iteration runs both sides back to back, the baseline first in every other one, 20
// pairs a row (ten of each order); "x_<baseline>" is the median over the pairs of the command's
// time over the baseline's (1: as fast; above 1: slower), with its minimum and maximum, as the
// summary lines give it. The restore makes every restored file durable before it lists the job,
// so its floors are synced the same way: "x_unzip_synced" and "x_inflate4_synced" add to the
// baseline's time the same for its output (every file's data and every folder synced, all
// write-backs started before the first wait), so both sides pay the disk alike; those are the
// restore's floors, its first summary lines. The unsynced ratios ("x_unzip", "x_inflate4") are
// kept to show what the syncs cost. "cpu_s" and "cpu_s_<baseline>" are the median processor
// time (user and system) of one run of each side: the command's process, and the baseline's
// child processes (plus this process's syncing). The baseline's output is removed untimed. A missing program
// leaves its ratio out and says so in the label.
#include "BenchJobInstallation.h"

#include "jobstore/BackupProcessor.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/IfConditionControlers.h"
#include "jobstore/RestoreProcessor.h"

#include "settings/XmlEnv.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include "BenchRun.h"
#include "BenchSummary.h"

#include <minizip/unzip.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using kelp::foundation::MethodLiteral;

constexpr int c_archiveJobs = 10;
constexpr int c_archivePages = 5;
constexpr qint64 c_pageBytes = 10 * 1000 * 1000;

// The installation, its ten jobs and the archive the backup writes.
struct ArchiveData {
    kelp::bench::BenchJobInstallation oInstall;
    QString sArchive;
    qint64 iRipBytes = 0;

    ArchiveData()
    {
        sArchive = oInstall.path() + QStringLiteral("/Backup/kelp.luaj2");
        QDir().mkpath(QFileInfo(sArchive).path());
        const QString input = oInstall.path() + QStringLiteral("/In/Page.ps");
        QDir().mkpath(QFileInfo(input).path());
        writeFile(input, "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n"
                         "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n");
        kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
        const auto condition = kelp::jobstore::IfConditionControlers::getInstance().getProperty(
            kelp::bench::BenchJobInstallation::PRINTER, MethodLiteral::IDX_COLOR,
            QStringLiteral("Bench"));
        std::uint32_t seed = 20261214;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 24;
        };
        constexpr int c_rowBytes = 4 * 2048; // 2048 CMYK pixels
        for (int job = 0; job < c_archiveJobs; ++job) {
            kelp::foundation::STRING key;
            kelp::bench::mustSave(cl.createJob(kelp::bench::BenchJobInstallation::PRINTER, input,
                                               key, condition.get(), true));
            const QString folder =
                kelp::settings::XmlEnv::getInstance()->getOrgDir_(MethodLiteral::IDX_COLOR) +
                key.getString();
            for (int page = 1; page <= c_archivePages; ++page) {
                QByteArray raster(c_pageBytes, '\0');
                char *bytes = raster.data();
                for (qint64 i = 0; i < c_pageBytes; ++i) {
                    const qint64 row = i / c_rowBytes;
                    // A third of each band is blank paper; the rest a gradient with noisy low
                    // bits.
                    if ((row / 64 + page + job) % 3 == 0)
                        continue;
                    bytes[i] = char((((i % c_rowBytes) / 32 + row / 8) & 0xF8) | (next() & 0x07));
                }
                writeFile(folder +
                              QStringLiteral("/page%1.cmyk").arg(page, 3, 10, QLatin1Char('0')),
                          raster);
                iRipBytes += raster.size();
            }
        }
        kelp::jobstore::BackupProcessor::getInstance().setQuestion(
            [](const QString &) { return false; });
        kelp::jobstore::RestoreProcessor::getInstance().setQuestion(
            [](const QString &) { return false; });
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        kelp::bench::mustSave(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    static QString jobRoot()
    {
        return QDir::cleanPath(kelp::settings::XmlEnv::getInstance()->getJobRootDirectory());
    }
};

ArchiveData &archiveData()
{
    static ArchiveData c_oData;
    return c_oData;
}

// The backup command's work on every job of the colour list.
bool backupAll()
{
    ArchiveData &data = archiveData();
    QFile::remove(data.sArchive);
    // Built in the installation's Tmp folder first, as the command does.
    const QString temp =
        kelp::settings::XmlEnv::getInstance()->queryTmpDir_() + QFileInfo(data.sArchive).fileName();
    return kelp::jobstore::BackupProcessor::getInstance().backupJob(
        MethodLiteral::IDX_COLOR, kelp::jobstore::ClDirControler::getInstance().getJobKeySet(),
        data.sArchive, temp, true, false);
}

void removeAllJobs()
{
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    for (const QString &key : cl.getJobKeySet())
        cl.removeJob(key);
}

// Runs the program; false when it is missing or failed (an exit code above maxExit). A second
// program, when given, reads the first one's output and writes into outputFile.
bool runPrograms(const QString &program, const QStringList &arguments, const QString &workDir,
                 int maxExit = 0, const QString &second = QString(),
                 const QStringList &secondArguments = {}, const QString &outputFile = QString())
{
    const QString exe = QStandardPaths::findExecutable(program);
    const QString exe2 = second.isEmpty() ? QString() : QStandardPaths::findExecutable(second);
    if (exe.isEmpty() || (!second.isEmpty() && exe2.isEmpty()))
        return false;
    QProcess first;
    QProcess next;
    first.setWorkingDirectory(workDir);
    if (second.isEmpty()) {
        first.setStandardOutputFile(QProcess::nullDevice());
    } else {
        first.setStandardOutputProcess(&next);
        next.setStandardOutputFile(outputFile);
        next.start(exe2, secondArguments);
    }
    first.start(exe, arguments);
    auto done = [maxExit](QProcess &process) {
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() <= maxExit;
    };
    const bool firstDone = done(first);
    return firstDone && (second.isEmpty() || done(next));
}

bool tarPigz()
{
    const QString out = archiveData().oInstall.path() + QStringLiteral("/Backup/jobs.tar.gz");
    const QFileInfo jobs(ArchiveData::jobRoot());
    return runPrograms(QStringLiteral("tar"),
                       {QStringLiteral("-cf"), QStringLiteral("-"), jobs.fileName()}, jobs.path(),
                       0, QStringLiteral("pigz"), {QStringLiteral("-6")}, out);
}

QString unzipTarget()
{
    return archiveData().oInstall.path() + QStringLiteral("/Unzipped");
}

void removeUnzipped()
{
    QDir(unzipTarget()).removeRecursively();
}

// unzip warns (exit code 1) about the backslashes of the archive's member names and extracts
// them all.
bool unzipArchive()
{
    return runPrograms(QStringLiteral("unzip"),
                       {QStringLiteral("-q"), QStringLiteral("-o"), archiveData().sArchive,
                        QStringLiteral("-d"), unzipTarget()},
                       archiveData().oInstall.path(), 1);
}

// The archive's members inflated and written on four threads, as the restore inflates them:
// zlib's zip reader on each thread, every fourth member each, into unzip's target (member
// names with backslashes taken as folders, as the restore takes them).
bool inflateOnFourThreads()
{
    constexpr int threads = 4;
    const QByteArray archive = QFile::encodeName(archiveData().sArchive);
    const QString target = unzipTarget();
    std::atomic<bool> ok{true};
    const auto inflate = [&](int which) {
        unzFile zip = unzOpen64(archive.constData());
        if (!zip) {
            ok = false;
            return;
        }
        std::vector<char> buffer(size_t(1) << 20);
        int index = 0;
        for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip), ++index) {
            if (index % threads != which)
                continue;
            unz_file_info64 info{};
            char name[1024];
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0)
                != UNZ_OK) {
                ok = false;
                break;
            }
            QString member = QString::fromUtf8(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
            if (member.split(QLatin1Char('/')).contains(QStringLiteral("..")))
                continue;
            const QString path = target + QLatin1Char('/') + member;
            if (member.endsWith(QLatin1Char('/'))) {
                QDir().mkpath(path);
                continue;
            }
            QDir().mkpath(QFileInfo(path).path());
            const int fd = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || unzOpenCurrentFile(zip) != UNZ_OK) {
                ok = false;
                if (fd >= 0)
                    ::close(fd);
                break;
            }
            for (;;) {
                const int got = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
                if (got < 0)
                    ok = false;
                if (got <= 0)
                    break;
                if (::write(fd, buffer.data(), size_t(got)) != got) {
                    ok = false;
                    break;
                }
            }
            ok = unzCloseCurrentFile(zip) == UNZ_OK && ok;
            ::close(fd);
        }
        unzClose(zip);
    };
    std::vector<std::thread> running;
    for (int which = 1; which < threads; ++which)
        running.emplace_back(inflate, which);
    inflate(0);
    for (std::thread &thread : running)
        thread.join();
    return ok;
}

// What the restore does beyond unzip to keep a restored job through a crash: every file's data
// and every folder made durable, the cheap way (all write-backs started, then the waits).
bool syncUnzipped()
{
    std::vector<int> files;
    std::vector<int> folders;
    bool ok = true;
    const auto open = [&ok](const QString &path, std::vector<int> &into) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ok = ok && fd >= 0;
        if (fd >= 0)
            into.push_back(fd);
    };
    open(unzipTarget(), folders);
    QDirIterator it(unzipTarget(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        open(info.filePath(), info.isDir() ? folders : files);
    }
    for (const int fd : files)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    for (const int fd : files) {
        ok = ::fdatasync(fd) == 0 && ok;
        ::close(fd);
    }
    for (const int fd : folders) {
        ok = ::fsync(fd) == 0 && ok;
        ::close(fd);
    }
    return ok;
}

// Processor time (user and system) of this process and of its waited-for children so far.
double processorSeconds()
{
    double seconds = 0.0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        ::getrusage(who, &usage);
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

struct Spent {
    double dWall = 0.0;
    double dProcessor = 0.0;
};

Spent spentOn(const std::function<bool()> &run, bool &ok)
{
    const double processor = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            processorSeconds() - processor};
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The floor a command is measured against: a program (timed), optionally a step after it that
// the command does as well and the program does not (timed apart, giving a second ratio), and a
// clean-up (untimed).
struct Baseline {
    const char *pName;
    std::function<bool()> oRun;
    QStringList sProgram_l;
    const char *pFinishName = nullptr;
    std::function<bool()> oFinish;
    std::function<void()> oCleanUp;
};

// One row: the command timed, the baseline beside it (untimed by the framework, order
// alternating), the ratio counters (min, median, max over the pairs), both sides' processor time
// (user and system, median a run) and the label. prepare runs untimed before each of both.
void runAgainst(benchmark::State &state, const std::string &path,
                const std::function<bool()> &command, const std::function<void()> &prepare,
                const Baseline &baseline)
{
    bool haveBaseline = true;
    for (const QString &program : baseline.sProgram_l)
        haveBaseline = haveBaseline && !QStandardPaths::findExecutable(program).isEmpty();
    std::vector<double> ratios;
    std::vector<double> finishedRatios;
    std::vector<double> ownProcessor;
    std::vector<double> baseProcessor;
    std::vector<double> finishProcessor;
    bool ok = true;
    bool baselineOk = true;
    bool baselineFirst = true;
    kelp::bench::LoadSpan load;
    const auto runBaseline = [&] {
        if (baseline.oCleanUp)
            baseline.oCleanUp();
        const Spent base = spentOn(baseline.oRun, baselineOk);
        Spent finish;
        if (baseline.oFinish)
            finish = spentOn(baseline.oFinish, baselineOk);
        if (baseline.oCleanUp)
            baseline.oCleanUp();
        return std::pair{base, finish};
    };
    for (auto _ : state) {
        state.PauseTiming();
        load.take();
        std::pair<Spent, Spent> base;
        if (haveBaseline && baselineFirst)
            base = runBaseline();
        prepare();
        state.ResumeTiming();
        const Spent own = spentOn(command, ok);
        state.PauseTiming();
        if (haveBaseline && !baselineFirst)
            base = runBaseline();
        baselineFirst = !baselineFirst;
        ownProcessor.push_back(own.dProcessor);
        if (haveBaseline && base.first.dWall > 0) {
            ratios.push_back(own.dWall / base.first.dWall);
            baseProcessor.push_back(base.first.dProcessor);
            if (baseline.oFinish) {
                finishedRatios.push_back(own.dWall / (base.first.dWall + base.second.dWall));
                finishProcessor.push_back(base.first.dProcessor + base.second.dProcessor);
            }
        }
        state.ResumeTiming();
    }
    if (!ok) {
        state.SkipWithError("the command failed");
        return;
    }
    if (!baselineOk)
        state.SkipWithError((std::string(baseline.pName) + " failed").c_str());
    const auto count = [&state](const std::string &name, const std::vector<double> &values) {
        if (values.empty())
            return;
        state.counters[name] = medianOf(values);
        state.counters[name + "_min"] = *std::min_element(values.begin(), values.end());
        state.counters[name + "_max"] = *std::max_element(values.begin(), values.end());
    };
    count(std::string("x_") + baseline.pName, ratios);
    if (baseline.oFinish)
        count(std::string("x_") + baseline.pName + "_" + baseline.pFinishName, finishedRatios);
    state.counters["cpu_s"] = medianOf(ownProcessor);
    if (!baseProcessor.empty())
        state.counters[std::string("cpu_s_") + baseline.pName] = medianOf(baseProcessor);
    if (!finishProcessor.empty())
        state.counters[std::string("cpu_s_") + baseline.pName + "_" + baseline.pFinishName] =
            medianOf(finishProcessor);
    load.take();
    char processor[96];
    std::snprintf(processor, sizeof processor, "processor %.2f s against %.2f s",
                  medianOf(ownProcessor),
                  medianOf(baseline.oFinish ? finishProcessor : baseProcessor));
    // With a finishing step the floor is the baseline with it; the bare baseline's line follows,
    // named as what it leaves out.
    if (baseline.oFinish) {
        kelp::bench::summarize(state, path,
                               std::string(baseline.pName) + " " + baseline.pFinishName,
                               finishedRatios, load, processor);
        kelp::bench::summarize(state, path,
                               std::string(baseline.pName) + " not " + baseline.pFinishName,
                               ratios, load);
    } else {
        kelp::bench::summarize(state, path, baseline.pName, ratios, load, processor);
    }
    const ArchiveData &data = archiveData();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.iRipBytes);
    state.counters["rip_MB"] = double(data.iRipBytes) / 1e6;
    state.counters["ratio"] = double(QFileInfo(data.sArchive).size()) / double(data.iRipBytes);
    std::string label = std::string(kelp::bench::WIRED_LABEL) + "; no file dialog";
    if (!haveBaseline)
        label += "; " + baseline.sProgram_l.join(QStringLiteral(", ")).toStdString() +
                 " missing: no baseline";
    state.SetLabel(label);
}

void BM_BackupCommandAgainstTarPigz6(benchmark::State &state)
{
    runAgainst(state, "backup", backupAll, [] {},
               Baseline{"tar_pigz6", tarPigz, {QStringLiteral("tar"), QStringLiteral("pigz")}});
}

void restoreAgainst(benchmark::State &state, const Baseline &baseline)
{
    if (!QFileInfo::exists(archiveData().sArchive) && !backupAll()) {
        state.SkipWithError("the backup failed");
        return;
    }
    int restored = c_archiveJobs;
    runAgainst(state, "restore",
               [&restored] {
                   kelp::jobstore::RestoreProcessor &restore =
                       kelp::jobstore::RestoreProcessor::getInstance();
                   const bool ok = restore.restoreJob({archiveData().sArchive}, true);
                   restored = std::min(restored, restore.getRestoredCount());
                   return ok;
               },
               removeAllJobs, baseline);
    if (restored != c_archiveJobs)
        state.SkipWithError("not every job was restored");
}

void BM_RestoreCommandAgainstUnzip(benchmark::State &state)
{
    restoreAgainst(state, Baseline{"unzip", unzipArchive, {QStringLiteral("unzip")}, "synced",
                                   syncUnzipped, removeUnzipped});
}

// The same against the archive inflated on four threads (inflateOnFourThreads).
void BM_RestoreCommandAgainstInflateOnFourThreads(benchmark::State &state)
{
    restoreAgainst(state, Baseline{"inflate4", inflateOnFourThreads, {}, "synced", syncUnzipped,
                                   removeUnzipped});
}

BENCHMARK(BM_BackupCommandAgainstTarPigz6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(BM_RestoreCommandAgainstUnzip)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(BM_RestoreCommandAgainstInflateOnFourThreads)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv, [] { archiveData(); });
}
