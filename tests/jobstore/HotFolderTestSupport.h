// Fixture of the hot-folder tests: the job store's installation with its Hot and Env folders,
// the stand-in tables (drivers, services with a running print spooler, shares) in the test's
// own folder, a clock that never sleeps, a spool start that records and moves what it is
// given, a main window and an operator that record what they are shown (the operator answers
// every retry question with no), and a capture of the application log's lines. Every guard puts
// the process-wide seam back.
#pragma once

#include "JobStoreTestSupport.h"
#include "../foundation/NativeTestSupport.h"

#include "jobstore/HotFolderObserver.h"
#include "jobstore/HotFolderIntake.h"
#include "jobstore/OrbHotControler.h"

#include "settings/PropPrinterDriver.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/monitors/DiskStatControler.h"
#include "foundation/monitors/IfDiskStatEnv.h"
#include "foundation/logging/IfMainWindowHolder.h"
#include "foundation/logging/IfMessagePresenter.h"
#include "foundation/logging/LogHandler.h"
#include "foundation/logging/LogRecord.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"

#include "TestSupport.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace kelp::jobstore::hottest {

// Never sleeps: a sleep moves the clock on instead, so a grace passes at once. now() is the real
// time when the clock was made plus every sleep since, so only sleeps make time pass. A test may
// act while time passes (a writer that appends every second) or hold a sleep until the stop.
class TestHotClock final : public HotFolderObserver::Clock {
public:
    qint64 now() override { return iStart + iSlept.load(); }
    // woken: the observer's wake-up question (a stop, or a change of the folder).
    void sleep(int msec, const std::function<bool()> &woken) override
    {
        {
            std::scoped_lock lock(oLock);
            iSleep_l.push_back(msec);
        }
        // A grace that lasts until the stop, to show that a stop does not wait for it.
        while (bHoldUntilStopped && !woken())
            std::this_thread::yield();
        if (woken())
            return;
        if (iSliceMsec > 0) {
            // As the real clock sleeps: in slices, ending early once woken.
            for (int left = msec; left > 0;) {
                const int step = std::min(left, iSliceMsec);
                const qint64 from = now();
                iSlept += step;
                left -= step;
                if (fnWhileSleeping)
                    fnWhileSleeping(from, from + step);
                if (woken())
                    return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            return;
        }
        const qint64 from = now();
        iSlept += msec;
        if (fnWhileSleeping)
            fnWhileSleeping(from, from + msec);
        // A watcher that waits for room looks again after each sleep; without a pause it would
        // keep a core busy.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::vector<int> sleeps()
    {
        std::scoped_lock lock(oLock);
        return iSleep_l;
    }

    const qint64 iStart = HotFolderObserver::Clock::now();
    std::atomic<qint64> iSlept{0};
    std::atomic<bool> bHoldUntilStopped{false};
    // 0: a sleep passes at once; else it passes in slices this long and ends early once woken.
    int iSliceMsec = 0;
    // Called on the sleeping thread with the clock's time before and after the sleep; set
    // before any observer runs.
    std::function<void(qint64, qint64)> fnWhileSleeping;
    std::mutex oLock;
    std::vector<int> iSleep_l;
};

struct SpoolCall {
    int iPrinter = 0;
    QString sPath;
    int iMethod = 0;
    QString sCondition;
    bool bCopy = true;
    QByteArray oContent;  // what the file held when it was handed on
    qint64 iAt = 0;       // the observers' clock then
};

// Takes a file as job creation does (moves it out of the hot folder) unless refuse says no or
// the job list has no room (iRoom places left; negative: no limit).
class RecordingSpool final : public HotFolderIntake {
public:
    RecordingSpool(QString takenDir, HotFolderObserver::Clock &clock)
        : i_sTakenDir(std::move(takenDir)), i_oClock(clock)
    {
    }

    bool takeFile(int printerNo, const QString &inputPath, int method, const QString &condition,
                  bool copy, IntakeTurn::Seat) override
    {
        SpoolCall call{printerNo, inputPath, method, condition, copy, {}, i_oClock.now()};
        QFile file(inputPath);
        if (file.open(QIODevice::ReadOnly))
            call.oContent = file.readAll();
        file.close();
        bool accept = !fnRefuse || !fnRefuse(inputPath);
        if (accept) {
            int room = iRoom.load();
            while (room != 0 && !iRoom.compare_exchange_weak(room, room > 0 ? room - 1 : room)) {
            }
            accept = room != 0;
        }
        if (accept) {
            // Folders of one test may hold files of one name, and their watchers take them side
            // by side: one move at a time, and what could not be moved was not taken.
            std::scoped_lock move(i_oMoveLock);
            const QString target = i_sTakenDir + QLatin1Char('/') + QFileInfo(inputPath).fileName();
            QFile::remove(target);
            accept = QFile::rename(inputPath, target);
        }
        std::scoped_lock lock(i_oLock);
        i_oCall_l.push_back(call);
        i_oChanged.notify_all();
        return accept;
    }
    std::vector<SpoolCall> calls()
    {
        std::scoped_lock lock(i_oLock);
        return i_oCall_l;
    }
    // Waits until at least count calls were made; false once the program stood still.
    bool waitForCalls(size_t count)
    {
        std::unique_lock lock(i_oLock);
        return test::waitMoving([&](int ms) {
            return i_oChanged.wait_for(lock, std::chrono::milliseconds(ms),
                                       [&] { return i_oCall_l.size() >= count; });
        });
    }

    bool hasRoom(int) override { return iRoom.load() != 0; }

    std::function<bool(const QString &)> fnRefuse;
    std::atomic<int> iRoom{-1};

private:
    QString i_sTakenDir;
    HotFolderObserver::Clock &i_oClock;
    std::mutex i_oMoveLock;
    std::mutex i_oLock;
    std::condition_variable i_oChanged;
    std::vector<SpoolCall> i_oCall_l;
};

// Records what the main window's guidance pane was given ("warning:", "advice:", "info:").
using RecordingWindow = foundation::nativetest::RecordingMainWindow;

// Records dialogs; every question is answered no, so retry loops end.
class NoOperator final : public foundation::IfMessagePresenter {
public:
    void showMessage(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock lock(i_oLock);
        i_sShown_l.append(text);
    }
    int showQuestion(QObject *, const QString &text, const QString &, int) override
    {
        std::scoped_lock lock(i_oLock);
        i_sShown_l.append(QStringLiteral("question:") + text);
        return foundation::MsgIssue::NO_OPTION;
    }
    QStringList shown()
    {
        std::scoped_lock lock(i_oLock);
        return i_sShown_l;
    }

private:
    std::mutex i_oLock;
    QStringList i_sShown_l;
};

class LineCapture final : public foundation::LogHandler {
public:
    void publish(const foundation::LogRecord &record) override
    {
        std::scoped_lock lock(i_oLock);
        i_sLine_l.append(record.getMessage());
    }
    void flush() override {}
    void close() override {}
    QStringList lines()
    {
        std::scoped_lock lock(i_oLock);
        return i_sLine_l;
    }

private:
    std::mutex i_oLock;
    QStringList i_sLine_l;
};

// The job root is the test's folder; 1 GB is kept free, so the free-space reader decides.
class HotDiskEnv final : public foundation::IfDiskStatEnv {
public:
    QString sRoot;
    QString getJobRootDirectory() const override { return sRoot; }
    QString getJobDrive() const override { return sRoot.left(1).toUpper(); }
    int getDiskKeepGb() const override { return 1; }
};

// The stand-in tables of the driver library, the services and the shares in a folder, with the
// print spooler running, and the stand-ins' own programs from the test's native folder.
struct HotStandInTables {
    explicit HotStandInTables(const QString &dir)
        : oNative("KELP_NATIVE_DIR", kelp::test::nativeBuildDir()),
          oDrivers("KELP_DRIVERS", dir + QStringLiteral("/drivers.json")),
          oServices("KELP_SERVICES", dir + QStringLiteral("/services.json")),
          oShares("KELP_SHARES", dir + QStringLiteral("/shares.json"))
    {
        QFile file(dir + QStringLiteral("/services.json"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QJsonDocument(QJsonObject{
                           {"services",
                            QJsonObject{{"Spooler", QJsonObject{{"displayName", "Print Spooler"},
                                                                {"state", "running"}}}}}})
                           .toJson());
    }

    kelp::test::ScopedEnv oNative;
    kelp::test::ScopedEnv oDrivers;
    kelp::test::ScopedEnv oServices;
    kelp::test::ScopedEnv oShares;
};

class HotFolderFixture : public jobstoretest::JobStoreFixture {
protected:
    HotFolderFixture()
        : i_oTables(i_oDir.path()),
          i_oInstall("KELP_INSTALL_DIR", i_oDir.path()),
          i_oFail("KELP_VEX_FAIL", QString()),
          i_oSpool(i_oDir.path() + QStringLiteral("/Taken"), i_oClock),
          i_pPrevClock(HotFolderObserver::setClock(&i_oClock)),
          i_pPrevSpool(HotFolderIntake::setInstance(&i_oSpool)),
          i_pPrevPresenter(foundation::IfMessagePresenter::setInstance(&i_oOperator)),
          i_pPrevReader(foundation::DiskStatControler::setFreeSpaceReader(
              [](const QString &) -> std::int64_t { return std::int64_t(1) << 50; })),
          i_pCapture(std::make_shared<LineCapture>())
    {
        i_oDiskEnv.sRoot = i_oDir.path();
        i_pPrevDiskEnv = foundation::IfDiskStatEnv::setInstance(&i_oDiskEnv);
        for (const char *sub : {"Env", "Hot", "Taken", "PPD", "Driver"})
            QDir(i_oDir.path()).mkpath(QString::fromLatin1(sub));
        foundation::IfMainWindowHolder::setInstance(&i_oWindow);
        foundation::DiskStatControler::disposeInstance();
        if (foundation::Logger *logger = foundation::AppLogger::getLogger())
            logger->addHandler(i_pCapture);
    }
    ~HotFolderFixture() override
    {
        if (i_pControler)
            i_pControler->stopAllFolder();
        i_pControler.reset();
        settings::PropPrinterDriver::disposeInstance();
        if (foundation::Logger *logger = foundation::AppLogger::getLogger())
            logger->removeHandler(i_pCapture);
        foundation::IfMainWindowHolder::setInstance(nullptr);
        foundation::DiskStatControler::setFreeSpaceReader(i_pPrevReader);
        foundation::IfDiskStatEnv::setInstance(i_pPrevDiskEnv);
        foundation::DiskStatControler::disposeInstance();
        foundation::IfMessagePresenter::setInstance(i_pPrevPresenter);
        HotFolderIntake::setInstance(i_pPrevSpool);
        HotFolderObserver::setClock(i_pPrevClock);
    }

    OrbHotControler &controler()
    {
        if (!i_pControler) {
            i_pControler = std::make_unique<OrbHotControler>();
            // As the program's wiring hands the controller it makes to the settings store.
            settings::IfVqxHotFolder::setInstance(i_pControler.get());
        }
        return *i_pControler;
    }
    QString hotDir(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Hot/") + name;
    }
    QString envFile(const QString &name) const
    {
        return i_oDir.path() + QStringLiteral("/Env/") + name;
    }
    QString takenDir() const { return i_oDir.path() + QStringLiteral("/Taken"); }
    void writeJson(const QString &name, const QJsonObject &object) const
    {
        QFile file(i_oDir.path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(object).toJson());
    }
    QJsonObject readJson(const QString &name) const
    {
        QFile file(i_oDir.path() + name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }
    // The names in one section of a stand-in table ("monitors", "ports", ...).
    QStringList tableNames(const QString &file, const QString &section) const
    {
        return readJson(file).value(section).toObject().keys();
    }
    QString spoolerState() const
    {
        return readJson(QStringLiteral("/services.json"))
            .value("services").toObject().value("Spooler").toObject().value("state").toString();
    }
    QString text(const char *key, const QVariantList &arguments) const
    {
        return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments);
    }

    HotStandInTables i_oTables;
    kelp::test::ScopedEnv i_oInstall;
    kelp::test::ScopedEnv i_oFail;
    TestHotClock i_oClock;
    RecordingSpool i_oSpool;
    RecordingWindow i_oWindow;
    NoOperator i_oOperator;
    HotFolderObserver::Clock *i_pPrevClock;
    HotFolderIntake *i_pPrevSpool;
    foundation::IfMessagePresenter *i_pPrevPresenter;
    foundation::DiskStatControler::FreeSpaceReader i_pPrevReader;
    std::shared_ptr<LineCapture> i_pCapture;
    HotDiskEnv i_oDiskEnv;
    foundation::IfDiskStatEnv *i_pPrevDiskEnv = nullptr;
    std::unique_ptr<OrbHotControler> i_pControler;
};

} // namespace kelp::jobstore::hottest
