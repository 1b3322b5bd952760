#include "jobstore/RasterSweeper.h"

#include "foundation/files/FileOperation.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/monitors/DiskStatControler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace kelp::jobstore {

namespace {

class Sweeper {
public:
    void add(const QString &folder)
    {
        {
            std::scoped_lock guard(i_oLock);
            i_folder_l.push_back(folder);
            ++i_iPending;
            if (!i_oThread.joinable())
                i_oThread = std::jthread([this](std::stop_token stop) { _run(stop); });
        }
        i_oWake.notify_one();
    }

    bool isIdle()
    {
        std::scoped_lock guard(i_oLock);
        return i_iPending == 0;
    }

private:
    void _run(const std::stop_token &stop)
    {
        for (;;) {
            QString folder;
            {
                std::unique_lock guard(i_oLock);
                i_oWake.wait(guard, stop, [this] { return !i_folder_l.empty(); });
                if (stop.stop_requested())
                    return;
                folder = std::move(i_folder_l.front());
                i_folder_l.pop_front();
            }
            // Links are deleted themselves, never followed. What cannot be deleted now is
            // logged and stays for the next removal of the job to hand over again.
            (void)foundation::FileOperation::removePaths(
                folder, foundation::SimpleExceptionHandler::getInstance());
            if (!stop.stop_requested())
                foundation::DiskStatControler::getInstance().refreshStatus();
            std::scoped_lock guard(i_oLock);
            --i_iPending;
        }
    }

    std::mutex i_oLock;
    std::condition_variable_any i_oWake;
    std::deque<QString> i_folder_l;
    int i_iPending = 0;
    // Last: ended (stop asked, then joined) before the members it uses go.
    std::jthread i_oThread;
};

// The name of a job's folder on its way out begins with this, and no job's does.
const QString ASIDE_PREFIX = QStringLiteral(".removed-");

Sweeper &sweeper()
{
    static Sweeper instance;
    return instance;
}

} // namespace

QString RasterSweeper::asideFolder(const QString &orgDir, const QString &key)
{
    return orgDir + ASIDE_PREFIX + key;
}

void RasterSweeper::sweep(const QString &folder)
{
    sweeper().add(folder);
}

void RasterSweeper::sweepLeftovers(const QString &orgDir)
{
    static std::mutex lock;
    static QSet<QString> looked;
    {
        std::scoped_lock guard(lock);
        if (looked.contains(orgDir))
            return;
        looked.insert(orgDir);
    }
    const QFileInfoList entries = QDir(orgDir).entryInfoList(
        {ASIDE_PREFIX + QLatin1Char('*')},
        QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        sweep(entry.filePath());
}

bool RasterSweeper::isIdle()
{
    return sweeper().isIdle();
}

} // namespace kelp::jobstore
