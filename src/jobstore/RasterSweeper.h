// Deletes folders of a job's old raster files on a thread of its own. The files are first moved
// out of the job's folder into a hidden folder beside it (a rename, which costs next to nothing),
// so that the job's folder is ready for new files at once, while freeing the files' blocks and
// cached pages (most of a removal's time) runs beside whatever comes next. A folder left behind
// by a process that ended before its turn came is handed over again by the next removal of the
// same job, by the job's deletion or by the next start's listing.
// Any thread; the worker starts on the first hand-over and ends with the process (what it has
// not reached stays on disk for a later removal).
#pragma once

#include <QtCore/QString>

namespace kelp::jobstore {

class RasterSweeper {
public:
    // The hidden folder beside the job folder key (under the job root orgDir, which ends with a
    // separator) that takes the job's raster files on their way out.
    static QString asideFolder(const QString &orgDir, const QString &key);
    // Deletes the folder and everything in it on the worker, in the order handed over; a
    // missing folder is nothing to do.
    static void sweep(const QString &folder);
    // Hands every such folder under the job root orgDir to the worker: what an ended process
    // left, found by the next start's listing. Only a process's first call for a job root looks
    // (later ones have nothing an ended process left); linked entries are not the sweeper's.
    static void sweepLeftovers(const QString &orgDir);
    // Whether every folder handed over so far was dealt with (tests wait on it).
    static bool isIdle();
};

} // namespace kelp::jobstore
