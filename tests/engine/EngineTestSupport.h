// The headless harness of the job engine: scripted engine steps (return a result, throw, hold
// until released or cancelled, or look for an overlapping step of the same kind), a job family
// that records how its jobs end, a builder the controller finds under the engine core's class
// name, and a fixture with registered printers, chosen limits and threading level, a fresh
// channeler and recording main window and printer-status seams. Waits are bounded and end on
// the recorded events, never on a timer alone.
#pragma once

#include "../jobstore/IntakeTestSupport.h"

#include "engine/AbJobStructure.h"
#include "engine/AbNativeRequest.h"
#include "engine/ChannelBmfAccess.h"
#include "engine/ChannelPlainMethod.h"
#include "engine/ChannelPsAnalyze.h"
#include "engine/IfJobBuilder.h"
#include "engine/IfMainMediator.h"
#include "engine/JobControler.h"
#include "engine/OrbJobChanneler.h"

#include "settings/AbPrnStatControler.h"
#include "settings/PrnStatControlers.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/native/AbRipNativeParent.h"
#include "foundation/logging/AppStat.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/IfExecutingJobs.h"

#include "TestSupport.h"

#include <QtCore/QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelp::engine::enginetest {

using Kind = AbMethodRequest::StepKind;

// What scripted steps and jobs did, in order, with a condition variable every record wakes.
class EngineLog {
public:
    static constexpr int WAIT_BOUND_MS = 300000;

    struct Run {
        QString sName;
        std::thread::id oThread;
    };

    void started(const QString &name)
    {
        std::scoped_lock guard(i_oLock);
        i_sEvent_l.append(QStringLiteral("start ") + name);
        i_oRun_l.push_back({name, std::this_thread::get_id()});
        i_oCond.notify_all();
    }
    void ended(const QString &name) { _add(QStringLiteral("end ") + name); }
    void jobEnded(JobKey key, const QString &how)
    {
        std::scoped_lock guard(i_oLock);
        i_sJobEnd_m[key].append(how);
        i_oCond.notify_all();
    }
    void release(const QString &name)
    {
        std::scoped_lock guard(i_oLock);
        i_sReleased.insert(name);
        i_oCond.notify_all();
    }
    void releaseAll()
    {
        std::scoped_lock guard(i_oLock);
        i_bReleaseAll = true;
        i_oCond.notify_all();
    }
    void poke() { i_oCond.notify_all(); }

    // Waits until the test holds; answers whether it does. The bound only keeps a hung engine
    // from hanging the test: it runs while the program stands still (test::StillWatch), as a
    // loaded machine may take minutes for what an idle one does at once. Records wake it at
    // once; the engine's own state (map, idle workers) is looked at again every few ms.
    bool waitFor(const std::function<bool()> &test, int boundMs = WAIT_BOUND_MS)
    {
        test::StillWatch still(boundMs);
        std::unique_lock guard(i_oLock);
        for (;;) {
            guard.unlock();
            const bool done = test();
            const bool stood = !done && still.stoodStill();
            guard.lock();
            if (done)
                return true;
            if (stood)
                return false;
            i_oCond.wait_for(guard, std::chrono::milliseconds(5));
        }
    }
    bool waitEvent(const QString &event, int boundMs = WAIT_BOUND_MS)
    {
        return waitFor([&] { return events().contains(event); }, boundMs);
    }
    bool waitJobEnd(JobKey key, int boundMs = WAIT_BOUND_MS)
    {
        return waitFor([&] { return !jobEnds(key).isEmpty(); }, boundMs);
    }

    // Held steps wait here; true once released, false when cancel() says so first.
    bool hold(const QString &name, const std::function<bool()> &cancel)
    {
        std::unique_lock guard(i_oLock);
        for (;;) {
            if (i_bReleaseAll || i_sReleased.count(name))
                return true;
            guard.unlock();
            const bool cancelled = cancel();
            guard.lock();
            if (cancelled)
                return false;
            i_oCond.wait_for(guard, std::chrono::milliseconds(200));
        }
    }

    // An overlap probe: the step counts itself running in its group and waits (at most
    // windowMs) for another step of the group to run at the same time.
    void overlap(const QString &group, int windowMs)
    {
        std::unique_lock guard(i_oLock);
        const int now = ++i_nRunning_m[group];
        i_nMaxRunning_m[group] = std::max(i_nMaxRunning_m[group], now);
        i_oCond.notify_all();
        i_oCond.wait_for(guard, std::chrono::milliseconds(windowMs),
                         [&] { return i_nMaxRunning_m[group] > 1; });
        --i_nRunning_m[group];
    }
    int maxRunning(const QString &group)
    {
        std::scoped_lock guard(i_oLock);
        return i_nMaxRunning_m[group];
    }

