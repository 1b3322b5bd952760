// Hands the files of the hot folders to the job controller's spool start: installed as the job
// store's spool starter at start-up, so the hot-folder watchers reach the engine above them.
// Stateless; any thread (the watchers call it on theirs).
#pragma once

#include "jobstore/IfSpoolStarter.h"

namespace kelp::engine {

class HotFolderSpool final : public jobstore::IfSpoolStarter {
public:
    bool startSpool(int printerNo, const QString &inputPath, int method, const QString &condition,
                    bool copy, jobstore::IntakeTurn::Seat seat) override;
    bool hasRoom(int method) override;
    int queryRoomLeft(int method) override;

    // Installs the process-wide object as the job store's spool starter.
    static void install();
};

} // namespace kelp::engine
