// What the file-sharing set-up reads of one hot folder's settings: its share, its spooler for
// Macintosh printing and the printer behind it. The hot-folder settings implement it; callers
// own the object and pass it for the duration of one call.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfHotFolderShareInfo {
public:
    virtual ~IfHotFolderShareInfo() = default;

    // The hot folder's share name ("HotShare").
    virtual QString queryHotShareName() const = 0;
    // The hot folder's path ("HotDir").
    virtual QString queryHotFolderName() const = 0;
    // "<printer name>_<host name>", cut to 31 characters.
    virtual QString queryMaclanSpoolerName() const = 0;
    // The PPD file's name.
    virtual QString queryPpdFileName() const = 0;
    // The printer's port name ("PortName").
    virtual QString queryPortName() const = 0;
    // The printer's name ("PrinterName").
    virtual QString queryPrinterName() const = 0;
};

} // namespace kelp::foundation
