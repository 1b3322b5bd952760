// Whole-file writes that survive a crash or a power cut: the bytes go to a temporary name in the
// target's folder ("<name>.XXXXXX"), are synced, renamed over the target and the folder is synced
// too, so a reader finds the old file or the new one, never a part. A failed sync or close fails
// the write. A batch (SyncBatch) defers the syncs of one step's new files to one commit.
// Temporaries a killed process left behind are removed by removeLeftovers.
// Static and stateless; any thread.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace kelp::foundation {

class DurableFile {
public:
    // Writes bytes as the whole content of path; on failure path is untouched, no temporary is
    // left, and error (when given) says why.
    [[nodiscard]] static bool write(const QString &path, const QByteArray &bytes,
                                    QString *error = nullptr);
    // As write, but the file and its folder's entry are on the disk when it returns, also while
    // a batch is open on the thread: for a file something relies on before the batch commits.
    [[nodiscard]] static bool writeNow(const QString &path, const QByteArray &bytes,
                                       QString *error = nullptr);
    // Makes the folder's entries (a rename into it) durable.
    [[nodiscard]] static bool syncFolder(const QString &folder);

    // The files of one step made durable together. While a batch is open on a thread, write on
    // that thread puts each file in place at once (temporary, rename) without waiting for the
    // disk, and files put in place by other means are handed to it (adopt); commit then syncs
    // the data of every such file and each of their folders once, so the step waits for the
    // disk about once rather than twice per file. Only for files nothing relies on before the
    // commit: the documents of folders the step makes itself and that nobody lists until it has
    // ended. A batch opened inside another on the same thread joins it (the outer one commits).
    // One destroyed without a commit still syncs what it holds, unreported. Batches committed at
    // the same time on other threads are synced in the same round (a folder they share once);
    // each commit returns once its own files are on the disk.
    class SyncBatch {
    public:
        SyncBatch();
        ~SyncBatch();
        SyncBatch(const SyncBatch &) = delete;
        SyncBatch &operator=(const SyncBatch &) = delete;

        // Whether a batch is open on the calling thread.
        static bool isOpen();
        // A file put in place on this thread without a sync: the open batch syncs it.
        static void adopt(const QString &path);
        // Syncs what the batch holds; false (error says why) when any sync failed.
        [[nodiscard]] bool commit(QString *error = nullptr);

    private:
        friend class DurableFile;
        void _add(const QString &path, const QString &folder);

        bool i_bOwner = false;
        bool i_bDone = false;
        QStringList i_sPath_l;
        QStringList i_sFolder_l;
    };
    // Removes plain files named "<file name of path>.XXXXXX" (six letters or digits) beside path:
    // what a process killed between writing and renaming left behind.
    static void removeLeftovers(const QString &path);
    // The same for two files (a file and its backup copy), with one look at a folder they share.
    static void removeLeftovers(const QString &path, const QString &otherPath);
    // Whether name is such a temporary of fileName.
    [[nodiscard]] static bool isLeftoverOf(const QString &name, const QString &fileName);

    // One operation that loads many files from the same folders (the start-up listing): while
    // any is open, in the process, removeLeftovers reads each folder once and answers later
    // calls for it from the temporaries that read found (what this process writes meanwhile is
    // never among them). Thread-safe; scopes nest and may be open on several threads at once.
    class LeftoverScope {
    public:
        LeftoverScope();
        ~LeftoverScope();
        LeftoverScope(const LeftoverScope &) = delete;
        LeftoverScope &operator=(const LeftoverScope &) = delete;

        // Every name in folder as the open scopes' one read of it found (made now when the
        // folder was not read yet), for callers that look through the same folders; nothing
        // when no scope is open or the folder cannot be read.
        static std::optional<QStringList> folderNames(const QString &folder);

        // What path is by that read of the folder holding it, so a listing asks the file system
        // once per folder rather than once per question. entryOf reads the folder when no scope
        // read it yet (for the folders the operation loads from); knownEntryOf answers from
        // folders read already, for callers that may ask about any folder. Nothing (the caller
        // looks itself) when no scope is open, the folder cannot be read, or the read does not
        // tell (a link, an entry of unknown type, a name the read did not hold that is there
        // now: written behind the read).
        enum class Entry { Missing, File, Folder };
        static std::optional<Entry> entryOf(const QString &path);
        static std::optional<Entry> knownEntryOf(const QString &path);
        // Whether path is a plain file (through a link): by entryOf where that tells, else by a
        // look at the path itself.
        static bool isFile(const QString &path);
        // This process made, wrote, renamed or removed path: the open scopes look at that entry
        // again and forget their reads of a folder at or under it. The program's file helpers
        // (this class, FileOperation) tell every change they make; a name written behind the
        // read by other means is never answered as missing.
        static void changed(const QString &path);
    };

    // Test seam: the data sync of a written file, 0 or an errno (fdatasync by default). Returns
    // the one installed before; nullptr puts the default back.
    using SyncFunction = int (*)(int fd);
    static SyncFunction setSyncForTest(SyncFunction sync);

private:
    DurableFile() = delete;
};

} // namespace kelp::foundation
