// Zip archives of a 200 MB folder of mixed files (compressible settings-like text, random bytes
// and a few large files): ZipUtil's makeArchive and extractArchive next to the zip and unzip
// programs (zip -r -6, unzip) on the same folder in the same run. Each reports its throughput in
// bytes of folder content per second and, for the writers, the archive's size against the
// folder's ("ratio"). The external programs run as processes with argument lists; a missing
// program skips its rows.
#include "foundation/logging/AbExceptionHandler.h"
#include "foundation/files/IfExtractObserver.h"
#include "foundation/values/LONG.h"
#include "foundation/files/ZipUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include "BenchRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using kelp::foundation::ZipUtil;

// Counts the exceptions handed to it and answers each with false; the benchmarks judge success by
// what the ZipUtil calls return.
class CountingHandler final : public kelp::foundation::AbExceptionHandler {
public:
    bool handleException(std::exception_ptr) override
    {
        ++i_iFailures;
        return false;
    }
    int i_iFailures = 0;
};

// Keeps the latest percentage only. The start value -1 tells an extraction that never reported
// from one that reached 100.
class LastPercent final : public kelp::foundation::IfExtractObserver {
public:
    void notifyPercentChanged(int percent) override { i_iPercent = percent; }
    int i_iPercent = -1;
};

// The folder is made once per run and shared by every benchmark.
struct Dataset {
    // Removes the folder when the dataset is destroyed, and with it the archives and extracted
    // copies, whose paths all start at sRoot.
    QTemporaryDir oDir;
    QString sRoot;
    QString sData;
    qint64 iBytes = 0;

    Dataset()
    {
        // The content lies one level down in Data, so archives written to the root do not become
        // part of what is archived.
        sRoot = oDir.path();
        sData = sRoot + QStringLiteral("/Data");
        // The fixed seed gives the same number sequence in every run. All files draw from this one
        // generator, so adding or moving a write changes the bytes of those after it.
        QRandomGenerator random(20261214);
        // Settings- and log-like text: repetitive keys with varying numbers.
        auto text = [&random](qint64 size) {
            QByteArray out;
            // The last line may run past the size, by less than its at most 35 bytes; the 128
            // spare bytes spare a reallocation, and truncate then cuts to the exact size.
            out.reserve(size + 128);
            while (out.size() < size) {
                // One number fills all four fields: n = 1000 gives Printer0.Condition30=1000,mm,3,
                // since 1000 % 97 is 30 and 1000 >> 8 is 3.
                const quint32 n = random.generate();
                out += "Printer" + QByteArray::number(n % 4) + ".Condition" +
                       QByteArray::number(n % 97) + "=" + QByteArray::number(n % 100000) + ",mm," +
                       QByteArray::number((n >> 8) % 360) + "\r\n";
            }
            out.truncate(size);
            return out;
        };
        auto noise = [&random](qint64 size) {
            QByteArray out(size, '\0');
            // The count is in 4-byte words: 1 MiB takes 262144 of them. A size not divisible by
            // four would leave its last bytes zero.
            random.fillRange(reinterpret_cast<quint32 *>(out.data()), size / 4);
            return out;
        };
        auto write = [this](const QString &relative, const QByteArray &bytes) {
            const QString path = sData + QLatin1Char('/') + relative;
            // Opening a file does not create its folder, so the parent path is made first.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            iBytes += bytes.size();
        };
        // The parts add up to 207,257,600 bytes: 400 texts of 250 KiB, 50 in each of 8 folders,
        // then 40 noise files of 1 MiB and two files of 30 MiB.
        for (int i = 0; i < 400; ++i)
            write(QStringLiteral("Env/Printer%1/Cond%2.properties").arg(i % 8).arg(i),
                  text(250 * 1024));
        for (int i = 0; i < 40; ++i)
            write(QStringLiteral("Jobs/Job%1/page.bmf").arg(i), noise(1024 * 1024));
        write(QStringLiteral("Log/APPLICATION.log.0"), text(30 * 1024 * 1024));
        // Half text, half noise, so a single file holds a part that compresses well and one that
        // hardly does.
        QByteArray mixed = text(15 * 1024 * 1024) + noise(15 * 1024 * 1024);
        write(QStringLiteral("Jobs/Large/raster.vqx"), mixed);
    }
};

Dataset &dataset()
{
    static Dataset c_oData;
    return c_oData;
}

