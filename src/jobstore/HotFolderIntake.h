// How a hot folder's files become jobs: the job store's own intake counts the room in the job
// list, looks the folder's saved condition up, makes the job (in the turn of the file's batch)
// and hands it to the engine's spool start (IfSpoolStarter) in one call. A test puts an intake
// of its own in its place. Any thread (the watchers call it on theirs).
#pragma once

#include "jobstore/IntakeTurn.h"

#include <QtCore/QString>

namespace kelp::jobstore {

class HotFolderIntake {
public:
    // How many files one hot folder hands on side by side at most.
    static constexpr int HOT_FOLDER_INTAKES = 8;

    virtual ~HotFolderIntake() = default;

    // Makes a job of the file for the printer, print method and saved condition and starts its
    // spool; with copy false the file is moved into the new job folder. seat is the file's place
    // in the batch of files handed on together: its job is keyed, listed and queued in the
    // batch's order. false when no job was started (the operator has been told why).
    virtual bool takeFile(int printerNo, const QString &inputPath, int method,
                          const QString &condition, bool copy, IntakeTurn::Seat seat) = 0;
    // Whether the print method's job list can take one more job now. A hot-folder file that
    // finds no room stays in its folder until a job has left.
    virtual bool hasRoom(int method) = 0;
    // How many files may be handed on side by side now: no more than the job list has places
    // for (each is still checked with hasRoom as it goes). One at a time unless said otherwise.
    virtual int queryRoomLeft(int method) { return hasRoom(method) ? 1 : 0; }

    // The installed intake; else the job store's own while the engine's spool start is
    // installed; else nullptr (the files wait).
    static HotFolderIntake *getInstance();
    // Installs (or, with nullptr, removes) an intake in place of the job store's own and returns
    // the one installed before. The caller keeps it alive until it is removed again.
    static HotFolderIntake *setInstance(HotFolderIntake *instance);
};

} // namespace kelp::jobstore
