// A streaming deflater with the shape of Java's Deflater: one zlib stream, raw (no zlib header
// or trailer) for zip entries, re-initialised for each entry. (The zip writer deflates its
// entries in blocks of its own, on several cores.) Owned by its user; every operation takes the
// deflater's own lock, so a stream may be handed between threads.
#pragma once

#include <QtCore/QtGlobal>

#include <cstdint>
#include <memory>
#include <mutex>

namespace kelp::foundation {

class JZipDeflater {
public:
    static constexpr int DEFAULT_COMPRESSION = -1;
    static constexpr int DEFAULT_STRATEGY = 0;

    // level: zlib's level (-1 its default); raw: no zlib wrapper, as zip entries need.
    JZipDeflater(int level, bool raw);
    ~JZipDeflater();
    JZipDeflater(const JZipDeflater &) = delete;
    JZipDeflater &operator=(const JZipDeflater &) = delete;

    // The data must stay valid until needsInput() answers true again. Throws
    // std::invalid_argument for a missing buffer or a range outside it.
    void setInput(const char *data, qsizetype size, qsizetype offset, qsizetype length);
    void setInput(const char *data, qsizetype length) { setInput(data, length, 0, length); }
    // Deflates into buffer[offset, offset + length); the bytes produced, or -1 when zlib failed
    // (reported to the default exception handler as "deflating: " and zlib's message).
    qsizetype deflate(char *buffer, qsizetype size, qsizetype offset, qsizetype length);
    qsizetype deflate(char *buffer, qsizetype length) { return deflate(buffer, length, 0, length); }
    // Asks for the end of the current entry: later deflate calls finish the stream.
    void finish();
    bool finished() const;
    bool needsInput() const;
    // Starts a new entry: a fresh stream at the next setInput.
    void reset();
    std::int64_t getTotalIn() const;
    std::int64_t getTotalOut() const;
    std::int64_t getBytesRead() const { return getTotalIn(); }
    std::int64_t getBytesWritten() const { return getTotalOut(); }
    // Releases the stream; the deflater is unusable afterwards.
    void end();

private:
    struct Stream;
    void _initIfNeeded();

    mutable std::mutex i_oLock;
    std::unique_ptr<Stream> i_oStream;
    int i_iLevel;
    int i_iStrategy = DEFAULT_STRATEGY;
    bool i_bFinish = false;
    bool i_bFinished = false;
    bool i_bNeedsInit = true;
    bool i_bInitialized = false;
    bool i_bNoWrap;
};

} // namespace kelp::foundation
