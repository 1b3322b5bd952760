// Building the colour device-profile controller of one model from the sample profile database:
// with no cache (every profile read through the database library, cache written) and with a
// current cache (only the installed codes and the default asked), the case every start-up with
// an unchanged database takes.
#include "BenchInstallation.h"

#include "settings/ClProfileControler.h"
#include "settings/ModelItem.h"
#include "settings/PrinterEnv.h"
#include "settings/XmlEnv.h"


#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kelp::settings;

// The repository's sample database, found from this file's path (relative to the build folder
// when the compiler was given a relative one).
QString sampleDatabase()
{
    const QString source = QString::fromUtf8(__FILE__);
    const QString buildDir = QStringLiteral(KELP_NATIVE_BUILD_DIR "/..");
    const QDir benchDir = QFileInfo(QDir::isAbsolutePath(source) ? source
                                                                 : buildDir + QLatin1Char('/') + source)
                              .dir();
    return benchDir.absoluteFilePath(QStringLiteral("../install/Profile/Profile.mdb"));
}

// A temporary installation with the sample database, found through the registry stand-in.
class ProfileInstallation {
public:
    ProfileInstallation()
    {
        qputenv("KELP_INSTALL_DIR", i_oDir.path().toUtf8());
        kelp::bench::registerInstallation(i_oDir.path());
        QDir(i_oDir.path()).mkpath(QStringLiteral("Profile"));
        QFile::copy(sampleDatabase(), i_oDir.path() + QStringLiteral("/Profile/Profile.mdb"));
        i_pEnv = std::make_unique<XmlEnv>();
    }

    PrinterEnv printer() const
    {
        return PrinterEnv(1, QStringLiteral("Bench"),
                          ModelItem(QStringLiteral("0105"), QStringLiteral("01"),
                                    QStringLiteral("00"), QStringLiteral("Bench model")));
    }

private:
    QTemporaryDir i_oDir;
    std::unique_ptr<XmlEnv> i_pEnv;
};

ProfileInstallation &installation()
{
    static ProfileInstallation c_oInstallation;
    return c_oInstallation;
}

void BM_ColorProfileControlerWithoutCache(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    const PrinterEnv printer = installation().printer();
    for (auto _ : state) {
        ClProfileControler controler(printer);
        benchmark::DoNotOptimize(controler.getInstallCount());
        state.PauseTiming();
        controler.removeCache();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColorProfileControlerWithoutCache)->Unit(benchmark::kMillisecond);

void BM_ColorProfileControlerFromCache(benchmark::State &state)
{
    state.SetLabel(kelp::bench::WIRED_LABEL);
    const PrinterEnv printer = installation().printer();
    ClProfileControler(printer).getInstallCount(); // writes the cache
    for (auto _ : state) {
        ClProfileControler controler(printer);
        benchmark::DoNotOptimize(controler.getInstallCount());
    }
}
BENCHMARK(BM_ColorProfileControlerFromCache)->Unit(benchmark::kMillisecond);

} // namespace
