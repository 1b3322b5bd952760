// Port settings that can also divert the printer-command data of a job into a dump file: the port
// access names each job's dump file from the next index. Implemented by the USB 2.0, IEEE 1394,
// print-server and null port settings; called on the thread that prepares a print job.
#pragma once

#include <QtCore/QString>

namespace kelp::settings {

class IfVqxDebugPortProperty {
public:
    virtual ~IfVqxDebugPortProperty() = default;

    virtual void setVqxFilePath(const QString &path) = 0;
    virtual QString queryVqxFilePath() const = 0;
    // Whether data is diverted at all ("MaxFileOutput" above 0).
    virtual bool queryVqxFileOutput() const = 0;
    // The current index, then advances it, starting again at 0 when it reaches "MaxFileOutput".
    // Atomic: concurrent jobs never get the same index from one step.
    virtual int getVqxFileIndex() = 0;
};

} // namespace kelp::settings
