// Wrapper of the native file library "VexFileIo7": file copy, move and removal, disk figures,
// network shares, file versions and folder watching. Process-wide singleton; any thread. All
// operations except getWindowsDir, getVersionInfo and folderWatching take one call at a time,
// so several watcher threads may block in folderWatching while other calls go on.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <QtCore/QString>

#include <cstdint>

namespace kelp::foundation {

class BOOLEAN;
class INTEGER;
class IfNativeObserver;

class NativeFileIo : public AbRipNativeParent {
public:
    // Created on first use (class lock).
    static NativeFileIo &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid (a watcher thread may still block in it).
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    // Every int result is one of the NATIVE_* codes; a failure has been reported through
    // notifyError before the call returns.
    int removeShareFolder(const QString &shareName);
    int removeFile(const QString &path);
    // Removes an empty folder only.
    int removeDirectory(const QString &path);
    // flag true: an existing target is replaced; false: an existing target is a failure.
    int moveFile(const QString &source, const QString &target, bool flag);
    // true while another descriptor holds a lock on the file (also when that cannot be told).
    bool isUsing(const QString &path);
    int isSharing(const QString &folder, BOOLEAN &sharing);
    // Empty when the folder cannot be given.
    QString getWindowsDir();
    // The file's version, most significant number first.
    int getVersionInfo(const QString &path, INTEGER &v1, INTEGER &v2, INTEGER &v3, INTEGER &v4);
    // Bytes of the drive holding the path; -1 when the drive cannot be read.
    std::int64_t getDiskSpace(const QString &path);
    std::int64_t getDiskFreeSpace(const QString &path);
    // Blocks while the folder is watched; see IfNativeObserver for the calls it makes.
    int folderWatching(const QString &path, IfNativeObserver *observer);
    // flag true: an existing target is replaced; false: an existing target is a failure.
    int copyFile(const QString &source, const QString &target, bool flag);
    // copyFile without waiting for the disk: the caller syncs the copy and its folder later.
    int copyFileUnsynced(const QString &source, const QString &target, bool flag);
    int addShareFolder(const QString &folder, const QString &shareName, const QString &comment);
    // Moves source into folder under name, never over anything there and never through a link:
    // folder must be a real folder whose resolved path is folder itself. Across drives the copy
    // is written to "<staging>.XXXXXX" in folder first. Not one call at a time: a copy across
    // drives may take long, and nothing of this wrapper's state is used but its error report.
    int moveFileInto(const QString &source, const QString &folder, const QString &name,
                     const QString &staging);

private:
    NativeFileIo();
};

} // namespace kelp::foundation
