// The program's one toolbox for the file system: existence, copies and moves of files and trees,
// renames, removals (at once, deferred to the end of the process, or retried with a question to
// the operator), folder creation, listings, times, sizes, comparison and folder watching.
// Static and stateless; any thread. Nothing is locked: two threads on one tree see each other.
//
// A child path is always folder + "/" + name. Operations that take an exception handler hand it
// a failing file-system step and return its verdict (true: go on as if the step had worked);
// copyFile and moveFile report to the default handler and fail. Basic operations never show a
// message and leave partial results in place; the ...Retry forms ask the operator.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <chrono>
#include <functional>
#include <optional>

namespace kelp::foundation {

class AbExceptionHandler;
class BOOLEAN;
class FilenameFilter;
class IfNativeObserver;

class FileOperation {
public:
    // Attempts of a memory-reclaiming retry before the operator is asked, and the pause between.
    static constexpr int MAX_GC_RETRY = 10;
    static constexpr std::chrono::milliseconds GC_INTVL{100};
    // Size of each of the two read buffers of compareFile.
    static constexpr int MAX_COMPARE_BUF = 1048576;

    // The whole content of a file by one open and (for a plain file) one read of the size its
    // open descriptor gives; nothing when it cannot be opened or read, with the errno value in
    // error (ENOENT: there is no such file). A folder cannot be read (EISDIR).
    [[nodiscard]] static std::optional<QByteArray> readWholeFile(const QString &path,
                                                                 int *error = nullptr);
    // The most bytes a file may hold, told by its first bytes (at most HEAD_BYTES of them).
    using SizeBound = std::function<qint64(QByteArrayView head)>;
    static constexpr qsizetype HEAD_BYTES = 4096;
    // The same for a file whose size has a bound: the bound is asked of the file's first bytes
    // before the rest is read, and a larger file is refused with EFBIG without being read whole
    // (also one that grows past the bound while it is read).
    [[nodiscard]] static std::optional<QByteArray> readWholeFile(const QString &path, int *error,
                                                                 const SizeBound &most);
    // Stores whether the path exists; true when the test could be made.
    [[nodiscard]] static bool isExist(const QString &path, BOOLEAN &exists,
                                      AbExceptionHandler &handler);
    // Creates the folder with its missing parents; true only when this call created it (false
    // also when it existed already).
    [[nodiscard]] static bool makeDirs(const QString &path, AbExceptionHandler &handler);
    // Creates the target's parent folders when missing, then copies (moves) through the native
    // file library, replacing an existing target.
    [[nodiscard]] static bool copyFile(const QString &source, const QString &target);
    [[nodiscard]] static bool moveFile(const QString &source, const QString &target);
    // Moves a file into a folder under name (one component) and never over anything standing
    // there, nor through a link: folder is a resolved path (no link, no "." or ".."), opened
    // once, the name made relative to it. Across drives the copy is written under
    // "<staging>.XXXXXX" in folder first (NativeFileIo::moveFileInto). The folder is not made.
    [[nodiscard]] static bool moveFileInto(const QString &source, const QString &folder,
                                           const QString &name, const QString &staging);
    // While one is open on a thread, copyDirs on that thread gives each file below its folder (a
    // tree the caller removes afterwards, such as an extraction folder) to a target outside it
    // as a further name of the same file (a hard link) rather than as a copy, where the file
    // system allows; otherwise it copies. The data are then written once, not twice. Made
    // durable as a copy is: synced at once, or by the open SyncBatch. Single-file copies
    // (copyFile) stay copies. Scopes do not nest.
    class LinkScope {
    public:
        explicit LinkScope(const QString &folder);
        ~LinkScope();
        LinkScope(const LinkScope &) = delete;
        LinkScope &operator=(const LinkScope &) = delete;
    };
    // Renames folder/oldName to folder/newName in place; never replaces an existing newName.
    [[nodiscard]] static bool rename(const QString &folder, const QString &oldName,
                                     const QString &newName, AbExceptionHandler &handler);
    // Copies the tree below source into target (created when missing). Files whose extension
    // (after the last point, case-sensitive) is listed in excluded are skipped. The first
    // failure ends the copy; what was copied stays. A target inside the source is refused.
    [[nodiscard]] static bool copyDirs(const QString &source, const QString &target,
                                       AbExceptionHandler &handler);
    [[nodiscard]] static bool copyDirs(const QString &source, const QString &target,
                                       const QStringList &excluded, AbExceptionHandler &handler);
    // Moves every entry of source into target (created when missing), then deletes the emptied
    // source; true only when all of it moved and the source is gone. Links are moved as links.
    [[nodiscard]] static bool moveDirs(const QString &source, const QString &target,
                                       AbExceptionHandler &handler);
    // Deletes a file, or a folder with everything below it; true when all of it is gone (a
    // missing path is). A link is deleted itself: its target is never entered.
    [[nodiscard]] static bool removePaths(const QString &path, AbExceptionHandler &handler);
    // Deletes everything inside the folder but not the folder; true at once for a non-folder.
    [[nodiscard]] static bool removeFiles(const QString &folder, AbExceptionHandler &handler);
    // Deletes what can be deleted now and marks the rest for deletion when the process ends
    // (DeleteOnExitHook); a marked path is no failure.
    [[nodiscard]] static bool removePathsLater(const QString &path, AbExceptionHandler &handler);
    [[nodiscard]] static bool removeFilesLater(const QString &folder, AbExceptionHandler &handler);

