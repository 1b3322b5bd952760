// Watches one hot folder: scans it when the folder watch reports a change (and once when made),
// decides file by file whether a file is complete and wanted, and hands each such file to the
// intake (HotFolderIntake: the job store makes the job and the engine starts its spool; the
// files one look finds ready in name order, a few side by side, their jobs keyed in that order).
// Only plain files whose names a job can keep are taken: links, folders, pipes and sockets, and
// names with a control character or a backslash, stay in the folder, said once. A file is handed
// on only once its size and time have stayed the same for a whole grace of its own, counted from
// when a scan first saw it so; the watcher's scan keeps looking again until every such file is
// handed on. Files the job list has no room for stay in the folder and are handed on once a job
// has left. Files it ignores or that the intake refuses are remembered for the watching period
// and skipped, each as the entry it was: another file under the same name later is looked at
// afresh. Nothing that was not taken is ever deleted.
// Made and dropped by the hot-folder controller; the watch calls it on its watcher thread, the
// controller on its own threads. Scans of one folder run one at a time (the scan lock); the
// refused list and the flags have their own lock, taken inside the scan lock or alone.
#pragma once

#include "jobstore/HotFolderIntake.h"

#include "foundation/lang/HelperRounds.h"
#include "foundation/native/IfNativeObserver.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kelp::settings {
class PropHotFolder;
}

namespace kelp::jobstore {

class HotFolderObserver final : public foundation::IfNativeObserver {
public:
    // How long a file must stay unchanged (and closed) before it is handed on, so a client that
    // closes and reopens the file is not caught in between.
    static constexpr int GRACE_MSEC = 4000;
    // While files are within their grace, the folder is looked at again this often: a file
    // closed meanwhile starts its grace at most this late.
    static constexpr int SAMPLE_MSEC = 250;
    // Between those looks the folder itself is watched for names that come, go or are renamed:
    // a change brings the next look this long after the last one ended (or after as long as
    // that look's listing took, when longer), so a file dropped meanwhile starts its grace
    // about then rather than at the next sample.
    static constexpr int CHANGE_LOOK_MSEC = 10;
    // While files wait for room in the job list, the watcher looks for room this often.
    static constexpr int ROOM_POLL_MSEC = 1000;
    // A zero-length file younger than this is a client copy just begun: nothing is handed on.
    static constexpr int CLIENT_COPY_MSEC = 60000;
    static constexpr int WAIT_STOP_MSEC = 100;

    // Where time comes from: tests replace it so no scan sleeps for real.
    class Clock {
    public:
        virtual ~Clock() = default;
        // Milliseconds since the epoch.
        virtual qint64 now();
        // Sleeps msec, or less once woken() turns true (asked every few milliseconds).
        virtual void sleep(int msec, const std::function<bool()> &woken);
    };
    // Installs the clock every observer uses (nullptr: the real one); returns the one before.
    static Clock *setClock(Clock *clock);

    // The settings of a hot-folder number as the controller holds them now; nullptr when gone.
    using SettingsLookup = std::function<std::shared_ptr<settings::PropHotFolder>(int)>;

    // Runs one scan at once on the calling thread, so files that arrived while nobody watched
    // are taken (after their grace) before the watch starts.
    HotFolderObserver(int printerNo, int hotFolderNo, SettingsLookup settings);
    ~HotFolderObserver() override;

    // One scan; called for each change the watch reports. On the watcher's thread the scan lasts
    // until no file is within its grace and none waits for room. On another thread it lasts at
    // most one grace, or, while the watcher's scan runs, only asks that to look again.
    void update();
    void inspectFolder() override;
    // Asks the watch to end; the marks of ignored and refused files end with it.
    void setStop();
    bool queryStop() override;
    // Watching has begun: the notice, then one more scan for what came before the watch.
    void notifyStart() override;
    void notifyStop() override;
    // The controller is about to start the watch: waitStop now waits for its notifyStop.
    void notifyWatchRequested();
    // Returns once the watch has ended and with it the watching period (testing every 100 ms at
    // most); the observer may be dropped then.
    void waitStop();

