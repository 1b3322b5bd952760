// Hot folders as the program runs them: 200 one-page PostScript files dropped into one watched
// folder of a demo-like installation (the program's start-up wiring, printer 1, a saved
// condition), dropped in one burst and spread over 3 s (each closed while earlier ones are
// within their grace of 4,000 ms). Every file goes the real way: the watcher hands it to the
// wiring's spool start after its grace, and the job controller makes its job (the file moved in,
// documents written) and queues its spool, whose first step lists the job in the job list. The
// clock stops when the job's row is in the list as the operator sees it: the real job tabler of
// the installation's printer (the main window's, without the window) takes the rows on this
// thread, which runs its events meanwhile. The spool start is also timed at its door (a wrapper
// around the wiring's own object records when it is called and when it returns). The spools
// themselves run meanwhile and are cancelled once every file is listed: their speed is
// bench_spool's measure (about a second a file, the renderer's start-up dominating).
// The floor, run in pairs with the path (the order turning from pair to pair): the same 200
// files dropped the same way into a folder nobody else watches, taken by a bare watcher on this
// thread that lists the folder every few milliseconds, waits out the same grace from when it
// first saw each file, then moves the file into a folder of its own and adds its row to a plain
// item model, the row's arrival stopping the clock: what any hot folder must do, without the
// job's documents, their syncs or the spool.
// Reported per file, median and worst (ms) over every pair: close to the job listed
// ("listed_"), close to spool start ("start_"), the job's making inside the spool start
// ("create_") and close to the floor's row ("floor_"); how many were listed within the grace
// plus 1 s; for the file that waited longest, its wait to its spool start and in it
// ("worst_to_start_", "worst_in_start_"); and the median of the pairs' ratios of the two medians
// ("x_floor"), which the summary line gives with the load.
#include "BenchJobInstallation.h"
#include "BenchJobListWindow.h"
#include "BenchRun.h"
#include "BenchSummary.h"

#include "engine/JobControler.h"
#include "engine/OrbJobChanneler.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/HotFolderObserver.h"
#include "jobstore/HotFolderIntake.h"
#include "jobstore/OrbHotControler.h"

#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QStandardItemModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using HotBenchClock = std::chrono::steady_clock;
constexpr int c_hotFiles = 200;
constexpr int c_hotFolder = 1;
// Pairs of a run: the path and its floor each drop their 200 files this often.
constexpr int c_hotPairs = 10;
// How often the floor's watcher lists its folder.
constexpr int c_floorLookMs = 5;
constexpr const char *c_onePagePs = "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n"
                                    "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";

// The job store's intake with a clock at its door: the time each file was handed on and the
// time its job was made and queued.
class TimedSpoolStart final : public kelp::jobstore::HotFolderIntake {
public:
    struct Times {
        HotBenchClock::time_point oStart, oCreated;
    };

    TimedSpoolStart() : i_pReal(getInstance()), i_pPrev(setInstance(this)) {}
    ~TimedSpoolStart() override { setInstance(i_pPrev); }

    bool takeFile(int printerNo, const QString &inputPath, int method, const QString &condition,
                  bool copy, kelp::jobstore::IntakeTurn::Seat seat) override
    {
        const auto start = HotBenchClock::now();
        const bool started =
            i_pReal && i_pReal->takeFile(printerNo, inputPath, method, condition, copy, seat);
        const auto created = HotBenchClock::now();
        std::scoped_lock lock(i_oLock);
        i_oTimes_m[QFileInfo(inputPath).fileName()] = {start, created};
        return started;
    }
    bool hasRoom(int method) override { return i_pReal && i_pReal->hasRoom(method); }
    int queryRoomLeft(int method) override { return i_pReal ? i_pReal->queryRoomLeft(method) : 0; }

    void clear()
    {
        std::scoped_lock lock(i_oLock);
        i_oTimes_m.clear();
    }
    std::map<QString, Times> times()
    {
        std::scoped_lock lock(i_oLock);
        return i_oTimes_m;
    }

private:
    kelp::jobstore::HotFolderIntake *i_pReal;
    kelp::jobstore::HotFolderIntake *i_pPrev;
    std::mutex i_oLock;
    std::map<QString, Times> i_oTimes_m;
};

