// The paths that deferred removal could not delete yet (java.io.File.deleteOnExit): kept in a
// process-wide list and deleted when the process ends, however it ends: a normal exit, or the
// exit and abort sequences, which end with std::quick_exit. Kept in a file as well (keepIn), the
// marks of a process that died before its end are deleted at the next start. Any thread; the
// list has its own lock.
#pragma once

#include <QtCore/QStringList>

namespace kelp::foundation {

class DeleteOnExitHook {
public:
    // Marks a path (once; marking it again changes nothing). The first mark arranges the
    // deletion at the end of the process. While the marks are kept in a file, the file is
    // written anew, durably, before this returns.
    static void add(const QString &path);
    // The marked paths, in the order they were first marked.
    static QStringList getPaths();
    // Deletes every marked path and forgets them all; the end of the process calls it, tests
    // call it directly. Contents are deleted before their folders, so a marked folder goes when
    // everything in it was marked too; a folder still holding an unmarked entry stays, as do
    // paths that still cannot be deleted. Never follows a link: a link is deleted, not its
    // target. The file the marks are kept in then names only the marked paths that are still
    // there (and goes when none is).
    static void runHook();
    // Keeps the marks in file from now on. The paths a file of an earlier process names are
    // deleted first, as the end of that process would have done; those still there stay
    // marked. Then the file is written with this process's marks. Called once at start, after
    // the program knows it runs alone on its installation; an empty name stops keeping the
    // marks in a file (tests).
    static void keepIn(const QString &file);
};

} // namespace kelp::foundation
