#include "jobstore/RasterSweeper.h"

#include "foundation/monitors/DiskStatControler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <condition_variable>
#include <deque>
#include <filesystem>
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
        const QByteArray path = QFile::encodeName(folder);
        {
            std::scoped_lock guard(i_oLock);
            i_folder_l.push_back(std::string(path.constData(), std::size_t(path.size())));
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
            std::string folder;
            {
                std::unique_lock guard(i_oLock);
                i_oWake.wait(guard, stop, [this] { return !i_folder_l.empty(); });
                if (stop.stop_requested())
                    return;
                folder = std::move(i_folder_l.front());
                i_folder_l.pop_front();
            }
            // Links are deleted themselves, never followed. What cannot be deleted now stays
            // for the next removal of the job to hand over again.
            std::error_code error;
            std::filesystem::remove_all(folder, error);
            if (!stop.stop_requested())
                foundation::DiskStatControler::getInstance().refreshStatus();
            std::scoped_lock guard(i_oLock);
            --i_iPending;
        }
    }

    std::mutex i_oLock;
    std::condition_variable_any i_oWake;
    std::deque<std::string> i_folder_l;
    int i_iPending = 0;
    // Last: ended (stop asked, then joined) before the members it uses go.
    std::jthread i_oThread;
};

Sweeper &sweeper()
{
    static Sweeper instance;
    return instance;
}

} // namespace

QString RasterSweeper::asideFolder(const QString &orgDir, const QString &key)
{
    return orgDir + QStringLiteral(".removed-") + key;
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
    const QString prefix = asideFolder(orgDir, QString()).section(QLatin1Char('/'), -1);
    const QFileInfoList entries = QDir(orgDir).entryInfoList(
        {prefix + QLatin1Char('*')},
        QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries)
        sweep(entry.filePath());
}

bool RasterSweeper::isIdle()
{
    return sweeper().isIdle();
}

} // namespace kelp::jobstore
