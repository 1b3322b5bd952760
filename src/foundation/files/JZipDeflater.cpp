/*
 * Compresses a caller's bytes piece by piece through one zlib stream. The caller hands over input,
 * calls deflate() until needsInput() is true, and after the last piece calls finish() and repeats
 * deflate() until finished() is true; reset() then prepares the next entry. The zlib state is
 * created by the first setInput() or deflate() after construction or reset(), and one mutex guards
 * it together with the flags.
 */
#include "foundation/files/JZipDeflater.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace kelp::foundation {

namespace {

void checkRange(const char *buffer, qsizetype size, qsizetype offset, qsizetype length)
{
    if (!buffer)
        throw std::invalid_argument("no buffer");
    // Comparing with size - offset avoids an overflow in offset + length. With size 10 and offset
    // 8, length 2 passes and length 3 throws.
    if (offset < 0 || length < 0 || offset > size || length > size - offset)
        throw std::out_of_range("offset and length outside the buffer");
}

// zlib counts in uInt; larger ranges are fed in slices by the callers.
constexpr qsizetype kMaxSlice = qsizetype(1) << 30;

} // namespace

struct JZipDeflater::Stream {
    z_stream oZ{};
};

JZipDeflater::JZipDeflater(int level, bool raw)
    : i_oStream(std::make_unique<Stream>()), i_iLevel(level), i_bNoWrap(raw)
{
}

JZipDeflater::~JZipDeflater()
{
    end();
}

// The caller must already hold i_oLock; the mutex is not recursive, so it cannot be taken again
// here.
void JZipDeflater::_initIfNeeded()
{
    if (!i_oStream)
        throw std::logic_error("deflater used after end()");
    if (!i_bNeedsInit)
        return;
    // After reset() the previous entry's zlib state is still allocated; it has to be freed before
    // the struct is zeroed, or its memory leaks.
    if (i_bInitialized)
        deflateEnd(&i_oStream->oZ);
    i_oStream->oZ = z_stream{};
    const int rc = deflateInit2(&i_oStream->oZ, i_iLevel, Z_DEFLATED, i_bNoWrap ? -MAX_WBITS : MAX_WBITS,
                                8, i_iStrategy);
    if (rc != Z_OK)
        throw std::runtime_error("deflateInit2 failed: " + std::to_string(rc));
    i_bInitialized = true;
    i_bNeedsInit = false;
}

void JZipDeflater::setInput(const char *data, qsizetype size, qsizetype offset, qsizetype length)
{
    checkRange(data, size, offset, length);
    if (length > kMaxSlice)
        throw std::out_of_range("input slice too large");
    std::scoped_lock guard(i_oLock);
    _initIfNeeded();
    // Only the pointer is kept, and setting it drops any earlier input not yet consumed.
    i_oStream->oZ.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data + offset));
    i_oStream->oZ.avail_in = uInt(length);
}

qsizetype JZipDeflater::deflate(char *buffer, qsizetype size, qsizetype offset, qsizetype length)
{
    checkRange(buffer, size, offset, length);
    if (length > kMaxSlice)
        length = kMaxSlice;
    std::scoped_lock guard(i_oLock);
    qsizetype result = -1;
    try {
        _initIfNeeded();
        z_stream &z = i_oStream->oZ;
        z.next_out = reinterpret_cast<Bytef *>(buffer + offset);
        z.avail_out = uInt(length);
        const int flush = i_bFinish ? Z_FINISH : Z_NO_FLUSH;
        const int rc = ::deflate(&z, flush);
        // Under Z_FINISH, Z_OK means the output filled up before the stream ended, so another call
        // is needed.
        const bool ok = flush == Z_FINISH ? (rc == Z_OK || rc == Z_STREAM_END) : rc == Z_OK;
        if (!ok)
            throw std::runtime_error(std::string("deflating: ") + (z.msg ? z.msg : zError(rc)));
        if (rc == Z_STREAM_END)
            i_bFinished = true;
        result = length - qsizetype(z.avail_out);
    } catch (...) {
        // A failed initialisation or use after end() also lands here and yields -1, whereas
        // setInput() throws for both.
        SimpleExceptionHandler::handleCurrent();
        result = -1;
    }
    return result;
}

void JZipDeflater::finish()
{
    std::scoped_lock guard(i_oLock);
    i_bFinish = true;
}

bool JZipDeflater::finished() const
{
    std::scoped_lock guard(i_oLock);
    return i_bFinished;
}

bool JZipDeflater::needsInput() const
{
    std::scoped_lock guard(i_oLock);
    return !i_oStream || i_bNeedsInit || i_oStream->oZ.avail_in == 0;
}

void JZipDeflater::reset()
{
    std::scoped_lock guard(i_oLock);
    i_bFinish = false;
    i_bFinished = false;
    // The old stream stays until the next initialisation, so the totals still show the previous
    // entry until then.
    i_bNeedsInit = true;
    if (i_oStream) {
        i_oStream->oZ.next_in = nullptr;
        i_oStream->oZ.avail_in = 0;
    }
}

std::int64_t JZipDeflater::getTotalIn() const
{
    std::scoped_lock guard(i_oLock);
    return i_oStream && i_bInitialized ? std::int64_t(i_oStream->oZ.total_in) : 0;
}

std::int64_t JZipDeflater::getTotalOut() const
{
    std::scoped_lock guard(i_oLock);
    return i_oStream && i_bInitialized ? std::int64_t(i_oStream->oZ.total_out) : 0;
}

void JZipDeflater::end()
{
    // A second call finds no stream, so the destructor can follow an explicit end().
    std::scoped_lock guard(i_oLock);
    if (i_oStream && i_bInitialized)
        deflateEnd(&i_oStream->oZ);
    i_bInitialized = false;
    i_oStream.reset();
}

} // namespace kelp::foundation
