// The zip writer of the settings and job archives: zip's own container around raw-deflated
// entries (zlib's default level and strategy). An entry's data is cut into 1 MiB blocks that
// are deflated on several cores at once, each primed with the 32 KiB before it and ended with a
// sync flush (the last with the final block), so the entry stays one ordinary deflate stream
// that every zip reader inflates, at close to one core's compression ratio. It writes into a
// temporary file beside the archive and puts that in the archive's place only when close()
// completes, so a failed or abandoned write never replaces or truncates a good archive.
// Entries follow one another without a pause: the next entry's blocks are deflated while the
// ones before are still being written, so a failure may surface at a later call (the archive is
// lost then either way). Owned by the caller of ZipUtil::openOutputStream; used from one thread
// at a time.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace kelp::foundation {

class AbExceptionHandler;

class JZipOutputStream {
public:
    // The input of one block deflated on its own.
    static constexpr int MAX_DEFLATE_BUF = 1048576;

    // Creates the temporary file beside archive; throws std::runtime_error when it cannot.
    explicit JZipOutputStream(const QString &archive);
    // Without a completed close() the temporary file is removed and the archive left as it was.
    ~JZipOutputStream();
    JZipOutputStream(const JZipOutputStream &) = delete;
    JZipOutputStream &operator=(const JZipOutputStream &) = delete;

    // Starts an entry (closing the one before). name uses "\" between components (as stored);
    // size is the file's length, which decides whether the entry needs zip64 fields; time
    // becomes the entry's modification time. Throws on failure.
    void putNextEntry(const QString &name, std::int64_t size, const QDateTime &time);
    // Throws std::runtime_error "Deflate failed." when the deflater fails, or on a write error.
    void write(const char *data, qsizetype length);
    // Ends the current entry, if any: its data is complete; it reaches the container in order.
    void closeEntry();
    // Ends the current entry and writes the directory, like Java's finish: the archive is
    // complete but not yet in place and takes no more entries; close() puts it in place.
    // Throws on failure (the temporary file is gone then).
    void finish();
    // Writes the directory and puts the archive in place. When an old archive cannot be
    // replaced, the operator is asked to retry its deletion (handler sees the failure); a refusal
    // leaves the old archive and throws. Throws on any failure; the temporary file is gone then.
    void close(AbExceptionHandler &handler);
    bool isClosed() const;
    const QString &getArchivePath() const { return i_sArchive; }

private:
    struct Container;
    struct Blocks;
    // Hands the collected input to a worker as one block (last: the entry's final block).
    void _dispatchBlock(bool last);
    // Writes the oldest block's output once its worker is done, starting and ending the
    // entries in the container as their turn comes.
    void _writeOldestBlock();
    void _discard();

    QString i_sArchive;
    QString i_sTemp;
    std::unique_ptr<Container> i_oContainer;
    std::unique_ptr<Blocks> i_oBlocks;
    bool i_bEntryOpen = false;
    bool i_bClosed = false;
    bool i_bFinished = false;
};

} // namespace kelp::foundation
