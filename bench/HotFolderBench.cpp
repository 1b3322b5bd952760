// Hot folders: how long a dropped file waits between its writer's close and the spool start,
// for 200 files into one watched folder with the default 4,000 ms grace of each file: dropped in
// one burst, and spread over 3 s (each closed while earlier ones are within their grace).
// Reported as the median and worst wait (ms) over the 200 files and how many waited at most the
// grace plus 1 s; the spool start only records.
#include "jobstore/HotFolderObserver.h"
#include "jobstore/IfSpoolStarter.h"
#include "jobstore/OrbHotControler.h"

#include "settings/DocumentClasses.h"
#include "settings/XmlEnv.h"

#include "foundation/IfDiskStatEnv.h"
#include "foundation/RegistryAccess.h"
#include "foundation/RegistryLiteral.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using HotBenchClock = std::chrono::steady_clock;
constexpr int c_hotFiles = 200;

class HotBenchDiskEnv final : public kelp::foundation::IfDiskStatEnv {
public:
    QString sRoot;
    QString getJobRootDirectory() const override { return sRoot; }
    QString getJobDrive() const override { return sRoot.left(1); }
    int getDiskKeepGb() const override { return 0; }
};

// Records when each file was handed on and takes it out of the folder, as job creation does.
class HotBenchSpool final : public kelp::jobstore::IfSpoolStarter {
public:
    bool startSpool(int, const QString &inputPath, int, const QString &, bool) override
    {
        const auto now = HotBenchClock::now();
        QFile::remove(inputPath);
        std::scoped_lock lock(oLock);
        oCalled_m.emplace(QFileInfo(inputPath).fileName(), now);
        oChanged.notify_all();
        return true;
    }
    bool hasRoom(int) override { return true; }
    std::mutex oLock;
    std::condition_variable oChanged;
    std::map<QString, HotBenchClock::time_point> oCalled_m;
};

// state.range(0): ms between two closes (0: as fast as they can be written).
void BM_HotFolderCloseToSpool200(benchmark::State &state)
{
    const auto spacing = std::chrono::milliseconds(state.range(0));
    QTemporaryDir dir;
    qputenv("KELP_REGISTRY", (dir.path() + QStringLiteral("/registry.json")).toUtf8());
    qputenv("KELP_DRIVERS", (dir.path() + QStringLiteral("/drivers.json")).toUtf8());
    qputenv("KELP_SHARES", (dir.path() + QStringLiteral("/shares.json")).toUtf8());
    qputenv("KELP_INSTALL_DIR", dir.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("KELP_NATIVE_DIR"))
        qputenv("KELP_NATIVE_DIR", QByteArray(KELP_NATIVE_BUILD_DIR));
    kelp::foundation::RegistryAccess registry;
    registry.setSzEntry(kelp::foundation::RegistryAccess::HKEY_LOCAL_MACHINE,
                        QString::fromLatin1(kelp::foundation::RegistryLiteral::RKEY_MP_ROOT),
                        QStringLiteral("InstallDir"), dir.path());
    kelp::settings::DocumentClasses::install();
    auto env = std::make_unique<kelp::settings::XmlEnv>();
    env->setDefaults();
    env->setJobRootDirectory(dir.path() + QStringLiteral("/Jobs"));
    for (const char *sub : {"Env", "Hot", "Jobs"})
        QDir(dir.path()).mkpath(QString::fromLatin1(sub));
    HotBenchDiskEnv disk;
    disk.sRoot = dir.path();
    kelp::foundation::IfDiskStatEnv::setInstance(&disk);
    HotBenchSpool spool;
    kelp::jobstore::IfSpoolStarter::setInstance(&spool);
    auto controler = std::make_unique<kelp::jobstore::OrbHotControler>();
    controler->addFolder(1, 1, 0, QStringLiteral("Bench"), QStringLiteral("Bench"));
    const QString folder = dir.path() + QStringLiteral("/Hot/Bench/");

    std::vector<double> waitsMs;
    for (auto _ : state) {
        {
            std::scoped_lock lock(spool.oLock);
            spool.oCalled_m.clear();
        }
        std::map<QString, HotBenchClock::time_point> closed;
        const QByteArray content(4096, 'x');
        for (int i = 0; i < c_hotFiles; ++i) {
            const QString name = QStringLiteral("drop%1.ps").arg(i, 3, 10, QLatin1Char('0'));
            QFile file(folder + name);
            if (file.open(QIODevice::WriteOnly))
                file.write(content);
            file.close();
            closed.emplace(name, HotBenchClock::now());
            if (spacing.count() > 0)
                std::this_thread::sleep_for(spacing);
        }
        std::unique_lock lock(spool.oLock);
        spool.oChanged.wait_for(lock, std::chrono::minutes(2),
                                [&] { return spool.oCalled_m.size() >= size_t(c_hotFiles); });
        for (const auto &[name, at] : spool.oCalled_m)
            waitsMs.push_back(std::chrono::duration<double, std::milli>(at - closed[name]).count());
    }
    controler->stopAllFolder();
    controler.reset();
    kelp::jobstore::IfSpoolStarter::setInstance(nullptr);
    kelp::foundation::IfDiskStatEnv::setInstance(nullptr);
    std::sort(waitsMs.begin(), waitsMs.end());
    state.counters["files"] = double(waitsMs.size());
    state.counters["median_ms"] = waitsMs.empty() ? 0.0 : waitsMs[waitsMs.size() / 2];
    state.counters["worst_ms"] = waitsMs.empty() ? 0.0 : waitsMs.back();
    const double within = double(kelp::jobstore::HotFolderObserver::GRACE_MSEC + 1000);
    state.counters["within_grace_1s"] = double(
        std::count_if(waitsMs.begin(), waitsMs.end(), [within](double ms) { return ms <= within; }));
}
BENCHMARK(BM_HotFolderCloseToSpool200)
    ->ArgName("spacing_ms")
    ->Arg(0)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
