// Compressed module files in the SZDD form, with data laid out by hand from the format.
#include "updater/SzddReader.h"

#include "UpdaterTestSupport.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace kelp::updater {
namespace {

QByteArray szddHeader(quint32 length)
{
    QByteArray out("SZDD\x88\xF0\x27\x33" "A" "_", 10);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((length >> shift) & 0xFF));
    return out;
}

// Expands input into output; in: where the reader left the input.
SzddReader::Result expandBytes(QByteArray input, QByteArray &output, qint64 *in = nullptr)
{
    QBuffer source(&input);
    QBuffer target(&output);
    EXPECT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly));
    const SzddReader::Result result = SzddReader::expand(source, target);
    if (in)
        *in = source.pos();
    return result;
}

struct SzddCase {
    const char *name;
    QByteArray data;  // after the header
    quint32 length;
    SzddReader::Result result;
    QByteArray expanded;
};

class SzddExpand : public ::testing::TestWithParam<SzddCase> {};

TEST_P(SzddExpand, Expands)
{
    const SzddCase &c = GetParam();
    QByteArray output;
    EXPECT_EQ(expandBytes(szddHeader(c.length) + c.data, output), c.result);
    if (c.result == SzddReader::Result::Expanded) {
        EXPECT_EQ(output, c.expanded);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SzddExpand,
    ::testing::Values(
        // Literals A B C, then 6 bytes from window position 4080 (where A went): the match
        // overlaps what it writes.
        SzddCase{"OverlappingMatchRepeats", QByteArray("\x07" "ABC" "\xF0\xF3", 6), 9,
                 SzddReader::Result::Expanded, "ABCABCABC"},
        // The window starts filled with blanks: a match at position 0 yields three of them.
        SzddCase{"WindowStartsWithBlanks", QByteArray("\x02\x00\x00" "x", 4), 4,
                 SzddReader::Result::Expanded, "   x"},
        SzddCase{"PaddingAfterTheLengthIgnored", QByteArray("\xFF" "abcdefgh", 9), 3,
                 SzddReader::Result::Expanded, "abc"},
        SzddCase{"EmptyFile", QByteArray(), 0, SzddReader::Result::Expanded, ""},
        SzddCase{"DataEndingEarlyIsCorrupt", QByteArray("\xFF" "ab", 3), 5,
                 SzddReader::Result::Corrupt, ""},
        SzddCase{"MatchCutOffIsCorrupt", QByteArray("\x01" "a" "\xF0", 3), 4,
                 SzddReader::Result::Corrupt, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SzddReaderTest, PlainDataIsNotCompressed)
{
    for (const QByteArray &data : {QByteArray("plain module file"), QByteArray("SZDD"),
                            QByteArray("SZDD\x88\xF0\x27\x33" "B_\0\0\0\0", 14)}) {
        QByteArray output;
        qint64 position = -1;
        EXPECT_EQ(expandBytes(data, output, &position), SzddReader::Result::NotCompressed);
        EXPECT_EQ(position, 0);
        EXPECT_TRUE(output.isEmpty());
    }
}

TEST(SzddReaderTest, LargeLiteralStreamRoundTrips)
{
    QByteArray data;
    for (int i = 0; i < 200000; ++i)
        data.append(static_cast<char>((i * 7919) % 251));
    QByteArray output;
    EXPECT_EQ(expandBytes(updtest::szddLiterals(data), output), SzddReader::Result::Expanded);
    EXPECT_EQ(output, data);
}

} // namespace
} // namespace kelp::updater
