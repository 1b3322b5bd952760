// Writes and reads the program's zip archives: the settings archives of the orderly exit and the
// job archives of backup and restore. Static and stateless; each writer belongs to its caller,
// who uses it from one thread (the shut-down sequence or a command worker).
//
// Entries are files only, named by their path relative to a root with "\" between components
// (UTF-8 names), deflated, with the file's length and modification time. Lock files, backup
// copies (names ending in "bak") and empty files are never added. Extraction accepts "\" and
// "/" in names but refuses the whole archive, writing nothing, when a name is absolute, carries
// a drive letter or a ".." component, when a link already in the folder would lead an entry
// outside it, when a file stands where a folder belongs (in the folder or in the archive), when
// two entries share a name, or when an entry's data does not end exactly at the size the
// archive states for it with the stated checksum (nothing beyond that size is ever written).
// Files are written under fresh temporary names and renamed into place only once the whole
// archive was read, so a hard link in the folder keeps its data and a damaged archive replaces
// nothing; a rename that fails puts back what the renames before it replaced.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

namespace kelp::foundation {

class AbExceptionHandler;
class IfExtractObserver;
class JZipOutputStream;
class LONG;

class ZipUtil {
public:
    static constexpr int READ_BUF_SIZE = 1048576;
    static constexpr int WRITE_BUF_SIZE = 1048576;

    // Writes path (a file or a tree) into archive with names relative to root; count receives
    // the bytes added. The old archive is replaced only once the new one is complete.
    [[nodiscard]]
    static bool makeArchive(const QString &archive, const QString &path, const QString &root,
                            LONG &count, AbExceptionHandler &handler);
    // A writer on archive, or nullptr when it cannot be created (handler has seen the error).
    [[nodiscard]]
    static std::unique_ptr<JZipOutputStream> openOutputStream(const QString &archive,
                                                              AbExceptionHandler &handler);
    // Adds a file or a whole tree below root; a missing path adds nothing and succeeds.
    [[nodiscard]]
    static bool addOutputStream(JZipOutputStream &writer, const QString &path,
                                const QString &root, LONG &count, AbExceptionHandler &handler);
    // Adds one file under entryName ("/" or "\" between components); a path that is not a file
    // adds nothing and succeeds.
    [[nodiscard]]
    static bool addOutputStreamEntry(JZipOutputStream &writer, const QString &file,
                                     const QString &entryName, LONG &count,
                                     AbExceptionHandler &handler);
    // Writes the directory and puts the archive in place; false when that failed.
    [[nodiscard]]
    static bool closeOutputStream(JZipOutputStream &writer, AbExceptionHandler &handler);
    // Appends the entry names in archive order; total receives the sum of their sizes.
    [[nodiscard]]
    static bool getArchiveInfo(const QString &archive, QStringList &names, LONG &total,
                               AbExceptionHandler &handler);
    // Extracts every entry below folder, skipping files whose extension (after the last point,
    // case-sensitive) is in excluded. total (getArchiveInfo's sum) scales the percentages that
    // observer (may be nullptr) hears; a total of 0 or less reports none until 100 at the end.
    [[nodiscard]]
    static bool extractArchive(const QString &archive, const QString &folder,
                               const QStringList &excluded, std::int64_t total,
                               IfExtractObserver *observer, AbExceptionHandler &handler);

    // The entry name of path below root ("\" between components); a null text when path is
    // not inside root.
    static QString queryEntryName(const QString &path, const QString &root);
    // The relative path ("/" between components) an entry name may be extracted to, or a null
    // text when the name is absolute, has a drive letter, a ".." component or a control
    // character. A trailing separator (a folder entry) is kept.
    static QString querySafeEntryPath(const QString &entryName);
    // Whether a file of that name and length is left out of archives.
    [[nodiscard]]
    static bool isSkipped(const QString &fileName, std::int64_t length);

private:
    ZipUtil() = delete;
    static void _addPath(JZipOutputStream &writer, const QString &path, const QString &root,
                         std::int64_t &count);
    static void _addFile(JZipOutputStream &writer, const QString &file, const QString &entryName,
                         std::int64_t &count);
};

} // namespace kelp::foundation