double msBetween(HotBenchClock::time_point from, HotBenchClock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The counters give the same median as the summary line.
void reportSpread(benchmark::State &state, const char *name, const std::vector<double> &values)
{
    const kelp::bench::Spread spread = kelp::bench::spreadOf(values);
    const std::string prefix(name);
    state.counters[prefix + "median_ms"] = spread.dMedian;
    state.counters[prefix + "worst_ms"] = spread.dMax;
}

// The 200 files closed one after another into folder (ms apart); when each was closed.
std::map<QString, HotBenchClock::time_point> dropFiles(const QString &folder,
                                                       std::chrono::milliseconds spacing)
{
    std::map<QString, HotBenchClock::time_point> closed;
    for (int i = 0; i < c_hotFiles; ++i) {
        const QString name = QStringLiteral("drop%1.ps").arg(i, 3, 10, QLatin1Char('0'));
        QFile file(QDir(folder).filePath(name));
        kelp::bench::mustSave(file.open(QIODevice::WriteOnly) && file.write(c_onePagePs) > 0);
        file.close();
        closed.emplace(name, HotBenchClock::now());
        if (spacing.count() > 0)
            std::this_thread::sleep_for(spacing);
    }
    return closed;
}

// This thread's events run (the rows among them) for about ms milliseconds.
void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The floor: a bare watcher on this thread. Each file it sees is moved into a folder of its own
// under jobs once a grace has passed since it first saw it, and gets a row in a plain model;
// returns each file's wait from its close to its row (ms).
std::vector<double> floorDrop(const QString &folder, const QString &jobs,
                              std::chrono::milliseconds spacing)
{
    QStandardItemModel rows;
    std::map<QString, HotBenchClock::time_point> rowAt;
    QObject::connect(&rows, &QAbstractItemModel::rowsInserted, &rows,
                     [&rows, &rowAt](const QModelIndex &, int first, int last) {
                         const auto now = HotBenchClock::now();
                         for (int row = first; row <= last; ++row)
                             rowAt.emplace(rows.item(row)->text(), now);
                     });
    std::map<QString, HotBenchClock::time_point> firstSeen;
    const auto grace = std::chrono::milliseconds(kelp::jobstore::HotFolderObserver::GRACE_MSEC);
    QTimer look;
    look.setInterval(c_floorLookMs);
    QObject::connect(&look, &QTimer::timeout, &look, [&] {
        const auto now = HotBenchClock::now();
        for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
            const auto seen = firstSeen.emplace(name, now).first->second;
            if (now - seen < grace)
                continue;
            const QString into = QDir(jobs).filePath(name);
            kelp::bench::mustSave(QDir().mkpath(into)
                                  && QFile::rename(QDir(folder).filePath(name),
                                                   QDir(into).filePath(name)));
            rows.appendRow(new QStandardItem(name));
        }
    });
    look.start();
    // The files come while the watcher runs, as they come into a hot folder: the drop runs on a
    // thread of its own.
    std::map<QString, HotBenchClock::time_point> closed;
    std::thread drop([&] { closed = dropFiles(folder, spacing); });
    while (int(rowAt.size()) < c_hotFiles)
        runEvents(c_floorLookMs);
    drop.join();
    look.stop();
    QDir(jobs).removeRecursively();
    std::vector<double> waits;
    for (const auto &[name, at] : rowAt)
        waits.push_back(msBetween(closed[name], at));
    return waits;
}

