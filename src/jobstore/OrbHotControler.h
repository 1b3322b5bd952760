// The hot-folder controller of the Orb core: owns every hot folder (its folder, its settings
// file, its network share, its AppleTalk share and spooler and, for the PostScript methods, its
// driver printer on a port of the system's port monitor) and the watching of each folder.
// Process-wide singleton made on first use (tests may make their own). Folders are changed from
// one thread at a time (start-up, exit, event thread, a condition change's worker), which the
// callers ensure; the settings and observer maps have their own locks and the watching switch,
// startAllFolder and stopAllFolder take the controller's lock. Lock order: the controller's
// lock, then an observer map or settings map lock (never held while an observer scans).
#pragma once

#include "settings/IfVqxHotFolder.h"
#include "settings/PropHotFolder.h"

#include "foundation/AbHotControler.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace kelp::foundation {
class OrbPsDriver;
}

namespace kelp::jobstore {

class HotFolderObserver;

class OrbHotControler final : public foundation::AbHotControler, public settings::IfVqxHotFolder {
public:
    // Hot-folder numbers of the PostScript print methods.
    static constexpr int MIN_PORT = 1;
    static constexpr int MAX_PORT = 29;
    // Where a driver's registration is left behind by its removal.
    static constexpr const char *RKEY_DRIVERS_ =
        "SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\"
        "Version-3\\";
    static constexpr const char *SHARE_PPD = "PPD";

    // Reads every hot folder's settings file (or its surviving backup) from the Env folder and
    // installs itself as the settings store's printer-command hot folder.
    OrbHotControler();
    ~OrbHotControler() override;

    static OrbHotControler &getInstance();
    // Enters the class in the class registry under "OrbHotControler"; false when taken.
    static bool registerClass();

    bool updateDriver() override;
    bool stopSpooler() override;
    void stopAllFolder() override;
    bool startSpooler() override;
    bool startAllFolder() override;
    void setMonitoring(bool monitoring) override;
    bool setMethod(int hotFolderNo, int method) override;
    void setMessageComponent(QObject *component) override;
    bool setCondition(int hotFolderNo, const QString &condition) override;
    bool restartSpooler() override;
    bool renamePrinter(int hotFolderNo, const QString &comment, const QString &printerName,
                       const QString &sharedPrinterName) override;
    bool renameFolder(int hotFolderNo, const QString &newName) override;
    bool removeSharePpdFolder() override;
    bool removeShareFolder(int hotFolderNo) override;
    bool removePrinter(int hotFolderNo) override;
    bool removeFolder(int hotFolderNo) override;
    bool removeFiles(int hotFolderNo) override;
    bool removeAllPrinter() override;
    bool isMonitoring() override;
    bool isExistPort(int hotFolderNo) override;
    void inspectAllFolder() override;
    settings::PropHotFolder *getProperty(int hotFolderNo) override;
    std::optional<int> getNewPort() override;
    std::optional<int> getNewVqxPort() override;
    int getMethod(int hotFolderNo) override;
    QObject *getMessageComponent() override;
    QString getCondition(int hotFolderNo) override;
    bool addSharePpdFolder() override;
    bool addShareFolder(int hotFolderNo, const QString &shareName) override;
    bool addPrinter(int hotFolderNo) override;
    bool addFolder(int printerNo, int hotFolderNo, int method, const QString &condition,
                   const QString &comment) override;
    bool addAllPrinter() override;
    bool setPrinterNames(int hotFolderNo, const QString &printerName,
                         const QString &sharedPrinterName) override;

    // settings::IfVqxHotFolder
    std::optional<QString> queryHotDir(int hotFolderNo) const override;

    // The settings as shared with the watchers; nullptr for an unknown number.
    std::shared_ptr<settings::PropHotFolder> findProperty(int hotFolderNo) const;
    // Whether the folder is watched now.
    bool isWatching(int hotFolderNo) const;

private:
    bool _stopSpooler();
    bool _startSpooler();
    // Starts the print spooler after this controller stopped it: a failed start is reported
    // with the retry question and tried again until it runs or the operator gives up (logged).
    bool _startSpoolerAgain();
    // Stops and starts the spooler; the start is _startSpoolerAgain, so a restart never leaves
    // it stopped without the operator knowing.
    bool _restartSpooler();
    bool _startFolder(int hotFolderNo);
    void _stopFolder(int hotFolderNo);
    bool _repareFolder(int hotFolderNo);
    bool _addPrinter(int hotFolderNo);
    bool _removePrinter(int hotFolderNo);
    bool _addMaclanSpooler(int hotFolderNo);
    bool _removeMaclanSpooler(int hotFolderNo);
    bool _isExistPort(int hotFolderNo) const;
    QObject *_getMessageComponent();
    bool _removeBaseAllPrinter();
    bool _removePpdFolderFiles();
    void _deleteDriverKey(const QString &printerName);

    // The native share test of a folder; none when the test failed.
    std::optional<bool> _isShared(const QString &folder);
    // Shares / stops sharing a folder with the notice before and the warning on failure.
    bool _shareFolder(const QString &folder, const QString &shareName, const QString &comment);
    bool _unshareFolder(const QString &folder, const QString &shareName);
    // Runs an operation's body; an exception goes to the central handler, whose answer is the
    // result (false for a failure, true for a control exception that ends the operation early).
    static bool _guarded(const std::function<bool()> &body);
    // _guarded for an operation on one folder: false at once for a number without settings.
    bool _withFolder(int hotFolderNo,
                     const std::function<bool(const std::shared_ptr<settings::PropHotFolder> &)> &body);
    // Repeats step until it answers 0 or the operator answers "no" to the retry question on
    // errorText; before runs ahead of every attempt.
    bool _retry(const std::function<int()> &step, const QString &errorText,
                const std::function<void()> &before = {});
    // Whether the folder has an AppleTalk share of its own (server installed, editable method).
    bool _usesMaclan(const settings::PropHotFolder &hot);
    // The message text of key with its arguments.
    static QString _text(const char *key, const QVariantList &arguments = {});
    void _quietInfo(const QString &text);
    void _warning(const QString &text);
    std::map<int, std::shared_ptr<settings::PropHotFolder>> _properties() const;

    foundation::OrbPsDriver &i_procDrv;
    QString i_sWinDvrDir;

    mutable std::mutex i_oPropLock;
    std::map<int, std::shared_ptr<settings::PropHotFolder>> i_propHot_m;
    // Numbers whose settings file was refused at load ("HotDir" not directly below the hot
    // root): never handed out again, so the file is not written over.
    std::set<int> i_nmRefused_s;
    mutable std::mutex i_oObsvrLock;
    std::map<int, std::shared_ptr<HotFolderObserver>> i_obsvrHot_m;
    std::recursive_mutex i_oLock;
    bool i_bMonitoring = true;
};

} // namespace kelp::jobstore
