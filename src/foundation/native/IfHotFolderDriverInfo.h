// What the printer-driver library reads of one hot folder's settings and where it reports what
// it found installed. The hot-folder settings implement it; the hot-folder controller owns the
// object and passes it for the duration of one library call, on the calling thread.
#pragma once

#include "foundation/native/IfHotFolderShareInfo.h"

namespace kelp::foundation {

class IfHotFolderDriverInfo : public IfHotFolderShareInfo {
public:
    // The driver printer's share name ("SharedPrinter").
    virtual QString querySharedPrinterName() const = 0;
    // The printer number the folder's jobs belong to ("PrinterNo").
    virtual int queryPrinterNo() const = 0;
    // The port monitor's name and library file name.
    virtual QString queryPortMonitorName() const = 0;
    virtual QString queryPortMonitorFileName() const = 0;
    // The driver printer's name before its last rename.
    virtual QString queryLastPrinterName() const = 0;
    // The share's remark and the driver printer's comment ("Comment").
    virtual QString queryComment() const = 0;

    // Answers of the library's existence tests.
    virtual void notifyPrinterExistence(bool exists) = 0;
    virtual void notifyPortExistence(bool exists) = 0;
    virtual void notifyMonitorExistence(bool exists) = 0;
    virtual void notifyDriverExistence(bool exists) = 0;
};

} // namespace kelp::foundation
