// Expands files compressed in the SZDD form (the output of the classic "compress" tool for the
// LZ expansion functions): a 14-byte header ("SZDD", 0x88 0xF0 0x27 0x33, the mode 'A', the last
// character of the original name, the expanded length as 32-bit little-endian), then LZSS data
// over a 4096-byte window filled with blanks and written from position 4080: each control byte
// announces eight items, lowest bit first, 1 a literal byte, 0 a two-byte match (position: the
// first byte plus the high nibble of the second times 256; length: the low nibble plus 3).
// Static and stateless.
#pragma once

#include <QtCore/QByteArray>

class QIODevice;

namespace kelp::updater {

class SzddReader {
public:
    enum class Result { Expanded, NotCompressed, Corrupt };

    static constexpr int HEADER_SIZE = 14;

    // True when header begins with the SZDD signature and mode.
    static bool isCompressed(const QByteArray &header);
    // Expands in (positioned at its start) into out. NotCompressed leaves out untouched and in
    // where it was; Corrupt when the data end before the length the header gives or out fails.
    static Result expand(QIODevice &in, QIODevice &out);
};

} // namespace kelp::updater
