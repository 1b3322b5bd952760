// Zip archives written byte by byte, so tests can make archives Kelp's own writer never would:
// entries that state another size than they hold, cut data, any names.
#pragma once

#include <QtCore/QByteArray>

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

namespace kelp::test {

// One entry of a hand-made archive. By default it holds data as stated; a hostile entry states
// another size (the checksum then covers only the stated part, as a crafted archive would) or
// has its stored bytes cut.
struct Crafted {
    QByteArray name;
    QByteArray data;
    bool deflated = false;
    qint64 statedSize = -1;  // -1: the data's own size
    qint64 keptBytes = -1;   // -1: every stored byte
};

inline QByteArray rawDeflate(const QByteArray &data)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY),
              Z_OK);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A zip written byte by byte, so the tests can make archives our writer never would.
inline QByteArray craftedZip(const std::vector<Crafted> &entries)
{
    auto le16 = [](QByteArray &out, quint16 v) {
        out.append(char(v & 0xff)).append(char(v >> 8));
    };
    auto le32 = [&](QByteArray &out, quint32 v) {
        le16(out, quint16(v & 0xffff));
        le16(out, quint16(v >> 16));
    };
    QByteArray body;
    QByteArray central;
    for (const Crafted &entry : entries) {
        const QByteArray &name = entry.name;
        const qint64 stated = entry.statedSize < 0 ? entry.data.size() : entry.statedSize;
        const QByteArray checked = entry.data.left(stated);
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef *>(checked.constData()),
                                          uInt(checked.size())));
        QByteArray stored = entry.deflated ? rawDeflate(entry.data) : entry.data;
        if (entry.keptBytes >= 0)
            stored.truncate(entry.keptBytes);
        const quint16 method = entry.deflated ? 8 : 0;
        const quint32 offset = quint32(body.size());
        le32(body, 0x04034b50);
        le16(body, 20);
        le16(body, 0x800);
        le16(body, method);
        le16(body, 0);
        le16(body, 0x5821); // 2024-01-01
        le32(body, crc);
        le32(body, quint32(stored.size()));
        le32(body, quint32(stated));
        le16(body, quint16(name.size()));
        le16(body, 0);
        body.append(name).append(stored);
        le32(central, 0x02014b50);
        le16(central, 20);
        le16(central, 20);
        le16(central, 0x800);
        le16(central, method);
        le16(central, 0);
        le16(central, 0x5821);
        le32(central, crc);
        le32(central, quint32(stored.size()));
        le32(central, quint32(stated));
        le16(central, quint16(name.size()));
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le16(central, 0);
        le32(central, 0);
        le32(central, offset);
        central.append(name);
    }
    QByteArray zip = body + central;
    le32(zip, 0x06054b50);
    le16(zip, 0);
    le16(zip, 0);
    le16(zip, quint16(entries.size()));
    le16(zip, quint16(entries.size()));
    le32(zip, quint32(central.size()));
    le32(zip, quint32(body.size()));
    le16(zip, 0);
    return zip;
}

} // namespace kelp::test
