// Job backup and restore archives of jobs holding 500 MB of RIP data (ten jobs of five 10 MB
// CMYK pages each, raster-like: blank paper, gradients with noisy low bits, and the small job
// documents beside them): the archive writer as the backup drives it (one entry per file,
// "Jobs\..." names) and the extraction as the restore does, next to zip -r -6 and unzip on the
// same folder in the same run. Each row reports its throughput in bytes of job data per second;
// the writers also report the archive's size against the data ("ratio"). A missing program
// skips its rows.
#include "foundation/AbExceptionHandler.h"
#include "foundation/JZipOutputStream.h"
#include "foundation/LONG.h"
#include "foundation/ZipUtil.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include "BenchRun.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using kelp::foundation::ZipUtil;

class ArchiveBenchHandler final : public kelp::foundation::AbExceptionHandler {
public:
    bool handleException(std::exception_ptr) override { return false; }
};

struct JobData {
    QTemporaryDir oDir;
    QString sRoot;
    QString sJobs;
    QStringList sFile_l;
    qint64 iBytes = 0;

    JobData()
    {
        sRoot = oDir.path();
        sJobs = sRoot + QStringLiteral("/Jobs");
        std::uint32_t seed = 20261214;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 24;
        };
        constexpr int kWidth = 4 * 2048; // bytes per raster row: 2048 CMYK pixels
        auto raster = [&](qint64 size, int page) {
            QByteArray out(size, '\0');
            char *data = out.data();
            for (qint64 i = 0; i < size; ++i) {
                const qint64 row = i / kWidth;
                const qint64 column = i % kWidth;
                // A third of each band is blank paper; the rest a gradient with noisy low bits.
                if ((row / 64 + page) % 3 == 0)
                    continue;
                data[i] = char(((column / 32 + row / 8) & 0xF8) | (next() & 0x07));
            }
            return out;
        };
        auto write = [this](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            sFile_l.append(path);
            iBytes += bytes.size();
        };
        for (int job = 0; job < 10; ++job) {
            const QString folder =
                sJobs +
                QStringLiteral("/Org/Cl/20261214_1200%1_000").arg(job, 2, 10, QLatin1Char('0'));
            QByteArray xml = "<?xml version=\"1.0\"?>\r\n<java version=\"1.4\">\r\n";
            for (int i = 0; i < 400; ++i)
                xml += "  <void property=\"p" + QByteArray::number(i) + "\"><int>" +
                       QByteArray::number(i * 37 % 1000) + "</int></void>\r\n";
            write(folder + QStringLiteral("/EditParam.xml"), xml);
            write(folder + QStringLiteral("/SpoolInfo.xml"), xml.left(4000));
            for (int page = 1; page <= 5; ++page)
                write(folder + QStringLiteral("/page%1.cmyk").arg(page, 3, 10, QLatin1Char('0')),
                      raster(10 * 1000 * 1000, page));
        }
    }
};

JobData &jobData()
{
    static JobData c_oData;
    return c_oData;
}

bool runProgram(const char *name, const QStringList &arguments, const QString &workDir)
{
    const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (exe.isEmpty())
        return false;
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(exe, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void reportArchive(benchmark::State &state, const QString &archive)
{
    const JobData &data = jobData();
    state.SetBytesProcessed(std::int64_t(state.iterations()) * data.iBytes);
    state.counters["MB"] = double(data.iBytes) / 1e6;
    if (!archive.isEmpty())
        state.counters["ratio"] = double(QFileInfo(archive).size()) / double(data.iBytes);
}

// The backup's writing: one entry per job file, named below "Jobs".
bool writeBackup(const QString &archive)
{
    const JobData &data = jobData();
    ArchiveBenchHandler handler;
    std::unique_ptr<kelp::foundation::JZipOutputStream> writer =
        ZipUtil::openOutputStream(archive, handler);
    if (!writer)
        return false;
    for (const QString &file : data.sFile_l) {
        kelp::foundation::LONG count;
        QString name = QStringLiteral("Jobs\\") + QDir(data.sJobs).relativeFilePath(file);
        if (!ZipUtil::addOutputStreamEntry(*writer, file, name, count, handler))
            return false;
    }
    return ZipUtil::closeOutputStream(*writer, handler);
}

void BM_BackupArchiveWrite(benchmark::State &state)
{
    const QString archive = jobData().sRoot + QStringLiteral("/kelp.luaj2");
    for (auto _ : state) {
        if (!writeBackup(archive)) {
            state.SkipWithError("writing the archive failed");
            return;
        }
    }
    reportArchive(state, archive);
}

void BM_ZipProgram6(benchmark::State &state)
{
    const QString archive = jobData().sRoot + QStringLiteral("/program.zip");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(archive);
        state.ResumeTiming();
        if (!runProgram("zip",
                        {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), archive,
                         QStringLiteral("Jobs")},
                        jobData().sRoot)) {
            state.SkipWithError("zip missing or failed");
            return;
        }
    }
    reportArchive(state, archive);
}

void BM_RestoreArchiveExtract(benchmark::State &state)
{
    const QString archive = jobData().sRoot + QStringLiteral("/kelp-x.luaj2");
    const QString target = jobData().sRoot + QStringLiteral("/Restored");
    if (!writeBackup(archive)) {
        state.SkipWithError("writing the archive failed");
        return;
    }
    ArchiveBenchHandler handler;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (!ZipUtil::extractArchive(archive, target, {}, jobData().iBytes, nullptr, handler)) {
            state.SkipWithError("extraction failed");
            return;
        }
    }
    reportArchive(state, QString());
    // unzip reads what the writer made.
    state.counters["unzip_ok"] =
        runProgram("unzip", {QStringLiteral("-tq"), archive}, jobData().sRoot) ? 1 : 0;
}

void BM_UnzipProgram(benchmark::State &state)
{
    const QString archive = jobData().sRoot + QStringLiteral("/program-x.zip");
    const QString target = jobData().sRoot + QStringLiteral("/Unzipped");
    QFile::remove(archive);
    if (!runProgram("zip",
                    {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), archive,
                     QStringLiteral("Jobs")},
                    jobData().sRoot)) {
        state.SkipWithError("zip missing or failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (!runProgram(
                "unzip",
                {QStringLiteral("-q"), QStringLiteral("-o"), archive, QStringLiteral("-d"), target},
                jobData().sRoot)) {
            state.SkipWithError("unzip missing or failed");
            return;
        }
    }
    reportArchive(state, QString());
}

BENCHMARK(BM_BackupArchiveWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ZipProgram6)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_RestoreArchiveExtract)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_UnzipProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return kelp::bench::runBenchmarks(argc, argv, [] { jobData(); });
}
