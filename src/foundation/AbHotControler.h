// Base type of the hot-folder controller of an engine core, as ClassUtil hands it out: the
// operations through which the condition windows, the start-up and exit sequences and the job
// commands create, share, rename, remove and watch hot folders. The job store's controller
// gives them their meaning; this base answers as an engine core without hot folders (nothing
// exists, every change fails). Hot folders are named by their number ("port"): 1 to 29 for the
// PostScript print methods, -1 downwards for the printer-command method. Thread use is the
// concrete class's.
#pragma once

#include <QtCore/QString>

#include <optional>

class QObject;

namespace kelp::foundation {

class IfHotFolderDriverInfo;

class AbHotControler {
public:
    virtual ~AbHotControler() = default;
    AbHotControler(const AbHotControler &) = delete;
    AbHotControler &operator=(const AbHotControler &) = delete;

    virtual bool updateDriver();
    virtual bool stopSpooler();
    // Every watched folder is asked to stop, then waited for (their clean-up included).
    virtual void stopAllFolder();
    virtual bool startSpooler();
    virtual bool startAllFolder();
    virtual void setMonitoring(bool monitoring);
    virtual bool setMethod(int hotFolderNo, int method);
    // Where information, warnings and retry questions go (a guidance pane or a window).
    virtual void setMessageComponent(QObject *component);
    virtual bool setCondition(int hotFolderNo, const QString &condition);
    virtual bool restartSpooler();
    virtual bool renamePrinter(int hotFolderNo, const QString &comment,
                               const QString &printerName, const QString &sharedPrinterName);
    virtual bool renameFolder(int hotFolderNo, const QString &newName);
    virtual bool removeSharePpdFolder();
    virtual bool removeShareFolder(int hotFolderNo);
    virtual bool removePrinter(int hotFolderNo);
    virtual bool removeFolder(int hotFolderNo);
    virtual bool removeFiles(int hotFolderNo);
    virtual bool removeAllPrinter();
    virtual bool isMonitoring();
    virtual bool isExistPort(int hotFolderNo);
    // One scan of every watched folder on the calling thread (after jobs were deleted).
    virtual void inspectAllFolder();
    // The folder's settings, owned by the controller; nullptr for an unknown number.
    virtual IfHotFolderDriverInfo *getProperty(int hotFolderNo);
    // The lowest free number of 1 to 29 / -1 downwards; none when all are used.
    virtual std::optional<int> getNewPort();
    virtual std::optional<int> getNewVqxPort();
    // "Method" / "Condition" of the folder; 0 / a null text for an unknown number.
    virtual int getMethod(int hotFolderNo);
    virtual QObject *getMessageComponent();
    virtual QString getCondition(int hotFolderNo);
    virtual bool addSharePpdFolder();
    virtual bool addShareFolder(int hotFolderNo, const QString &shareName);
    virtual bool addPrinter(int hotFolderNo);
    virtual bool addFolder(int printerNo, int hotFolderNo, int method, const QString &condition,
                           const QString &comment);
    virtual bool addAllPrinter();
    // Sets "PrinterName" and "SharedPrinter" of the folder's settings in memory, before
    // addPrinter installs the driver printer under them (the condition controllers name it
    // after the condition); false for an unknown number.
    virtual bool setPrinterNames(int hotFolderNo, const QString &printerName,
                                 const QString &sharedPrinterName);

protected:
    AbHotControler() = default;
};

} // namespace kelp::foundation