    // Listings give names in the file system's order, an entry being classified by following
    // links. An unreadable folder goes to the handler: empty when it answers true, none else.
    // Every entry, none of them looked at (for callers that pick by name first):
    [[nodiscard]] static std::optional<QStringList> getNameList(const QString &folder,
                                                                AbExceptionHandler &handler);
    // Entries that are not folders:
    [[nodiscard]] static std::optional<QStringList> getFileList(const QString &folder,
                                                                AbExceptionHandler &handler);
    // Entries that are not plain files:
    [[nodiscard]] static std::optional<QStringList> getDirList(const QString &folder,
                                                               AbExceptionHandler &handler);
    // Entries that are not plain files, named like a job folder ("yyyyMMdd_HHmmss_SSS" long):
    [[nodiscard]] static std::optional<QStringList> getDateDirList(const QString &folder,
                                                                   AbExceptionHandler &handler);
    // The same from the folder's one read, each entry classified by the type that read gave
    // (looked at on its own only when the read gave none or a link); the entries that are
    // links themselves go to links instead of the result.
    [[nodiscard]] static std::optional<QStringList>
    getDateDirList(const QString &folder, AbExceptionHandler &handler, QStringList &links);
    // Names the filter accepts; none for a non-folder and for an unreadable folder.
    [[nodiscard]] static std::optional<QStringList> getFilteredList(const QString &folder,
                                                                    const FilenameFilter &filter,
                                                                    AbExceptionHandler &handler);
    // Appends the path of every file and folder below the folder, depth first, a sub-folder's
    // contents before the sub-folder itself.
    [[nodiscard]] static bool getRecursiveFileList(const QString &folder, QStringList &collection,
                                                   AbExceptionHandler &handler);

    // Length in bytes; 0 on failure.
    static qint64 getFileSize(const QString &path, AbExceptionHandler &handler);
    // Modification time in milliseconds since the epoch; 0 when missing or unreadable.
    static qint64 lastModified(const QString &path);
    // The modification time of a file or folder in nanoseconds since the epoch (a folder's
    // changes as names come, go or are renamed in it); 0 when missing or unreadable.
    static qint64 changeStampNs(const QString &path);
    // true when a is strictly newer than b.
    [[nodiscard]] static bool isModified(const QString &a, const QString &b);
    // true when the target is missing; else false when the source is; else whether the source
    // is strictly newer.
    [[nodiscard]] static bool shouldUpdate(const QString &source, const QString &target);
    // true when no process holds the file (native library).
    [[nodiscard]] static bool isMovable(const QString &path);
    // Whether the name itself is a plain file: not a link (whatever it leads to), a folder, a
    // pipe, a socket or a device.
    [[nodiscard]] static bool isPlainFile(const QString &path);
    // Stores whether the two files hold the same bytes; true when both could be read. Files of
    // different lengths differ; two empty files are the same.
    [[nodiscard]] static bool compareFile(const QString &first, const QString &second,
                                          BOOLEAN &same, AbExceptionHandler &handler);

