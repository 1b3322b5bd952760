// The job store's part of a file's intake, from the menu as from a hot folder: the job of a
// print method made of an input file with the printer's saved condition. The job engine then
// starts the job's spool. Any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {
class STRING;
} // namespace kelp::foundation

namespace kelp::jobstore {

class SpoolIntake {
public:
    // Makes the method's job (0 colour, 1 application separation, 2 RIP separation, 3
    // printer-command file) of the file at inputPath with the printer's saved condition of that
    // name (a printer-command job takes none); key gets the new job's key. With forceCopy false
    // the file is moved into the job folder where it can be. A failure is thrown as an abnormal
    // return (the directory controller has told the operator why).
    static void makeJob(int printerNo, const QString &inputPath, int method,
                        const QString &conditionName, bool forceCopy, foundation::STRING &key);
};

} // namespace kelp::jobstore
