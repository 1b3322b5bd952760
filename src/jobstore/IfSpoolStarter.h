// The spool start of the job engine, for a job the job store has just made of a hot folder's
// file: the engine's job controller installs it at start-up (it sits above the job store). Until
// it is installed the hot folders take no file, so nothing is refused for want of an engine.
// Any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::jobstore {

class IfSpoolStarter {
public:
    virtual ~IfSpoolStarter() = default;

    // Starts the spool of the print method's new job key, made for the printer of the file at
    // inputPath (the name the operator is told); a printer-command job is listed and reported
    // at once. false when nothing was started (the engine has told the operator why).
    virtual bool startSpool(int printerNo, int method, const QString &key,
                            const QString &inputPath) = 0;

    // The installed object, nullptr while none is.
    static IfSpoolStarter *getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfSpoolStarter *setInstance(IfSpoolStarter *instance);
};

} // namespace kelp::jobstore