    // Whether path lies below root by its written components (no "..") and none of the
    // components below root is a link: a check that never resolves through a link.
    [[nodiscard]] static bool isInsideWithoutLinks(const QString &path, const QString &root);
    // Whether path may be used as a folder of root's own: root is an absolute path, path lies
    // below it through no link (isInsideWithoutLinks) and is a real folder or not there yet. A
    // link in its place would carry every write and deletion to wherever it leads.
    [[nodiscard]] static bool isOwnFolderInside(const QString &path, const QString &root);
    // Whether anything stands at path: a file, a folder, a special file or a link (a dangling
    // one too).
    [[nodiscard]] static bool isAnyEntry(const QString &path);

    // Starts a thread that watches the folder for the observer and returns at once.
    static void startFolderWatching(IfNativeObserver *observer, const QString &path);

    // Retry forms: repeat after the operator's answer to a warning until the operation works
    // (true) or the answer is no (false). Any answer but no, closing included, repeats.
    [[nodiscard]] static bool isExistRetry(const QString &path, BOOLEAN &exists,
                                           AbExceptionHandler &handler);
    [[nodiscard]] static bool makeDirsRetry(const QString &path, AbExceptionHandler &handler);
    [[nodiscard]] static bool copyFileRetry(const QString &source, const QString &target);
    [[nodiscard]] static bool moveFileRetry(const QString &source, const QString &target);
    [[nodiscard]] static bool renameRetry(const QString &folder, const QString &oldName,
                                          const QString &newName, AbExceptionHandler &handler);
    [[nodiscard]] static bool copyDirsRetry(const QString &source, const QString &target,
                                            AbExceptionHandler &handler);
    [[nodiscard]] static bool copyDirsRetry(const QString &source, const QString &target,
                                            const QStringList &excluded,
                                            AbExceptionHandler &handler);
    [[nodiscard]] static bool moveDirsRetry(const QString &source, const QString &target,
                                            AbExceptionHandler &handler);
    [[nodiscard]] static bool removePathsRetry(const QString &path, AbExceptionHandler &handler);
    [[nodiscard]] static bool removeFilesRetry(const QString &folder, AbExceptionHandler &handler);

    // Memory-reclaiming forms: series of MAX_GC_RETRY quiet attempts GC_INTVL apart, each series
    // followed by the question.
    [[nodiscard]] static bool copyFileGcRetry(const QString &source, const QString &target);
    [[nodiscard]] static bool renameGcRetry(const QString &folder, const QString &oldName,
                                            const QString &newName, AbExceptionHandler &handler);
    [[nodiscard]] static bool removePathsGcRetry(const QString &path, AbExceptionHandler &handler);
    [[nodiscard]] static bool removeFilesGcRetry(const QString &folder,
                                                 AbExceptionHandler &handler);

private:
    static QString _childPath(const QString &folder, const QString &name);
    // The entry names of a folder; throws when it cannot be read.
    static QStringList _list(const QString &folder);
    // Copies or moves one file through the native file library, making the target's folder.
    static bool _transferFile(const QString &source, const QString &target, bool move);
    // Names of the folder's entries that accept takes; the handler decides about unreadable
    // folders.
    static std::optional<QStringList>
    _listWhere(const QString &folder, AbExceptionHandler &handler,
               const std::function<bool(const QString &name, const QFileInfo &child)> &accept);
    static bool _deleteOne(const QString &path);
    // One pass of deferred removal over the folder's entries and, when withSelf, the path itself.
    static bool _removeLaterPass(const QString &path, bool withSelf, bool &marked,
                                 AbExceptionHandler &handler);
    static bool _removeLater(const QString &path, bool withSelf, AbExceptionHandler &handler);
    static bool _isInside(const QString &target, const QString &source);
    static QString _removeKey(const QString &path);
};

} // namespace kelp::foundation
