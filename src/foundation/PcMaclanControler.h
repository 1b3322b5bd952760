// Set-up of the outside PC file-sharing product (AppleTalk file and print servers): detects it
// and writes its registry keys for shared hot folders, the shared PPD folder, print spoolers and
// the file-server parameters, stopping and restarting the product's service around each change.
// Process-wide singleton; runs on the caller's thread (start-up, hot-folder change commands).
// The file server's parameters are only ever set to their safe values: encrypted logins stay
// on and saved passwords stay off.
#pragma once

#include "foundation/native/IfServiceControl.h"

#include <QtCore/QString>

#include <functional>
#include <mutex>

class QObject;

namespace kelp::foundation {

class IfHotFolderShareInfo;
class RegistryAccess;

class PcMaclanControler {
public:
    static constexpr const char *RKEY_PRODUCT = "Software\\Miramar Systems, Inc.";
    static constexpr const char *RKEY_INSTALL_PARAMS =
        "Software\\Miramar Systems, Inc.\\InstallParams";
    static constexpr const char *RENT_BOOT_PATH = "BootPath";
    static constexpr const char *RKEY_SHAREPOINTS_ =
        "Software\\Miramar Systems, Inc.\\File Server\\Profiles\\Sharepoints\\";
    static constexpr const char *RKEY_SPOOLERS_ =
        "Software\\Miramar Systems, Inc.\\Print Server\\Profiles\\Spoolers32\\";
    static constexpr const char *RKEY_SERVER_NAME =
        "Software\\Miramar Systems, Inc.\\File Server\\Profiles\\ServerParms\\Name";
    static constexpr const char *RKEY_ENCRYPTED_LOGINS =
        "Software\\Miramar Systems, Inc.\\File Server\\Profiles\\ServerParms\\"
        "Encrypted Logins Enabled";
    static constexpr const char *RKEY_REBUILD_DATABASE =
        "Software\\Miramar Systems, Inc.\\File Server\\Profiles\\ServerParms\\"
        "Always Rebuild Database";
    static constexpr const char *RKEY_SAVE_PASSWORD =
        "Software\\Miramar Systems, Inc.\\File Server\\Profiles\\ServerParms\\AllowSavePassword";
    static constexpr const char *AT_SPOOL_EXE = "ATSPOOL.EXE";
    static constexpr const char *AT_SERVER_EXE = "ATSERVER.EXE";

    // Created on first use (class lock).
    static PcMaclanControler &getInstance();
    // Drops the singleton; the next getInstance() creates a new one and checks again. A
    // reference obtained before stays valid.
    static void disposeInstance();

    // Runs the installation check once, then answers from its result.
    bool isInstalled();
    // The product's folder without (with) a trailing separator; empty when not installed.
    QString getRootDirectory();
    QString getRootDirectory_();
    // The print-server and file-server programs in the product's folder.
    QString getAtSpoolPath();
    QString getAtServerPath();

    // Messages of the set-up (and of the service-control and registry libraries) are shown
    // with this component as parent.
    void setMessageComponent(QObject *component);

    // Every result is true for success and for nothing to do.
    bool copyPpd();
    bool setupFileServer();
    bool addShareFolder(const IfHotFolderShareInfo &hotFolder);
    bool removeShareFolder(const IfHotFolderShareInfo &hotFolder);
    bool addSharePpdFolder();
    bool removeSharePpdFolder();
    bool addSpooler(const IfHotFolderShareInfo &hotFolder);
    bool removeSpooler(const IfHotFolderShareInfo &hotFolder);

private:
    using Service = IfServiceControl::Service;

    PcMaclanControler();

    RegistryAccess *_registry();
    void _checkInstalled();
    static QChar _separator(const QString &root);
    QObject *_messageParent() const;
    void _quietInfo(const char *key, const QString &argument) const;
    void _warning(const char *key, const QString &argument) const;
    // Logs the request, then stops (starts) the service; a failure shows its message (an error
    // for the file server, a warning for the print server).
    bool _stopService(Service service, const QString &displayName) const;
    bool _startService(Service service, const QString &displayName) const;
    // The shared steps of the four share and spooler changes: nothing to do when the key is
    // already as wanted; else stop the service, show the info, change, show the warning on
    // failure, start the service again.
    bool _changeKey(Service service, const QString &name, const QString &key, bool add,
                    const char *infoKey, const char *failKey, const QString &argument,
                    const std::function<bool(RegistryAccess &)> &change);
    bool _shareFolder(const QString &shareName, const QString &folder, bool add,
                      const char *infoKey, const char *failKey);

    std::mutex i_oLock;
    QString i_sRootDir;
    RegistryAccess *i_procReg = nullptr;
    bool i_bChecked = false;
    bool i_bInstalled = false;
};

} // namespace kelp::foundation
