// The text module's hot paths: file names formatted from a message pattern in a loop (cached
// compiled pattern against a compile per call) and a settings file written and read.
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/lang/PropertiesCodec.h"

#include <QtCore/QLocale>

#include <benchmark/benchmark.h>

namespace {

using kelp::foundation::JavaMessageFormat;
using kelp::foundation::PropertiesCodec;

// Both numbers are padded to at least two digits: tile 13 gives 13 % 12 = 1 and 13, so
// TileInfo_01_13.xml.
const QString c_sTilePattern = QStringLiteral("TileInfo_{0,number,##00}_{1,number,##00}.xml");

void BM_TileNameCached(benchmark::State &state)
{
    state.SetLabel("text module alone: no installation");
    const QLocale locale(QStringLiteral("en_US"));
    int tile = 0;
    for (auto _ : state) {
        // The pattern stays the same while the arguments change, the pair repeating after 300
        // tiles; DoNotOptimize keeps the compiler from dropping the unused result.
        benchmark::DoNotOptimize(
            JavaMessageFormat::format(c_sTilePattern, {tile % 12, tile % 100}, locale));
        ++tile;
    }
}
BENCHMARK(BM_TileNameCached);

void BM_TileNameUncached(benchmark::State &state)
{
    state.SetLabel("text module alone: no installation");
    const QLocale locale(QStringLiteral("en_US"));
    int tile = 0;
    for (auto _ : state) {
        // Pattern, arguments and locale must match BM_TileNameCached, or the gap between the two
        // times no longer shows the cost of compiling the pattern.
        benchmark::DoNotOptimize(
            JavaMessageFormat::formatUncached(c_sTilePattern, {tile % 12, tile % 100}, locale));
        ++tile;
    }
}
BENCHMARK(BM_TileNameUncached);

// A settings file of the usual size: window geometry, paths, flags and a few escaped values.
PropertiesCodec::Table settingsTable()
{
    PropertiesCodec::Table table;
    // Key00 to Key43, with values from 0 to 43 * 37 = 1591.
    for (int i = 0; i < 44; ++i)
        table.insert(QStringLiteral("Key%1").arg(i, 2, 10, QLatin1Char('0')),
                     QString::number(i * 37));
    table.insert(QStringLiteral("_VERSION"), QStringLiteral("1.01"));
    // The value holds single backslashes, which a properties file must escape.
    table.insert(QStringLiteral("JobRoot"), QStringLiteral("C:\\Jobs\\Root"));
    table.insert(QStringLiteral("Title"), QStringLiteral("\u3042\u3044\u3046 caf\u00e9"));
    // Unescaped, these blanks would be lost on reading, as the format skips blanks before a value.
    table.insert(QStringLiteral("Lead"), QStringLiteral("  leading blanks"));
    table.insert(QStringLiteral("Enable"), QStringLiteral("true"));
    table.insert(QStringLiteral("Ratio"), QStringLiteral("0.25"));
    return table;
}

void BM_PropertiesWrite(benchmark::State &state)
{
    state.SetLabel("text module alone: no installation");
    const PropertiesCodec::Table table = settingsTable();
    const QString header = QStringLiteral("Main window setting");
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertiesCodec::write(table, header));
    // Counts entries, 44 numbered and 6 named, so 50 a write.
    state.SetItemsProcessed(state.iterations() * table.size());
}
BENCHMARK(BM_PropertiesWrite);

void BM_PropertiesRead(benchmark::State &state)
{
    state.SetLabel("text module alone: no installation");
    // Encoded once before the loop, so only reading is timed; a change to what write() produces
    // also changes this benchmark's input.
    const QByteArray file =
        PropertiesCodec::write(settingsTable(), QStringLiteral("Main window setting"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertiesCodec::read(file));
    // The size is that of the encoded file, escapes included.
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_PropertiesRead);

} // namespace

BENCHMARK_MAIN();
