// Watches one hot folder: scans it when the folder watch reports a change (and once when made),
// decides file by file whether a file is complete and wanted, and hands each such file to the
// engine's spool start. Files it ignores or that the engine refuses are remembered for the
// watching period and skipped; when the watch ends only those are deleted, so files still
// waiting stay for the next start.
// Made and dropped by the hot-folder controller; the watch calls it on its watcher thread, the
// controller on its own threads. Scans of one folder run one at a time (the scan lock); the
// refused list and the flags have their own lock, taken inside the scan lock or alone.
#pragma once

#include "foundation/IfNativeObserver.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace kelp::settings {
class PropHotFolder;
}

namespace kelp::jobstore {

class HotFolderObserver final : public foundation::IfNativeObserver {
public:
    // Grace before the first file of a scan is handed on, so a client that closes and reopens
    // the file is not caught in between.
    static constexpr int SCAN_SLEEP_MSEC = 4000;
    // A zero-length file younger than this is a client copy just begun: the scan waits.
    static constexpr int CLIENT_COPY_MSEC = 60000;
    static constexpr int WAIT_STOP_MSEC = 100;

    // Where time comes from: tests replace it so no scan sleeps for real.
    class Clock {
    public:
        virtual ~Clock() = default;
        // Milliseconds since the epoch.
        virtual qint64 now();
        // Sleeps msec, or less when stopped() turns true; answers whether it was cut short.
        virtual bool sleep(int msec, const std::function<bool()> &stopped);
    };
    // Installs the clock every observer uses (nullptr: the real one); returns the one before.
    static Clock *setClock(Clock *clock);

    // The settings of a hot-folder number as the controller holds them now; nullptr when gone.
    using SettingsLookup = std::function<std::shared_ptr<settings::PropHotFolder>(int)>;

    // Runs one scan at once on the calling thread, so files that arrived while nobody watched
    // are taken before the watch starts.
    HotFolderObserver(int printerNo, int hotFolderNo, SettingsLookup settings);
    ~HotFolderObserver() override;

    // One scan; called for each change the watch reports.
    void update();
    void inspectFolder() override;
    // Asks the watch to end; ignored and refused files are deleted when it has.
    void setStop();
    bool queryStop() override;
    // Watching has begun: the notice, then one more scan for what came before the watch.
    void notifyStart() override;
    void notifyStop() override;
    // The controller is about to start the watch: waitStop now waits for its notifyStop.
    void notifyWatchRequested();
    // Returns once the watch has ended and the folder is cleaned (testing every 100 ms at most).
    void waitStop();

    int getPrinterNo() const { return i_nmPrn; }
    int getHotFolderNo() const { return i_nmPort; }

private:
    bool _isOsxCoping(const QString &folder);
    void _inspectFolder();
    void _cleanup();
    bool _isRefused(const QString &path);
    void _refuse(const QString &path);
    QString _conditionName();

    const int i_nmPrn;
    const int i_nmPort;
    SettingsLookup i_oSettings;

    // Held across a whole scan (its grace sleep and spool starts) and across the clean-up.
    std::recursive_mutex i_oScanLock;
    // Guards the lists and the watching flags below.
    std::mutex i_oStateLock;
    std::condition_variable i_oStateChanged;
    QStringList i_errPath_l;
    // Refused files of a watching period that was asked to stop, deleted by its clean-up.
    QStringList i_sCleanPath_l;
    bool i_bWatching = false;
    bool i_bWatchPending = false;
    std::atomic<bool> i_bStop{false};
};

} // namespace kelp::jobstore
