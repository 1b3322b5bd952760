// Base type of the hot-folder controller of an engine core, as ClassUtil hands it out. The job
// store's hot-folder controller derives from it and gives it its operations; the operations
// here are the ones the print-condition controllers bind their hot folders with. A hot folder
// is named by its number ("port"): 1 to MAX_PORT for the PostScript methods, -1 down to minus
// the maximum printer count for printer-command files. Operations that the concrete class does
// not override refuse (false, none). Messages go to the component set by setMessageComponent.
// Thread use is the concrete class's.
#pragma once

#include <QtCore/QString>

#include <optional>

class QObject;

namespace kelp::foundation {

class AbHotControler {
public:
    // Hot folders of the PostScript methods.
    static constexpr int MAX_PORT = 29;

    virtual ~AbHotControler() = default;
    AbHotControler(const AbHotControler &) = delete;
    AbHotControler &operator=(const AbHotControler &) = delete;

    // The lowest free number from 1 to MAX_PORT; none when all are taken.
    virtual std::optional<int> getNewPort();
    // The first free number -1, -2, ... down to minus the maximum printer count; none when all
    // are taken.
    virtual std::optional<int> getNewVqxPort();
    // Whether the number has hot-folder settings.
    virtual bool isExistPort(int port);
    virtual void setMessageComponent(QObject *component);

    // Makes the folder "<hot root>/<condition>" and its settings, and watches it while
    // watching is on.
    virtual bool addFolder(int printerNo, int port, int method, const QString &condition,
                           const QString &comment);
    // Stops watching, deletes the folder tree and forgets the number with its settings file.
    virtual bool removeFolder(int port);
    // Deletes the files in the folder.
    virtual bool removeFiles(int port);
    virtual bool renameFolder(int port, const QString &name);
    virtual bool addShareFolder(int port, const QString &shareName);
    virtual bool removeShareFolder(int port);
    // Installs (removes) the folder's driver printer under its "PrinterName" and
    // "SharedPrinter".
    virtual bool addPrinter(int port);
    virtual bool removePrinter(int port);
    virtual bool renamePrinter(int port, const QString &comment, const QString &printerName,
                               const QString &sharedPrinter);
    // Stores "Condition" and saves the settings.
    virtual bool setCondition(int port, const QString &condition);
    // Sets "PrinterName" and "SharedPrinter" of the folder's settings in memory, before
    // addPrinter installs the driver printer under them; false for an unknown number.
    virtual bool setPrinterNames(int port, const QString &printerName,
                                 const QString &sharedPrinter);

protected:
    AbHotControler() = default;
};

} // namespace kelp::foundation
