// The folder-watching thread with the real file library: start, changes after a file is closed,
// and the end of the watch once the observer asks to stop. All waits are bounded.
#include "FileOperationTestSupport.h"

#include "foundation/files/FileOperation.h"
#include "foundation/native/IfNativeObserver.h"
#include "foundation/logging/ThreadOwner.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace kelp::foundation {
namespace {

using namespace std::chrono_literals;
using fileoptest::writeFile;


// Records what the watch tells it; in each inspection, the size of the file under test.
class WatchObserver final : public IfNativeObserver {
public:
    explicit WatchObserver(QString probe = QString()) : i_sProbe(std::move(probe)) {}

    void notifyStart() override
    {
        _update([this] { i_bStarted = true; });
    }
    void inspectFolder() override
    {
        const qint64 size = QFileInfo(i_sProbe).size();
        _update([this, size] { i_iSeenSize_l.push_back(size); });
    }
    bool queryStop() override
    {
        std::scoped_lock lock(i_oLock);
        i_pWatchThread = std::this_thread::get_id();
        return i_bStop;
    }
    void notifyStop() override
    {
        _update([this] { i_bStopped = true; });
    }

    void setStop()
    {
        _update([this] { i_bStop = true; });
    }

    bool waitStarted()
    {
        return _wait([this] { return i_bStarted || i_bStopped; });
    }
    bool waitInspected()
    {
        return _wait([this] { return !i_iSeenSize_l.empty(); });
    }
    bool waitStopped()
    {
        return _wait([this] { return i_bStopped; });
    }

    bool started()
    {
        std::scoped_lock lock(i_oLock);
        return i_bStarted;
    }
    std::vector<qint64> seenSizes()
    {
        std::scoped_lock lock(i_oLock);
        return i_iSeenSize_l;
    }
    std::thread::id watchThread()
    {
        std::scoped_lock lock(i_oLock);
        return i_pWatchThread;
    }

private:
    template <class Change> void _update(const Change &change)
    {
        // Notified under the lock, so the waiter cannot free this object while it is in use.
        std::scoped_lock lock(i_oLock);
        change();
        i_oChanged.notify_all();
    }
    template <class Done> bool _wait(const Done &done)
    {
        std::unique_lock lock(i_oLock);
        return test::waitMoving([&](int ms) {
            return i_oChanged.wait_for(lock, std::chrono::milliseconds(ms), done);
        });
    }

    const QString i_sProbe;
    std::mutex i_oLock;
    std::condition_variable i_oChanged;
    bool i_bStarted = false;
    bool i_bStop = false;
    bool i_bStopped = false;
    std::vector<qint64> i_iSeenSize_l;
    std::thread::id i_pWatchThread;
};

class FolderWatchTest : public fileoptest::FileOperationFixture {
protected:
    ~FolderWatchTest() override
    {
        // A failed expectation must not leave a thread watching with a dead observer: stop
        // every watch, and keep an observer alive for ever if its watch did not end.
        for (auto &observer : i_oObserver_l) {
            observer->setStop();
            if (!observer->waitStopped())
                observer.release();
        }
    }

    // Starts a watch for an observer that the fixture owns and outlives the test body.
    WatchObserver &watch(const QString &folder, const QString &probe = QString())
    {
        i_oObserver_l.push_back(std::make_unique<WatchObserver>(probe));
        FileOperation::startFolderWatching(i_oObserver_l.back().get(), folder);
        return *i_oObserver_l.back();
    }

    std::vector<std::unique_ptr<WatchObserver>> i_oObserver_l;
};

TEST_F(FolderWatchTest, ClosedFileReachesTheObserverAndStopEndsTheWatch)
{
    const QString folder = path(QStringLiteral("hot"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/job.ps");
    const QByteArray content(256 * 1024, 'p');
    WatchObserver &observer = watch(folder, file);
    ASSERT_TRUE(observer.waitStarted());
    ASSERT_TRUE(observer.started());
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Written in pieces: an inspection before the close would see a part of the file.
        for (qsizetype at = 0; at < content.size(); at += 4096) {
            ASSERT_EQ(out.write(content.mid(at, 4096)), 4096);
            ASSERT_TRUE(out.flush());
        }
    }
    ASSERT_TRUE(observer.waitInspected());
    EXPECT_EQ(observer.seenSizes().front(), content.size());
    EXPECT_NE(observer.watchThread(), std::this_thread::get_id());

    observer.setStop();
    EXPECT_TRUE(observer.waitStopped());
}

TEST_F(FolderWatchTest, WatchThatCannotBeginStillEnds)
{
    WatchObserver &observer = watch(path(QStringLiteral("missing")));
    EXPECT_TRUE(observer.waitStopped());
    EXPECT_FALSE(observer.started());
}

TEST_F(FolderWatchTest, TwoWatchesDoNotHoldUpOtherFileCalls)
{
    const QString first = path(QStringLiteral("hot1"));
    const QString second = path(QStringLiteral("hot2"));
    ASSERT_TRUE(QDir().mkpath(first));
    ASSERT_TRUE(QDir().mkpath(second));
    WatchObserver &one = watch(first);
    WatchObserver &two = watch(second);
    ASSERT_TRUE(one.waitStarted());
    ASSERT_TRUE(two.waitStarted());

    // Both threads now block in the library; a copy through it still goes ahead.
    ASSERT_TRUE(writeFile(path(QStringLiteral("a.txt")), "a"));
    EXPECT_TRUE(
        FileOperation::copyFile(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt"))));

    one.setStop();
    EXPECT_TRUE(one.waitStopped());
    two.setStop();
    EXPECT_TRUE(two.waitStopped());
}

// The shut-down ends a watch whose observer never asks to stop, and joins its thread.
TEST_F(FolderWatchTest, ShutDownEndsAndJoinsAWatchThatWasNeverStopped)
{
    const QString folder = path(QStringLiteral("hot"));
    ASSERT_TRUE(QDir().mkpath(folder));
    WatchObserver &observer = watch(folder);
    ASSERT_TRUE(observer.waitStarted());

    ThreadOwner::getInstance().stopAll();
    EXPECT_TRUE(observer.waitStopped());
    EXPECT_EQ(ThreadOwner::getInstance().countOwned(), 0);
}

} // namespace
} // namespace kelp::foundation
