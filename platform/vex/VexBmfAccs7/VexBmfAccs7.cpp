// Stand-in of the preview inspection library: reads the preview pages the RIP engine's pre-RIP
// left in the job's work folder (vex/VexBmfPage.h), hands them row by row to the caller's
// preview writer and removes each page once the writer has taken it whole. The first page goes
// alone, the others a few side by side on threads of their own, each page's calls on one thread
// (the writer turns each page into files of its own, work the pages need not wait for each other
// for); the engine's callback is called on the calling thread only. Only the spool
// document's page count and preview base name choose the files, and only plain names inside the
// work folder are read.
#include "vex/VexBmfAccs7.h"
#include "vex/VexBmfPage.h"
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kelp::vex {
namespace {

// Removes the pages handed over, on a thread of its own while the next page is read: a removal
// gives the page's cached data back to the system, which takes about as long as reading it.
// Every page given to it is gone once it is destroyed.
class PageRemover {
public:
    PageRemover() : i_oThread([this] { _run(); }) {}
    ~PageRemover()
    {
        {
            std::scoped_lock lock(i_oLock);
            i_bEnd = true;
        }
        i_oWake.notify_one();
        i_oThread.join();
    }
    PageRemover(const PageRemover &) = delete;
    PageRemover &operator=(const PageRemover &) = delete;

    void remove(const QString &path)
    {
        {
            std::scoped_lock lock(i_oLock);
            i_sPath_q.push_back(path);
        }
        i_oWake.notify_one();
    }

private:
    void _run()
    {
        std::unique_lock lock(i_oLock);
        for (;;) {
            i_oWake.wait(lock, [this] { return i_bEnd || !i_sPath_q.empty(); });
            if (i_sPath_q.empty())
                return;
            const QString path = i_sPath_q.front();
            i_sPath_q.pop_front();
            lock.unlock();
            // A copy that cannot be removed is only room lost.
            try {
                QFile::remove(path);
            } catch (...) {
            }
            lock.lock();
        }
    }

    std::mutex i_oLock;
    std::condition_variable i_oWake;
    std::deque<QString> i_sPath_q;
    bool i_bEnd = false;
    std::thread i_oThread;
};

const QString LIBRARY = QStringLiteral("VexBmfAccs7");

constexpr int ERR_PAGE = 0x230;
constexpr int ERR_SINK = 0x231;
constexpr int ERR_FORCED = 0x232;
constexpr int ERR_NAME = 0x233;

class VexBmfAccs7 final : public IfVexBmfAccs7 {
public:
    int initialize(IfVexCallback *cb) override { return _forced(cb, QStringLiteral("initialize")); }
    void cleaning() override {}

    int inspectBmf(IfVexCallback *cb, const IfVexEnv &, IfVexSpool &spool,
                   IfVexBmfSink &sink) override
    {
        if (const int forced = _forced(cb, QStringLiteral("inspectBmf")))
            return forced;
        const QString base = spool.queryBmfFileBase();
        if (base.isEmpty() || base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\'))
            || base == QLatin1String("..") || base == QLatin1String(".")) {
            _error(cb, ERR_NAME, base, __LINE__);
            return VEX_FAILED;
        }
        const QDir work(cb->queryJobWorkDir());
        const int pages = spool.queryPages();
        // The engine's previews know no spot inks: the job gets an empty spot list.
        if (!sink.createSpotInfo() || !sink.saveSpotInfo()) {
            _error(cb, ERR_SINK, QStringLiteral("SpotInput"), __LINE__);
            return VEX_FAILED;
        }
        PageRemover remover;
        // The first page alone, on this thread: its opening starts the writer's page flags.
        if (pages >= 1) {
            if (cb->notifyProgress(1, 0, 1))
                return VEX_CANCEL;
            const std::atomic<bool> never{false};
            const PageOutcome first = _inspectPage(work, base, 1, sink, remover, never,
                                                   [cb] { return cb->queryCancel(); });
            if (first.iResult != VEX_SUCCESS)
                return _reported(cb, first);
        }
        // The other pages side by side, each page's calls on one thread; every call to the
        // engine's callback stays on this one, which reports progress as pages end and asks
        // whether to stop meanwhile.
        if (pages >= 2) {
            std::mutex lock;
            std::condition_variable ended;
            std::atomic<int> next{2};
            std::atomic<bool> stop{false};
            int done = 1;
            int running = 0;
            PageOutcome failed;
            const auto inspectPages = [&] {
                for (;;) {
                    const int page = next.fetch_add(1);
                    if (page > pages || stop.load())
                        break;
                    PageOutcome outcome;
                    try {
                        outcome = _inspectPage(work, base, page, sink, remover, stop,
                                               [] { return false; });
                    } catch (...) {
                        // Out of memory for the page: the inspection fails on it.
                        outcome = {VEX_FAILED, ERR_SINK, vexBmfPageName(base, page), __LINE__};
                    }
                    std::scoped_lock guard(lock);
                    if (outcome.iResult == VEX_SUCCESS) {
                        ++done;
                    } else if (failed.iResult == VEX_SUCCESS) {
                        failed = outcome;
                        stop = true;
                    }
                    ended.notify_all();
                }
                std::scoped_lock guard(lock);
                --running;
                ended.notify_all();
            };
            const int threads = std::clamp(int(std::thread::hardware_concurrency()) / 2, 1,
                                           std::min(c_sideBySide, pages - 1));
            std::vector<std::thread> workers;
            running = threads;
            for (int n = 0; n < threads; ++n)
                workers.emplace_back(inspectPages);
            std::unique_lock guard(lock);
            int shown = 1;
            while (running > 0) {
                ended.wait_for(guard, std::chrono::milliseconds(10));
                const int now = done;
                guard.unlock();
                const bool cancel = now != shown
                    ? cb->notifyProgress(1, now * 100 / pages, std::min(now + 1, pages))
                    : cb->queryCancel();
                shown = now;
                guard.lock();
                if (cancel && failed.iResult == VEX_SUCCESS) {
                    failed.iResult = VEX_CANCEL;
                    stop = true;
                }
            }
            guard.unlock();
            for (std::thread &worker : workers)
                worker.join();
            if (failed.iResult != VEX_SUCCESS)
                return _reported(cb, failed);
        }
        // Pages past the count inspected (a RIP-separated job keeps its first page only) have
        // no reader either.
        for (const QString &left :
             work.entryList({base + QStringLiteral("_*.bmf")}, QDir::Files | QDir::System))
            QFile::remove(work.filePath(left));
        return cb->notifyProgress(1, 100, pages) ? VEX_CANCEL : VEX_SUCCESS;
    }

private:
    // Pages handed over at once beside the first.
    static constexpr int c_sideBySide = 4;

    // How one page's inspection ended: VEX_SUCCESS, VEX_CANCEL, or VEX_FAILED with what to
    // report.
    struct PageOutcome {
        int iResult = VEX_SUCCESS;
        int iDetail = 0;
        QString sName;
        int iLine = 0;
    };

    // One page read and handed over row by row, then removed; stop (or stopAsked, every 64
    // rows) ends it early, its channel closed.
    template <typename StopAsked>
    static PageOutcome _inspectPage(const QDir &work, const QString &base, int page,
                                    IfVexBmfSink &sink, PageRemover &remover,
                                    const std::atomic<bool> &stop, StopAsked stopAsked)
    {
        const QString name = vexBmfPageName(base, page);
        QFile file(work.filePath(name));
        int width = 0, height = 0;
        if (!vexOpenBmfPage(file, width, height))
            return {VEX_FAILED, ERR_PAGE, name, __LINE__};
        if (!sink.openOutputChannel(page, width, height))
            return {VEX_FAILED, ERR_SINK, name, __LINE__};
        // The page is read in one go and handed over row by row without copying.
        const qint64 rowBytes = qint64(width) * VEX_BMF_RECORD;
        const QByteArray records = file.read(rowBytes * height);
        file.close();
        bool fed = records.size() == rowBytes * height;
        for (int y = 0; y < height && fed; ++y) {
            const QByteArray rowData =
                QByteArray::fromRawData(records.constData() + rowBytes * y, rowBytes);
            fed = sink.notifyPreviewData(page, 0, y, width, rowData);
            // Stopping is asked every 64 rows, so a large page stops soon.
            if (fed && y % 64 == 63 && (stop.load() || stopAsked())) {
                sink.closeOutputChannel(page);
                return {VEX_CANCEL, 0, QString(), 0};
            }
        }
        const bool closed = sink.closeOutputChannel(page);
        if (!fed || !closed)
            return {VEX_FAILED, ERR_SINK, name, __LINE__};
        // Handed over whole: the job keeps the page as the writer stored it, so the engine's
        // copy goes.
        remover.remove(work.filePath(name));
        return {};
    }

    static int _reported(IfVexCallback *cb, const PageOutcome &outcome)
    {
        if (outcome.iResult == VEX_FAILED)
            _error(cb, outcome.iDetail, outcome.sName, outcome.iLine);
        return outcome.iResult;
    }

    static void _error(IfVexCallback *cb, int detail, const QString &add, int line)
    {
        cb->notifyError(vexErrorId(detail, VEX_ERR_CODE_NONE, VEX_ERR_INFO_TEXT), 0, add,
                        QStringLiteral("platform/vex/VexBmfAccs7/VexBmfAccs7.cpp"), line);
    }
    static int _forced(IfVexCallback *cb, const QString &operation)
    {
        return vexForcedResultReported(cb, LIBRARY, operation, ERR_FORCED,
                                       QStringLiteral("platform/vex/VexBmfAccs7/VexBmfAccs7.cpp"));
    }
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexBmfAccs7)