// state.range(0): ms between two closes (0: as fast as they can be written).
void BM_HotFolderDropToJob200(benchmark::State &state)
{
    static kelp::bench::BenchJobInstallation c_oInstallation;
    const auto spacing = std::chrono::milliseconds(state.range(0));
    kelp::jobstore::ClDirControler &cl = kelp::jobstore::ClDirControler::getInstance();
    TimedSpoolStart timed;
    const QString folder = kelp::bench::benchHotFolder(c_hotFolder, state);
    if (folder.isEmpty())
        return;
    // The floor's folders lie beside the installation's, on the same disk.
    const QString floorRoot = QFileInfo(folder).absolutePath() + QStringLiteral("/BenchFloor");
    const QString floorFolder = floorRoot + QStringLiteral("/Drop");
    const QString floorJobs = floorRoot + QStringLiteral("/Jobs");
    if (!QDir().mkpath(floorFolder)) {
        state.SkipWithError("the floor has no folder");
        return;
    }

    // The job list as the main window shows it: the time each job's row came.
    kelp::bench::BenchJobListWindow window;
    kelp::shell::AbJobTableModel *list =
        window.getTabler()->getListModel(kelp::foundation::MethodLiteral::IDX_COLOR);
    if (!list) {
        state.SkipWithError("the job list has no colour list");
        return;
    }
    std::map<QString, HotBenchClock::time_point> listedAt;
    QObject::connect(list, &QAbstractItemModel::rowsInserted, list,
                     [&listedAt, list](const QModelIndex &, int first, int last) {
                         const auto now = HotBenchClock::now();
                         for (int row = first; row <= last; ++row)
                             if (const auto job = list->getJob(row))
                                 listedAt.emplace(job->getSubDir(), now);
                     });
    kelp::bench::LoadSpan load;
    std::vector<double> startMs, createMs, listedMs, floorMs, ratios;
    // The run's longest wait and where it went: close to spool start (the watcher: sighting,
    // grace, the hand-on of the files before it) and the spool start itself (the job's making
    // and listing), so a wait far beyond the others names its stage.
    struct Worst {
        double dListed = 0, dStart = 0, dCreate = 0;
    } worst;
    bool complete = true;
    // One drop through the program: each file's wait to its row (ms).
    const auto pathDrop = [&]() {
        timed.clear();
        listedAt.clear();
        const std::map<QString, HotBenchClock::time_point> closed = dropFiles(folder, spacing);
        // Every file has its job once its row is in the job list; the spools behind them
        // (bench_spool's measure) are cancelled, and the store is emptied once the engine runs
        // nothing.
        const auto deadline = HotBenchClock::now() + std::chrono::minutes(10);
        while (int(listedAt.size()) < c_hotFiles && HotBenchClock::now() < deadline)
            runEvents(5);
        // Each job folder keeps its file under the file's name until the cancel removes it.
        const int made = cl.getJobCount();
        std::vector<double> waits;
        std::map<QString, double> waitOf;
        for (const auto &[key, at] : listedAt) {
            QStringList kept;
            QDirIterator files(cl.getOrgDir_() + key, {QStringLiteral("drop*.ps")}, QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext())
                kept.append(QFileInfo(files.next()).fileName());
            if (kept.size() == 1 && closed.count(kept.front())) {
                waits.push_back(msBetween(closed.at(kept.front()), at));
                waitOf[kept.front()] = waits.back();
            }
        }
        kelp::engine::JobControler &engine = kelp::engine::JobControler::getInstance();
        engine.cancelAllJobs();
        // A cancelled spool leaves the engine's list at once, while its step may still be
        // ending on a channel's worker: the run ends once the channels are idle too, so no step
        // still ends while the program exits.
        kelp::engine::OrbJobChanneler &channels = kelp::engine::OrbJobChanneler::getInstance();
        while ((engine.getExecutingJobCount() > 0 || !channels.isIdle())
               && HotBenchClock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto times = timed.times();
        complete = complete && int(times.size()) == c_hotFiles && made == c_hotFiles
            && int(listedAt.size()) == c_hotFiles;
        for (const auto &[name, at] : times) {
            startMs.push_back(msBetween(closed.at(name), at.oStart));
            createMs.push_back(msBetween(at.oStart, at.oCreated));
            if (const auto wait = waitOf.find(name);
                wait != waitOf.end() && wait->second > worst.dListed)
                worst = {wait->second, startMs.back(), createMs.back()};
        }
        complete = complete && int(waits.size()) == c_hotFiles;
        // The store is emptied for the next drop: the job list holds at most 200 jobs.
        for (const QString &key : cl.getJobKeySet())
            cl.removeJob(key);
        // The list's rows of the removed jobs go before the next drop.
        runEvents(50);
        return waits;
    };
    for (auto _ : state) {
        for (int pair = 0; pair < c_hotPairs && complete; ++pair) {
            load.take();
            std::vector<double> path, bare;
            if (pair % 2 == 0) {
                path = pathDrop();
                bare = floorDrop(floorFolder, floorJobs, spacing);
            } else {
                bare = floorDrop(floorFolder, floorJobs, spacing);
                path = pathDrop();
            }
            listedMs.insert(listedMs.end(), path.begin(), path.end());
            floorMs.insert(floorMs.end(), bare.begin(), bare.end());
            const double floorMedian = kelp::bench::spreadOf(bare).dMedian;
            if (floorMedian > 0)
                ratios.push_back(kelp::bench::spreadOf(path).dMedian / floorMedian);
        }
        load.take();
    }
    QDir(floorRoot).removeRecursively();
    if (!complete)
        state.SkipWithError("not every dropped file was listed (under its name) within 10 minutes");
    state.counters["files"] = double(listedMs.size());
    reportSpread(state, "listed_", listedMs);
    reportSpread(state, "start_", startMs);
    reportSpread(state, "create_", createMs);
    reportSpread(state, "floor_", floorMs);
    const double grace = double(kelp::jobstore::HotFolderObserver::GRACE_MSEC);
    const kelp::bench::Spread listed = kelp::bench::spreadOf(listedMs);
    const kelp::bench::Spread bare = kelp::bench::spreadOf(floorMs);
    state.counters["x_floor"] = kelp::bench::spreadOf(ratios).dMedian;
    state.counters["within_grace_1s"] = double(std::count_if(
        listedMs.begin(), listedMs.end(), [grace](double ms) { return ms <= grace + 1000; }));
    state.counters["worst_to_start_ms"] = worst.dStart;
    state.counters["worst_in_start_ms"] = worst.dCreate;
    char more[300];
    std::snprintf(more, sizeof more,
                  "listed %.2f s median, %.2f s worst (%.2f s to its spool start, %.2f s in it); "
                  "floor %.2f s median, %.2f s worst; spool start %.2f s median",
                  listed.dMedian / 1000, listed.dMax / 1000, worst.dStart / 1000,
                  worst.dCreate / 1000, bare.dMedian / 1000, bare.dMax / 1000,
                  kelp::bench::spreadOf(startMs).dMedian / 1000);
    kelp::bench::summarize(state,
                           std::to_string(c_hotFiles) + " files, " + std::to_string(state.range(0))
                               + " ms apart, close to listed",
                           "the bare watcher", ratios, load, more);
    state.SetLabel(std::string(kelp::bench::WIRED_LABEL) +
                   "; timed to the job's row in the job list, spools cancelled once listed");
}
BENCHMARK(BM_HotFolderDropToJob200)
    ->ArgName("spacing_ms")
    ->Arg(0)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