    QStringList events()
    {
        std::scoped_lock guard(i_oLock);
        return i_sEvent_l;
    }
    QStringList jobEnds(JobKey key)
    {
        std::scoped_lock guard(i_oLock);
        return i_sJobEnd_m[key];
    }
    std::map<JobKey, QStringList> allJobEnds()
    {
        std::scoped_lock guard(i_oLock);
        return i_sJobEnd_m;
    }
    std::vector<Run> runs()
    {
        std::scoped_lock guard(i_oLock);
        return i_oRun_l;
    }
    std::thread::id threadOf(const QString &name)
    {
        for (const Run &run : runs())
            if (run.sName == name)
                return run.oThread;
        return {};
    }
    int indexOf(const QString &event) { return static_cast<int>(events().indexOf(event)); }

private:
    void _add(const QString &event)
    {
        std::scoped_lock guard(i_oLock);
        i_sEvent_l.append(event);
        i_oCond.notify_all();
    }

    std::mutex i_oLock;
    std::condition_variable i_oCond;
    QStringList i_sEvent_l;
    std::vector<Run> i_oRun_l;
    std::map<JobKey, QStringList> i_sJobEnd_m;
    std::set<QString> i_sReleased;
    bool i_bReleaseAll = false;
    std::map<QString, int> i_nRunning_m;
    std::map<QString, int> i_nMaxRunning_m;
};

// The engine wrapper of a scripted step: no library, a cancel that wakes the log.
class ScriptWrapper final : public foundation::AbRipNativeParent {
public:
    explicit ScriptWrapper(EngineLog &log) : i_oLog(log) {}
    void indicateCancel() override
    {
        AbRipNativeParent::indicateCancel();
        i_oLog.poke();
    }

protected:
    bool _checkWorkSpace() override { return true; }

private:
    EngineLog &i_oLog;
};

struct Step {
    enum class Act { RETURN, THROW, HOLD, OVERLAP, SPIN };
    QString sName;
    Kind eKind = Kind::RIP;
    int iResult = 0;
    Act eAct = Act::RETURN;
    bool bPrint = false;
    // OVERLAP: the group and window; SPIN: yields of simulated engine work.
    QString sGroup = QStringLiteral("rip");
    int iAmount = 300;
};

class ScriptRequest final : public AbNativeRequest {
public:
    ScriptRequest(int printerNo, const std::shared_ptr<AbJobStructure> &structure,
                  std::shared_ptr<AbMethodRequest> previous, Step step, EngineLog &log)
        : AbNativeRequest(printerNo, structure, std::move(previous),
                          std::make_unique<ScriptWrapper>(log)),
          i_oStep(std::move(step)), i_oLog(log)
    {
        i_bReqPrint = i_oStep.bPrint;
    }

    Kind queryStepKind() const override { return i_oStep.eKind; }
    QString queryProcessLiteralKey() const override { return QStringLiteral("c806"); }

    int execute() override
    {
        _setStart();
        i_oLog.started(i_oStep.sName);
        auto *wrapper = static_cast<ScriptWrapper *>(_getNative());
        int result = i_oStep.iResult;
        switch (i_oStep.eAct) {
        case Step::Act::RETURN:
            break;
        case Step::Act::THROW:
            i_oLog.ended(i_oStep.sName);
            throw std::runtime_error("engine fault");
        case Step::Act::HOLD:
            // The engine asks whether to cancel while it works, as the real one does.
            if (!i_oLog.hold(i_oStep.sName, [wrapper] { return wrapper->queryCancel(); }))
                result = METHOD_CANCEL;
            break;
        case Step::Act::OVERLAP:
            i_oLog.overlap(i_oStep.sGroup, i_oStep.iAmount);
            break;
        case Step::Act::SPIN:
            for (int n = 0; n < i_oStep.iAmount && !wrapper->queryCancel(); ++n)
                std::this_thread::yield();
            if (wrapper->queryCancel())
                result = METHOD_CANCEL;
            break;
        }
        i_oLog.ended(i_oStep.sName);
        return _setFinish(result);
    }

private:
    Step i_oStep;
    EngineLog &i_oLog;
};

// A job family that only records its end: "success", "failed", "cancel", "retry" or
// "removed", and the cancel-detected information it was asked to show.
class ScriptJob final : public AbJobStructure {
public:
    ScriptJob(int printerNo, JobKey key, EngineLog &log)
        : AbJobStructure(printerNo, key), i_oLog(log)
    {
    }

    static std::shared_ptr<ScriptJob> make(int printerNo, JobKey key,
                                           const std::vector<Step> &steps, EngineLog &log)
    {
        auto job = std::make_shared<ScriptJob>(printerNo, key, log);
        std::shared_ptr<AbMethodRequest> previous;
        for (const Step &step : steps) {
            auto request = std::make_shared<ScriptRequest>(printerNo, job, previous, step, log);
            job->addMethod(request);
            previous = request;
        }
        return job;
    }

