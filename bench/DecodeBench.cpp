// Decoding a large print with kelp_print_decode's own work (vexDecodePrint: every record
// checked, each sheet laid a strip of rows at a time and its PNG written row by row), against a
// plain read of the same file in 4 MiB pieces. The print is one sheet of A4 pages at 1440 dpi
// (11,906 x 16,834 dots, four 1-bit planes, about 100 MB a page) one after another along the
// feed, made once before the clock starts; "peak_rss_MB" is the process's peak resident memory
// after the decode (the print and the pictures are never held whole):
//     build/bench/bench_decode                          (2 pages, 200 MB)
//     KELP_BENCH_DECODE_PAGES=17 build/bench/bench_decode   (17 pages, 1.7 GB)
// KELP_BENCH_DECODE_KEEP=<file> writes the print there and keeps it, so the decoder program can
// be measured on it too (/usr/bin/time -v build/apps/demo/kelp_print_decode <file> -o <folder>).
#include "VexPrintDecoder.h"

#include "vex/VexCmdPrn7.h"
#include "vex/VexRaster.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtCore/QtEndian>

#include <benchmark/benchmark.h>

#include <cstring>

#include <sys/resource.h>

namespace {

constexpr int PAGE_WIDTH = 11906;
constexpr int PAGE_HEIGHT = 16834;

struct DecodeDataset {
    QTemporaryDir oDir;
    QString sPrint;
    qint64 iBytes = 0;

    DecodeDataset()
    {
        const int pages = std::max(1, qEnvironmentVariableIntValue("KELP_BENCH_DECODE_PAGES"));
        sPrint = qEnvironmentVariable("KELP_BENCH_DECODE_KEEP");
        if (sPrint.isEmpty())
            sPrint = oDir.filePath(QStringLiteral("Large.vqx"));
        QFile file(sPrint);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("The benchmark's print could not be written.");
        QByteArray record;
        const auto u32 = [&record](quint32 v) {
            char b[4];
            qToLittleEndian(v, b);
            record.append(b, 4);
        };
        const auto f64 = [&record](double v) {
            quint64 bits;
            std::memcpy(&bits, &v, sizeof bits);
            char b[8];
            qToLittleEndian(bits, b);
            record.append(b, 8);
        };
        record.append(kelp::vex::VEX_PRN_MAGIC, 8);
        u32(kelp::vex::VEX_PRN_HEADER_SIZE);
        u32(kelp::vex::VEX_PRN_FORMAT);
        f64(1440);
        f64(1440);
        const QByteArray job("pass=8\ndirection=0\n");
        u32(kelp::vex::VEX_PRN_TAG_JOB);
        u32(quint32(job.size()));
        record.append(job);
        u32(kelp::vex::VEX_PRN_TAG_SHEET);
        for (const quint32 v : {0u, 0u, quint32(PAGE_WIDTH), quint32(PAGE_HEIGHT * pages),
                                quint32(pages)})
            u32(v);
        const int rowBytes = (PAGE_WIDTH + 7) / 8;
        // A dither-like mix of dots, different on every plane, row and page; written in pieces.
        QByteArray piece(rowBytes * 1024, Qt::Uninitialized);
        quint32 seed = 94;
        for (int page = 0; page < pages; ++page) {
            u32(kelp::vex::VEX_PRN_TAG_BAND);
            for (const quint32 v : {0u, quint32(PAGE_HEIGHT * page), quint32(PAGE_WIDTH),
                                    quint32(PAGE_HEIGHT), 4u, 0u, 0u, quint32(rowBytes)})
                u32(v);
            record.append("\x01\x02\x03\x04\0\0\0\0", 8);
            u32(0);
            iBytes += file.write(record);
            record.clear();
            for (qint64 left = qint64(4) * PAGE_HEIGHT * rowBytes; left > 0;) {
                const qint64 size = std::min<qint64>(left, piece.size());
                for (qint64 i = 0; i < size; ++i) {
                    seed = seed * 1664525u + 1013904223u;
                    // About one dot in four laid.
                    piece[i] = char((seed >> 24) & (seed >> 16));
                }
                iBytes += file.write(piece.constData(), size);
                left -= size;
            }
        }
        u32(kelp::vex::VEX_PRN_TAG_END);
        for (const quint32 v : {1u, quint32(pages), 0u})
            u32(v);
        iBytes += file.write(record);
        if (!file.flush() || file.size() != iBytes)
            qFatal("The benchmark's print could not be written.");
    }
};

DecodeDataset &decodeDataset()
{
    static DecodeDataset c_oData;
    return c_oData;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_DecodePrint(benchmark::State &state)
{
    DecodeDataset &data = decodeDataset();
    const QString out = data.oDir.filePath(QStringLiteral("Sheets"));
    QDir().mkpath(out);
    for (auto _ : state) {
        QString said;
        QTextStream text(&said);
        if (kelp::vex::vexDecodePrint(data.sPrint, out, false, text) != 0)
            state.SkipWithError("the print did not decode");
    }
    state.SetBytesProcessed(state.iterations() * data.iBytes);
    state.counters["print_MB"] = double(data.iBytes) / 1e6;
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_DecodePrint)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ReadPrint(benchmark::State &state)
{
    DecodeDataset &data = decodeDataset();
    QByteArray piece(4 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile file(data.sPrint);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            state.SkipWithError("the print cannot be read");
        qint64 sum = 0;
        for (qint64 n; (n = file.read(piece.data(), piece.size())) > 0;)
            sum += uchar(piece[n - 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * data.iBytes);
}
BENCHMARK(BM_ReadPrint)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
