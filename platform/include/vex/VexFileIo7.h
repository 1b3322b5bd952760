// "VexFileIo7": files, disks, shares, file versions and folder watching.
#pragma once

#include "vex/VexNative.h"

namespace kelp::vex {

// The folder observer of folderWatching; called on the watching thread.
class IfVexFolderObserver {
public:
    virtual ~IfVexFolderObserver() = default;
    virtual void notifyStart() = 0;
    virtual void inspectFolder() = 0;
    virtual bool queryStop() = 0;
    virtual void notifyStop() = 0;
};

class IfVexFileIo7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexFileIo7";

    virtual int removeShareFolder(IfVexCallback *cb, const QString &shareName) = 0;
    virtual int removeFile(IfVexCallback *cb, const QString &path) = 0;
    virtual int removeDirectory(IfVexCallback *cb, const QString &path) = 0;
    virtual int moveFile(IfVexCallback *cb, const QString &source, const QString &target,
                         bool flag) = 0;
    virtual bool isUsing(IfVexCallback *cb, const QString &path) = 0;
    virtual int isSharing(IfVexCallback *cb, const QString &folder, bool &sharing) = 0;
    virtual QString getWindowsDir(IfVexCallback *cb) = 0;
    virtual int getVersionInfo(IfVexCallback *cb, const QString &path, qint32 &v1, qint32 &v2,
                               qint32 &v3, qint32 &v4) = 0;
    virtual qint64 getDiskSpace(IfVexCallback *cb, const QString &path) = 0;
    virtual qint64 getDiskFreeSpace(IfVexCallback *cb, const QString &path) = 0;
    // Blocks until observer->queryStop() answers true; returns after notifyStop().
    virtual int folderWatching(IfVexCallback *cb, const QString &folder,
                               IfVexFolderObserver *observer) = 0;
    virtual int copyFile(IfVexCallback *cb, const QString &source, const QString &target,
                         bool flag) = 0;
    virtual int addShareFolder(IfVexCallback *cb, const QString &folder, const QString &shareName,
                               const QString &comment) = 0;
    // copyFile whose copy is put in place (temporary, rename) without waiting for the disk: the
    // caller syncs its data and its folder later, together with the other files of one step.
    virtual int copyFileUnsynced(IfVexCallback *cb, const QString &source, const QString &target,
                                 bool flag) = 0;
    // Moves source into folder under name (one component), never over anything standing there
    // and never through a link: folder is opened once, as a real folder whose resolved path is
    // folder itself, and everything after is made relative to that descriptor. Across drives
    // the bytes are first written to "<staging>.XXXXXX" in that folder, held under an exclusive
    // flock (VexHeldTemporary) until it is linked to name and removed. A name taken by then
    // fails with EEXIST; source then stays where it is.
    virtual int moveFileInto(IfVexCallback *cb, const QString &source, const QString &folder,
                             const QString &name, const QString &staging) = 0;
};

} // namespace kelp::vex