    bool cancelMethods() override
    {
        std::scoped_lock guard(_monitor());
        return getMethodCount() > 0 && _cancelMethods();
    }

protected:
    void _removed() override
    {
        i_oLog.jobEnded(getKey(), QStringLiteral("removed"));
        _removeJob();
        _notifyEnd();
    }
    void _endJob(int result) override
    {
        static const std::map<int, QString> names{{JOB_SUCCESS, QStringLiteral("success")},
                                                  {JOB_FAILED, QStringLiteral("failed")},
                                                  {JOB_CANCEL, QStringLiteral("cancel")},
                                                  {JOB_RETRY_ERROR, QStringLiteral("retry")}};
        i_oLog.jobEnded(getKey(), names.at(result));
    }

private:
    EngineLog &i_oLog;
};

// The controller's builder: every kind the tests start makes the structure the test scripted.
class ScriptBuilder final : public IfJobBuilder {
public:
    using Make = std::function<std::shared_ptr<AbJobStructure>(JobKey key)>;

    Make i_oMake;
    std::vector<JobKey> i_oKey_l;
    Job i_oSpoolJob;

    Structure buildColorRipOnly(const Job &, const Layout &, JobKey key) override
    {
        return _make(key);
    }
    Structure buildColorPagesPrintOnly(const Layout &, int, JobKey key) override
    {
        return _make(key);
    }
    Structure buildColorPagesRIP_Print(const Layout &, int, JobKey key) override
    {
        return _make(key);
    }
    Structure buildVqxPrint(const Job &, int, JobKey key) override { return _make(key); }
    Structure buildAnywhereRIP_Print(const Layout &, int, JobKey key) override
    {
        return _make(key);
    }
    Structure buildSpool(int, const Job &job, JobKey key) override
    {
        i_oSpoolJob = job;
        return _make(key);
    }

private:
    Structure _make(JobKey key)
    {
        // Called under the controller's start lock: the order of calls is the order of keys.
        i_oKey_l.push_back(key);
        return i_oMake ? i_oMake(key) : nullptr;
    }
};

class RecordingMediator final : public IfMainMediator {
public:
    void showWarning(const QString &text) override { _add(QStringLiteral("warning ") + text); }
    void showQuietInfo(const QString &text) override { _add(QStringLiteral("info ") + text); }
    void clearProgressView(int printerNo) override
    {
        _add(QStringLiteral("clear %1").arg(printerNo));
    }
    QStringList lines()
    {
        std::scoped_lock guard(i_oLock);
        return i_sLine_l;
    }
    int count(const QString &prefix)
    {
        int n = 0;
        for (const QString &line : lines())
            n += line.startsWith(prefix) ? 1 : 0;
        return n;
    }

private:
    void _add(const QString &line)
    {
        std::scoped_lock guard(i_oLock);
        i_sLine_l.append(line);
    }
    std::mutex i_oLock;
    QStringList i_sLine_l;
};

// Counts the printing marks each printer's status controller receives.
class PrintingStatus final : public settings::AbPrnStatControler {
public:
    bool isPrinting() const override { return i_bPrinting.load(); }
    void setPrinting(bool printing) override
    {
        i_bPrinting.store(printing);
        (printing ? i_nOn : i_nOff).fetch_add(1);
    }
    std::shared_ptr<settings::AbPropPrnSetup> getSetupProperty() const override { return nullptr; }
    std::atomic<bool> i_bPrinting{false};
    std::atomic<int> i_nOn{0};
    std::atomic<int> i_nOff{0};

protected:
    int _getStatusInktype(int) const override { return 0; }
    int _getStatusColorset(int) const override { return 0; }
};

class EngineFixture : public jobstore::intaketest::StoreFixture {
protected:
    static constexpr const char *BUILDER_CLASS = "OrbJobBuilder";