// Gives an empty string when the program is not on the search path; callers test for that and
// skip.
QString program(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Waits without a time limit and is true only for a normal exit with code 0; a program that cannot
// be started gives false. Its error output stays visible, its standard output is dropped.
bool run(const QString &exe, const QStringList &arguments, const QString &workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(exe, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// Call it after the loop, when the iteration count is final: 3 iterations count as 621,772,800
// bytes. An empty archive path leaves out the ratio, as the extracting benchmarks want; a ratio of
// 0.5 means an archive half the folder's size.
void report(benchmark::State &state, const QString &archive)
{
    const Dataset &data = dataset();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.iBytes);
    if (!archive.isEmpty())
        state.counters["ratio"] = double(QFileInfo(archive).size()) / double(data.iBytes);
    state.counters["MB"] = double(data.iBytes) / 1e6;
}

void BM_ZipUtilMakeArchive(benchmark::State &state)
{
    state.SetLabel("zip library alone, no installation (the commands: bench_archive)");
    const Dataset &data = dataset();
    const QString archive = data.sRoot + QStringLiteral("/kelp.zip");
    CountingHandler handler;
    for (auto _ : state) {
        kelp::foundation::LONG count;
        if (!ZipUtil::makeArchive(archive, data.sData, data.sRoot, count, handler)) {
            state.SkipWithError("makeArchive failed");
            return;
        }
    }
    report(state, archive);
}

void BM_ZipProgram(benchmark::State &state)
{
    state.SetLabel("zip program");
    const Dataset &data = dataset();
    const QString zip = program("zip");
    if (zip.isEmpty()) {
        state.SkipWithError("zip not installed");
        return;
    }
    const QString archive = data.sRoot + QStringLiteral("/program.zip");
    for (auto _ : state) {
        state.PauseTiming();
        // The zip program updates an archive it finds, so the one from the previous iteration is
        // removed, untimed, and each pass compresses from nothing.
        QFile::remove(archive);
        state.ResumeTiming();
        // Started in the root with the relative name Data, so the entries are stored under Data/
        // and not under the temporary folder's path.
        if (!run(zip,
                 {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), archive,
                  QStringLiteral("Data")},
                 data.sRoot)) {
            state.SkipWithError("zip failed");
            return;
        }
    }
    report(state, archive);
}

void BM_ZipUtilExtractArchive(benchmark::State &state)
{
    state.SetLabel("zip library alone, no installation (the commands: bench_archive)");
    const Dataset &data = dataset();
    const QString archive = data.sRoot + QStringLiteral("/kelp-x.zip");
    const QString target = data.sRoot + QStringLiteral("/kelp-out");
    CountingHandler handler;
    kelp::foundation::LONG count;
    // Made once, before the timed loop. It also fills in count, which every extraction below is
    // given, so it has to come first.
    if (!ZipUtil::makeArchive(archive, data.sData, data.sRoot, count, handler)) {
        state.SkipWithError("makeArchive failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass extracts into a target that does not exist yet; clearing the old one is not
        // timed.
        QDir(target).removeRecursively();
        state.ResumeTiming();
        // New for each pass, so a 100 left by the pass before cannot stand in for this one's.
        LastPercent progress;
        if (!ZipUtil::extractArchive(archive, target, {}, count.longValue(), &progress, handler) ||
            progress.i_iPercent != 100) {
            state.SkipWithError("extractArchive failed");
            return;
        }
    }
    report(state, QString());
}

void BM_UnzipProgram(benchmark::State &state)
{
    state.SetLabel("unzip program");
    const Dataset &data = dataset();
    const QString zip = program("zip");
    const QString unzip = program("unzip");
    // Both programs are needed, as zip makes the archive that unzip reads.
    if (zip.isEmpty() || unzip.isEmpty()) {
        state.SkipWithError("zip or unzip not installed");
        return;
    }
    const QString archive = data.sRoot + QStringLiteral("/program-x.zip");
    const QString target = data.sRoot + QStringLiteral("/program-out");
    // This function may be entered more than once in a run, and zip would update the archive
    // already there.
    QFile::remove(archive);
    if (!run(zip,
             {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), archive,
              QStringLiteral("Data")},
             data.sRoot)) {
        state.SkipWithError("zip failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        // With -o unzip overwrites without asking, so it cannot stop at a prompt nobody answers.
        if (!run(
                unzip,
                {QStringLiteral("-q"), QStringLiteral("-o"), archive, QStringLiteral("-d"), target},
                data.sRoot)) {
            state.SkipWithError("unzip failed");
            return;
        }
    }
    report(state, QString());
}

// Three passes each instead of a number the library picks. Real time is the measure the four
// share: the external programs' work is not in this process's own processor time.
BENCHMARK(BM_ZipUtilMakeArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipUtilExtractArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_UnzipProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Hands over the building of the dataset as a callable, apart from the benchmarks' own loops;
    // whichever call of dataset() comes first builds the folder.
    return kelp::bench::runBenchmarks(argc, argv, [] { dataset(); });
}
