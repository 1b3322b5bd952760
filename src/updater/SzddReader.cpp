/*
 * Recognises the header, then decodes the LZSS items in a single pass, with input and output both
 * buffered. Each byte produced goes through one helper that stores it in the window and in the
 * output chunk, so later matches can refer to it. The stated length ends the decoding, and falling
 * short of it makes the result Corrupt, by which time part of the output may already be written.
 */
#include "updater/SzddReader.h"

#include <QtCore/QIODevice>

#include <array>

namespace kelp::updater {

namespace {

constexpr char c_aSzddMagic[] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33', 'A'};
constexpr int SZDD_WINDOW = 4096;
constexpr int SZDD_START = SZDD_WINDOW - 16;
constexpr qsizetype SZDD_CHUNK = 64 * 1024;

// Buffered byte source over the compressed data.
class SzddInput {
public:
    explicit SzddInput(QIODevice &in) : i_oIn(in) {}

    bool next(quint8 &byte)
    {
        // False covers the end of the data and a failed read alike; expand() tells success by the
        // length reached.
        if (i_iAt == i_aBuffer.size()) {
            i_aBuffer = i_oIn.read(SZDD_CHUNK);
            i_iAt = 0;
            if (i_aBuffer.isEmpty())
                return false;
        }
        byte = static_cast<quint8>(i_aBuffer.at(i_iAt++));
        return true;
    }

private:
    QIODevice &i_oIn;
    QByteArray i_aBuffer;
    qsizetype i_iAt = 0;
};

} // namespace

bool SzddReader::isCompressed(const QByteArray &header)
{
    return header.size() >= HEADER_SIZE
           && header.startsWith(QByteArray(c_aSzddMagic, sizeof(c_aSzddMagic)));
}

SzddReader::Result SzddReader::expand(QIODevice &in, QIODevice &out)
{
    // Peeking leaves the position alone, so a caller can still read a file that is not compressed
    // from its start.
    const QByteArray header = in.peek(HEADER_SIZE);
    if (!isCompressed(header))
        return Result::NotCompressed;
    in.skip(HEADER_SIZE);
    const quint32 length = static_cast<quint8>(header.at(10))
                           | static_cast<quint32>(static_cast<quint8>(header.at(11))) << 8
                           | static_cast<quint32>(static_cast<quint8>(header.at(12))) << 16
                           | static_cast<quint32>(static_cast<quint8>(header.at(13))) << 24;

    std::array<quint8, SZDD_WINDOW> window;
    window.fill(' ');
    int pos = SZDD_START;
    quint32 written = 0;
    QByteArray chunk;
    chunk.reserve(SZDD_CHUNK);
    const auto put = [&](quint8 byte) {
        window[static_cast<std::size_t>(pos)] = byte;
        // The window size is a power of two, so the mask wraps 4095 + 1 to 0.
        pos = (pos + 1) & (SZDD_WINDOW - 1);
        chunk.append(static_cast<char>(byte));
        ++written;
    };
    const auto flush = [&] {
        const bool ok = chunk.isEmpty() || out.write(chunk) == chunk.size();
        chunk.clear();
        return ok;
    };

    SzddInput input(in);
    quint8 control = 0;
    // Output beyond the stated length (padding of some compressors) is not part of the file.
    while (written < length && input.next(control)) {
        for (int bit = 0; bit < 8 && written < length; ++bit) {
            quint8 first = 0;
            if (!input.next(first))
                break;
            if (control & (1u << bit)) {
                put(first);
                continue;
            }
            quint8 second = 0;
            if (!input.next(second))
                break;
            // The bytes 0xF0 0xF2 give position 0xFF0 = 4080 and length 5. A match may overlap its
            // own output: with a single "A" written at 4080, this one yields five more, so the
            // bytes must be copied one by one.
            const int from = first | ((second & 0xF0) << 4);
            const int count = (second & 0x0F) + 3;
            for (int i = 0; i < count && written < length; ++i)
                put(window[static_cast<std::size_t>((from + i) & (SZDD_WINDOW - 1))]);
        }
        if (chunk.size() >= SZDD_CHUNK && !flush())
            return Result::Corrupt;
    }
    if (!flush())
        return Result::Corrupt;
    return written == length ? Result::Expanded : Result::Corrupt;
}

} // namespace kelp::updater