    EngineFixture() : i_pPrevMediator(IfMainMediator::setInstance(&i_oMediator))
    {
        for (int printerNo = 1; printerNo <= 4; ++printerNo)
            addPrinter(printerNo, QStringLiteral("010501"));
        i_oPrevStatus = settings::PrnStatControlers::getInstance().setFactory(
            [this](int printerNo) -> std::unique_ptr<settings::AbPrnStatControler> {
                auto status = std::make_unique<PrintingStatus>();
                std::scoped_lock guard(i_oStatusLock);
                i_pStatus_m[printerNo] = status.get();
                return status;
            });
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(BUILDER_CLASS));
        foundation::ClassRegistry::getInstance().registerJobBuilder(
            QString::fromLatin1(BUILDER_CLASS), [this] { return &i_oBuilder; });
        OrbJobChanneler::disposeInstance();
        // As the program's wiring does: the job controller answers how many jobs execute, and
        // reaches each method's job folders through the class registry.
        foundation::IfExecutingJobs::setInstance(&JobControler::getInstance());
        EXPECT_TRUE(i_oDirControlers.isRegistered());
        // The native libraries ask the disk monitor for room, as the program's wiring has them.
        foundation::DiskStatControler::installAsWorkSpace();
    }
    ~EngineFixture() override
    {
        // Whatever a failed test left running ends before the workers are joined. The workers
        // use this fixture's log, mediator and folders to the last: the wait has no bound.
        JobControler::getInstance().cancelAllJobs();
        i_oLog.releaseAll();
        waitEngineIdle();
        OrbJobChanneler::disposeInstance();
        JobControler::getInstance().setClock(nullptr);
        foundation::ClassRegistry::getInstance().unregisterClass(
            QString::fromLatin1(BUILDER_CLASS));
        settings::PrnStatControlers::getInstance().setFactory(i_oPrevStatus);
        IfMainMediator::setInstance(i_pPrevMediator);
        foundation::AppStat::getInstance().setFinalizing(false);
    }

    // The parallel-step limits and the threading level the next channeler reads.
    void setLimits(int preRip, int rip, int print, int threading = 2)
    {
        i_pEnv->setJobMaxPreRipParallel(preRip);
        i_pEnv->setJobMaxRipParallel(rip);
        i_pEnv->setJobMaxPrintParallel(print);
        i_pEnv->setJobThreading(threading);
        OrbJobChanneler::disposeInstance();
    }

    // Starts a scripted job through the controller; its key, or 0 when the start failed.
    JobKey start(int printerNo, const std::vector<Step> &steps)
    {
        JobKey made = 0;
        i_oBuilder.i_oMake = [&](JobKey key) {
            made = key;
            return ScriptJob::make(printerNo, key, steps, i_oLog);
        };
        const bool started = JobControler::getInstance().startColorRipOnly(nullptr, nullptr);
        i_oBuilder.i_oMake = nullptr;
        return started ? made : 0;
    }

    // No job executes and every channel's worker is idle.
    static bool engineIdle()
    {
        return JobControler::getInstance().getExecutingJobCount() == 0 &&
               OrbJobChanneler::getInstance().isIdle() &&
               ChannelPlainMethod::getInstance().isIdle() &&
               ChannelPsAnalyze::getInstance().isIdle() && ChannelBmfAccess::getInstance().isIdle();
    }
    // Waits until the engine is idle; fails only when a whole bound passes without a job ending
    // (a loaded machine may take many minutes for hundreds of jobs, never that long for one).
    bool waitAllEnded()
    {
        int left = -1;
        while (!i_oLog.waitFor(engineIdle)) {
            const int now = JobControler::getInstance().getExecutingJobCount();
            if (now == left)
                return false;
            left = now;
        }
        return true;
    }
    // For the teardown, which must not go on while a worker runs: no bound, and the GUI
    // thread's events run meanwhile for whatever a worker still reports there.
    void waitEngineIdle()
    {
        while (!i_oLog.waitFor(engineIdle, 50))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Every permit of the semaphore can be had: nobody holds one.
    static bool isFree(foundation::OrderedSemaphore &semaphore, int max)
    {
        int probe = 0;
        int granted = 0;
        while (granted < max && semaphore.lock(&probe))
            ++granted;
        semaphore.withdraw(&probe);
        for (int n = 0; n < granted; ++n)
            semaphore.unlock();
        return granted == max;
    }

    PrintingStatus *status(int printerNo)
    {
        std::scoped_lock guard(i_oStatusLock);
        return i_pStatus_m[printerNo];
    }

    static Step step(const char *name, Kind kind = Kind::RIP, int result = 0,
                     Step::Act act = Step::Act::RETURN)
    {
        Step s;
        s.sName = QString::fromLatin1(name);
        s.eKind = kind;
        s.iResult = result;
        s.eAct = act;
        s.bPrint = kind == Kind::PRINT || kind == Kind::RIP_PRINT;
        return s;
    }

    // Entered first and taken out last: the workers reach the stores until the engine is idle.
    jobstore::jobstoretest::RegisteredDirControlers i_oDirControlers;
    EngineLog i_oLog;
    ScriptBuilder i_oBuilder;
    RecordingMediator i_oMediator;
    IfMainMediator *i_pPrevMediator;
    settings::PrnStatControlers::Factory i_oPrevStatus;
    std::mutex i_oStatusLock;
    std::map<int, PrintingStatus *> i_pStatus_m;
};

} // namespace kelp::engine::enginetest
