// The one way the running program ends itself: the orderly exit (cancel the jobs, stop the hot
// folders, restart the separate RIP service stopped at start, write the settings backups,
// release the native libraries, status 0) and the abort sequence (stop what runs, release the
// libraries, status 1). It is the foundation's shut-down controller. Before the main window
// exists a request runs on the caller's thread; afterwards the windows are disabled and a
// shut-down thread runs it. The first accepted request is the only one: later ones return.
#pragma once

#include "foundation/logging/IfEpilogue.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <functional>
#include <mutex>

namespace kelp::foundation {
class NativeLibraryOrder;
}

namespace kelp::shell {

class Epilogue : public foundation::IfEpilogue {
public:
    // The extension of the settings archives in the backup folder.
    static constexpr const char *BACKUP_EXTENSION = "lmare";

    // Ends the process with the status (normally it does not return).
    using Ender = std::function<void(int status)>;

    static Epilogue &getInstance();

    Epilogue();

    // Orderly exit unless orderly is false or memory ran out (then the abort sequence).
    void exit(bool orderly) override;
    void abort() override;

    // Ends the process at once with the status, without the shut-down sequence (a start that
    // failed before any library was initialised, or a maintenance mode that finished).
    void endProcess(int status);

    // The archives of the orderly exit, in writing order: {name, folder or file to pack}.
    struct Archive {
        QString sName;
        QString sSource;
    };
    static QList<Archive> queryArchives();

    // Seams: the process end, the libraries' release order and the disabling of every window
    // (installed by the start-up, which knows the windows).
    void setEnder(Ender ender);
    void setLibraryOrder(foundation::NativeLibraryOrder *order);
    void setWindowDisabler(std::function<void()> disabler);
    // Accepts a request again, the program no longer marked as ending (tests).
    void resetForTest();

private:
    bool _isTerminable();
    // Marks the first accepted request; false for every later one.
    bool _accept();
    void _request(bool abnormal);
    void _run(bool abnormal);
    void _disableWindows();
    void _exit();
    void _abort();
    void _stopRunning(bool cancelJobs);
    void _stopHotFolders();
    void _startSirocco();
    void _backupFiles();
    // Logs that the settings backup at path was not written (the exit goes on).
    static void _warnNotBackedUp(const QString &path);
    void _dllFinalize();
    void _end(int status, bool orderly);

    std::mutex i_oLock;
    Ender i_fnEnder;
    foundation::NativeLibraryOrder *i_pLibraries = nullptr;
    std::function<void()> i_fnDisableWindows;
    std::atomic<bool> i_bAccepted{false};
};

} // namespace kelp::shell
