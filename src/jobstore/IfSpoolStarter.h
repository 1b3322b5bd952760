// The spool start of the job engine, as the hot folders hand files on: the engine's job
// controller installs it at start-up (it sits above the job store). Until it is installed the
// hot folders take no file, so nothing is refused for want of an engine. Any thread.
#pragma once

#include "jobstore/IntakeTurn.h"

#include <QtCore/QString>

namespace kelp::jobstore {

class IfSpoolStarter {
public:
    // How many files one hot folder hands on side by side at most.
    static constexpr int HOT_FOLDER_INTAKES = 8;

    virtual ~IfSpoolStarter() = default;

    // Makes a job of the file for the printer, print method and saved condition; with copy
    // false the file is moved into the new job folder. seat is the file's place in the batch
    // of files handed on together: its job is keyed, listed and queued in the batch's order.
    // false when no job was made (the engine has told the operator why).
    virtual bool startSpool(int printerNo, const QString &inputPath, int method,
                            const QString &condition, bool copy, IntakeTurn::Seat seat) = 0;
    // Whether the print method's job list can take one more job now. A hot-folder file that
    // finds no room stays in its folder until a job has left.
    virtual bool hasRoom(int method) = 0;
    // How many files may be handed on side by side now: no more than the job list has places
    // for (each is still checked with hasRoom as it goes). One at a time unless said otherwise.
    virtual int queryRoomLeft(int method) { return hasRoom(method) ? 1 : 0; }

    // The installed object, nullptr while none is.
    static IfSpoolStarter *getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static IfSpoolStarter *setInstance(IfSpoolStarter *instance);
};

} // namespace kelp::jobstore
