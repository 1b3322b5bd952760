// The paths that deferred removal could not delete yet (java.io.File.deleteOnExit): kept in a
// process-wide list and deleted when the process ends normally. Any thread; the list has its
// own lock.
#pragma once

#include <QtCore/QStringList>

namespace kelp::foundation {

class DeleteOnExitHook {
public:
    // Marks a path (once; marking it again changes nothing). The first mark arranges the
    // deletion at the end of the process.
    static void add(const QString &path);
    // The marked paths, in the order they were first marked.
    static QStringList getPaths();
    // Deletes every marked path and forgets them all; the end of the process calls it, tests
    // call it directly. Contents are deleted before their folders, so a marked folder goes when
    // everything in it was marked too; a folder still holding an unmarked entry stays, as do
    // paths that still cannot be deleted. Never follows a link: a link is deleted, not its
    // target.
    static void runHook();
};

} // namespace kelp::foundation