    int getPrinterNo() const { return i_nmPrn; }
    int getHotFolderNo() const { return i_nmPort; }

private:
    // What one look at the folder left to do.
    struct Outcome {
        // The earliest time (ms, the clock's) at which a file's grace ends; 0 when none is due.
        qint64 iNextDue = 0;
        // Files that wait for room in the job list or on the disk.
        bool bHeld = false;
        // A client copy is in progress: nothing was handed on.
        bool bCoping = false;
        // The folder looked at, its change stamp (FileOperation::changeStampNs) taken before the
        // listing, whether that stamp was so recent that a later change may share it, and how
        // long the look took up to its hand-on (the clock's ms).
        QString sFolder;
        qint64 iFolderStamp = 0;
        bool bFolderFresh = false;
        qint64 iListMs = 0;
    };
    // A file as a scan last saw it, and since when (the clock's ms) it has looked so.
    struct Sighting {
        qint64 iSize = -1;
        qint64 iModified = 0;
        qint64 iSince = 0;
    };

    // A file whose grace is over, as the look found it.
    struct Ready {
        QString sName;
        QString sPath;
        Sighting oSighting;
    };
    enum class Handed { STARTED, HELD, FAILED };
    // An entry of the folder as the file system knows it (never what a link leads to): a name
    // that comes back for another file, folder or link has another one.
    struct EntryId {
        quint64 iDevice = 0;
        quint64 iInode = 0;
        quint32 iType = 0;
        // When the entry was made (ns since the epoch), where the file system keeps it; 0 else.
        qint64 iBornNs = 0;
        bool operator==(const EntryId &) const = default;
    };
    // A refused or ignored entry, by its full path and what stood there.
    struct Refused {
        QString sPath;
        EntryId oId;
    };
    static std::optional<EntryId> _queryEntryId(const QString &path);
    // Intakes run side by side for one look's ready files.
    static constexpr size_t INTAKES = HotFolderIntake::HOT_FOLDER_INTAKES;

    bool _isOsxCoping(const QString &folder);
    enum class ScanKind {
        WATCHER,  // until nothing is within its grace or waits for room
        BOUNDED,  // until the grace of what the first look saw is over
    };
    void _inspectFolder();
    void _scan(ScanKind kind);
    // One look at the folder: hands on what is ready; the first look of a scan also says what
    // waits for disk space.
    Outcome _look(bool first);
    // Hands the ready files to the intake, several at once; for each whether it became a
    // job, waits for room (or the watch's end) or was refused (said and marked here).
    std::vector<Handed> _handOn(HotFolderIntake &intake, int method, const QString &condition,
                                const std::vector<Ready> &ready);
    void _cleanup();
    // Whether the entry now at path is the one refused there; a mark whose entry went, or now
    // stands for another one, is dropped.
    bool _isRefused(const QString &path);
    void _refuse(const QString &path);
    // Drops the marks of the folder's names that its listing no longer holds.
    void _forgetRefusedGone(const QString &folder, const QStringList &names);
    QString _conditionName();

    const int i_nmPrn;
    const int i_nmPort;
    SettingsLookup i_oSettings;

    // Held across a whole scan (its waits and spool starts) and across the clean-up.
    std::recursive_mutex i_oScanLock;
    // Guarded by the scan lock.
    std::map<QString, Sighting> i_oSeen_m;
    bool i_bFullShown = false;
    // Guards the lists and the watching flags below.
    std::mutex i_oStateLock;
    std::condition_variable i_oStateChanged;
    std::vector<Refused> i_errPath_l;
    bool i_bWatching = false;
    bool i_bWatchPending = false;
    // The watcher's thread, and whether its scan is running (or about to): a scan asked for on
    // another thread then only asks it to look again.
    std::thread::id i_oWatcherThread;
    bool i_bWatcherScanning = false;
    bool i_bLookAgain = false;
    std::atomic<bool> i_bStop{false};
    // The threads the intakes of a look run on beside the scanning one: they stay between looks
    // and end with the observer.
    foundation::HelperRounds i_oIntakes{INTAKES};
};

} // namespace kelp::jobstore
