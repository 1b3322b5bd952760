// Starts the spool of the jobs the hot folders' intake has made: installed as the job store's
// spool starter at start-up, so a job the job store made of a hot folder's file reaches the
// engine above it in one call. Stateless; any thread (the watchers call it on theirs).
#pragma once

#include "jobstore/IfSpoolStarter.h"

namespace kelp::engine {

class HotFolderSpool final : public jobstore::IfSpoolStarter {
public:
    bool startSpool(int printerNo, int method, const QString &key,
                    const QString &inputPath) override;

    // Installs the process-wide object as the job store's spool starter.
    static void install();
};

} // namespace kelp::engine
