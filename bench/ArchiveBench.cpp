// Job backup and restore as the program runs them, on a demo-like installation (the program's
// start-up wiring, printer 1, a saved condition): ten colour jobs made through the job store from
// a one-page PostScript file, each holding 50 MB of RIP data (five 10 MB raster-like CMYK pages:
// blank paper, gradients with noisy low bits). The backup row runs the backup command's work
// (every job with its layout, RIP data kept, then the installation's Env and Log folders into a
// ".luaj2" archive built in Tmp and moved into place) next to `tar | pigz -6` of the same Jobs
// folder; the restore row runs the restore command's work on that archive (examined, extracted
// below Tmp, imported as jobs of printer 1, the extraction removed) into an emptied store, next
// to `unzip` of the same archive. Both leave out only the command's file dialog and its worker
// thread: the operator's choice, not work. Each iteration runs both sides back to back, the
// baseline first in every other one, six pairs a row (three of each order); "x_<baseline>" is
// the median over the pairs of the baseline's time over the command's (1: as fast; below 1:
// slower). A missing program leaves its ratio out and
// says so in the label.
#include "BenchJobInstallation.h"

#include "jobstore/BackupProcessor.h"
#include "jobstore/ClDirControler.h"
#include "jobstore/IfConditionControlers.h"
#include "jobstore/RestoreProcessor.h"

#include "settings/XmlEnv.h"

#include "foundation/MethodLiteral.h"
#include "foundation/STRING.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include "BenchRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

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

// unzip warns (exit code 1) about the backslashes of the archive's member names and extracts
// them all.
bool unzipArchive()
{
    const QString target = archiveData().oInstall.path() + QStringLiteral("/Unzipped");
    QDir(target).removeRecursively();
    const bool ok = runPrograms(QStringLiteral("unzip"),
                                {QStringLiteral("-q"), QStringLiteral("-o"), archiveData().sArchive,
                                 QStringLiteral("-d"), target},
                                archiveData().oInstall.path(), 1);
    QDir(target).removeRecursively();
    return ok;
}

double secondsOf(const std::function<bool()> &run, bool &ok)
{
    const auto start = std::chrono::steady_clock::now();
    ok = run() && ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One row: the command timed, the baseline beside it (untimed, order alternating), the ratio
// counters and the label. prepare runs untimed before each of both.
void runAgainst(benchmark::State &state, const std::function<bool()> &command,
                const std::function<void()> &prepare, const char *baseline,
                const std::function<bool()> &runBaseline, const QStringList &programs)
{
    bool haveBaseline = true;
    for (const QString &program : programs)
        haveBaseline = haveBaseline && !QStandardPaths::findExecutable(program).isEmpty();
    std::vector<double> ratios;
    bool ok = true;
    bool baselineOk = true;
    bool baselineFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        double base = 0.0;
        if (haveBaseline && baselineFirst)
            base = secondsOf(runBaseline, baselineOk);
        prepare();
        state.ResumeTiming();
        const double own = secondsOf(command, ok);
        state.PauseTiming();
        if (haveBaseline && !baselineFirst)
            base = secondsOf(runBaseline, baselineOk);
        baselineFirst = !baselineFirst;
        if (haveBaseline && own > 0)
            ratios.push_back(base / own);
        state.ResumeTiming();
    }
    if (!ok) {
        state.SkipWithError("the command failed");
        return;
    }
    if (!baselineOk)
        state.SkipWithError((std::string(baseline) + " failed").c_str());
    std::sort(ratios.begin(), ratios.end());
    const std::string name = std::string("x_") + baseline;
    if (!ratios.empty()) {
        const std::size_t middle = ratios.size() / 2;
        state.counters[name] =
            ratios.size() % 2 ? ratios[middle] : (ratios[middle - 1] + ratios[middle]) / 2;
        state.counters[name + "_min"] = ratios.front();
        state.counters[name + "_max"] = ratios.back();
    }
    const ArchiveData &data = archiveData();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.iRipBytes);
    state.counters["rip_MB"] = double(data.iRipBytes) / 1e6;
    state.counters["ratio"] = double(QFileInfo(data.sArchive).size()) / double(data.iRipBytes);
    std::string label = std::string(kelp::bench::WIRED_LABEL) + "; no file dialog";
    if (!haveBaseline)
        label += "; " + programs.join(QStringLiteral(", ")).toStdString() + " missing: no baseline";
    state.SetLabel(label);
}

void BM_BackupCommandAgainstTarPigz6(benchmark::State &state)
{
    runAgainst(state, backupAll, [] {}, "tar_pigz6", tarPigz,
               {QStringLiteral("tar"), QStringLiteral("pigz")});
}

void BM_RestoreCommandAgainstUnzip(benchmark::State &state)
{
    if (!QFileInfo::exists(archiveData().sArchive) && !backupAll()) {
        state.SkipWithError("the backup failed");
        return;
    }
    int restored = c_archiveJobs;
    runAgainst(state,
               [&restored] {
                   kelp::jobstore::RestoreProcessor &restore =
                       kelp::jobstore::RestoreProcessor::getInstance();
                   const bool ok = restore.restoreJob({archiveData().sArchive}, true);
                   restored = std::min(restored, restore.getRestoredCount());
                   return ok;
               },
               removeAllJobs, "unzip", unzipArchive, {QStringLiteral("unzip")});
    if (restored != c_archiveJobs)
        state.SkipWithError("not every job was restored");
}

BENCHMARK(BM_BackupCommandAgainstTarPigz6)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(6);
BENCHMARK(BM_RestoreCommandAgainstUnzip)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(6);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv, [] { archiveData(); });
}
