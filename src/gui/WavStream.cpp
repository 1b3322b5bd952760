/*
 * Walks the chunks of a RIFF file up to the sample data, checks the format on the way, then hands
 * out samples in whole frames. The constructor leaves the file at the first sample byte with
 * i_lRemaining set to the bytes to deliver, and read counts that down. The format has to precede
 * the data, because read cuts its blocks by the frame size.
 */
#include "gui/WavStream.h"

#include "foundation/lang/ExceptionUtil.h"

#include <QtCore/QtEndian>

namespace kelp::gui {

using foundation::ExceptionUtil;

namespace {

constexpr quint16 FORMAT_PCM = 1;
constexpr quint16 FORMAT_FLOAT = 3;
constexpr quint16 FORMAT_EXTENSIBLE = 0xFFFE;

} // namespace

WavStream::WavStream(const QString &path) : i_oFile(path)
{
    if (!i_oFile.open(QIODevice::ReadOnly))
        ExceptionUtil::abnormalReturn(path + QStringLiteral(": ") + i_oFile.errorString());
    const QByteArray riff = i_oFile.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        ExceptionUtil::abnormalReturn(path + QStringLiteral(": not a WAVE file"));
    bool haveFormat = false;
    for (;;) {
        // A chunk header is a four-letter id and a little-endian length that excludes these 8
        // bytes. Running out of headers before a data chunk ends the loop with an error.
        const QByteArray head = i_oFile.read(8);
        if (head.size() != 8)
            ExceptionUtil::abnormalReturn(path + QStringLiteral(": no sample data"));
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("fmt ")) {
            if (size < 16 || size > 1024)
                ExceptionUtil::abnormalReturn(path + QStringLiteral(": bad format chunk"));
            // Chunks are padded to an even length, so a size of 17 reads 18 bytes. The check below
            // compares with the unpadded size and so accepts a missing pad byte.
            const QByteArray fmt = i_oFile.read(size + (size & 1));
            if (fmt.size() < qsizetype(size))
                ExceptionUtil::abnormalReturn(path + QStringLiteral(": bad format chunk"));
            quint16 tag = qFromLittleEndian<quint16>(fmt.constData());
            // The extensible tag only announces that the real encoding stands in the sub-format at
            // offset 24. Its first two bytes hold the tag, hence the minimum of 26.
            if (tag == FORMAT_EXTENSIBLE && size >= 26)
                tag = qFromLittleEndian<quint16>(fmt.constData() + 24);
            i_oFormat.iChannels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            // A rate above the int range turns negative here and is then refused by the lower
            // limit of 1000.
            i_oFormat.iSampleRate = int(qFromLittleEndian<quint32>(fmt.constData() + 4));
            i_oFormat.iBitsPerSample = qFromLittleEndian<quint16>(fmt.constData() + 14);
            i_oFormat.bFloat = tag == FORMAT_FLOAT;
            const int bits = i_oFormat.iBitsPerSample;
            const bool pcm = tag == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool flt = tag == FORMAT_FLOAT && bits == 32;
            if ((!pcm && !flt) || i_oFormat.iChannels < 1 || i_oFormat.iChannels > 8
                || i_oFormat.iSampleRate < 1000 || i_oFormat.iSampleRate > 384000) {
                ExceptionUtil::abnormalReturn(path + QStringLiteral(": unsupported sample encoding"));
            }
            haveFormat = true;
        } else if (head.startsWith("data")) {
            if (!haveFormat)
                ExceptionUtil::abnormalReturn(path + QStringLiteral(": data before format"));
            // A length beyond the file (streams written without a final size) means "to the end".
            i_lRemaining = std::min<qint64>(size, i_oFile.size() - i_oFile.pos());
            return;
        } else if (!i_oFile.skip(size + (size & 1))) {
            ExceptionUtil::abnormalReturn(path + QStringLiteral(": truncated"));
        }
    }
}

QByteArray WavStream::read(qint64 maxBytes)
{
    const int frame = i_oFormat.frameBytes();
    qint64 wanted = std::min(maxBytes, i_lRemaining);
    // With 4-byte frames and 10 bytes remaining, a large request gives 8 bytes; the next call
    // rounds the last 2 down to 0 and returns empty.
    wanted -= wanted % frame;
    if (wanted <= 0)
        return {};
    QByteArray block = i_oFile.read(wanted);
    block.truncate(block.size() - block.size() % frame);
    // An empty block, from a read error or an early end of file, zeroes the count, so later calls
    // return at once.
    i_lRemaining = block.isEmpty() ? 0 : i_lRemaining - block.size();
    return block;
}

} // namespace kelp::gui
