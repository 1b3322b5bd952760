// The print decoder and the reader the tests share with it, on damaged and unusual printer data:
// every cut of real prints, crafted damage (sizes and counts past the file, sheets of absurd
// size, records out of place), every byte of a print's head changed, and bands that cover or
// overlay one another at odd bit offsets, laid alike in strips of any height.
#include "CraftedPrint.h"
#include "TestSupport.h"
#include "VexPrintDecoder.h"
#include "VexPrintReader.h"
#include "VexPrintSheets.h"
#include "VexRasterImage.h"
#include "VexSheetComposer.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>

namespace kelp::printdatatest {
namespace {

using test::CraftedPrint;

// Decodes printer data in this process, as kelp_print_decode does, into a folder of its own (the
// data is read from memory, named as a file in that folder).
class Decoder {
public:
    Decoder() { EXPECT_TRUE(i_oDir.isValid()); }
    int decode(const QByteArray &bytes, bool planes = false)
    {
        for (const QString &png : pngs())
            QFile::remove(i_oDir.filePath(png));
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        said.clear();
        QTextStream out(&said);
        const int status = vex::vexDecodePrint(in, path(), i_oDir.path(), planes, out);
        out.flush();
        return status;
    }
    QString path() const { return i_oDir.filePath(QStringLiteral("print.vqx")); }
    QString folder() const { return i_oDir.path(); }
    QStringList pngs() const { return QDir(i_oDir.path()).entryList({QStringLiteral("*.png")}); }
    QString said;

private:
    QTemporaryDir i_oDir;
};

// A refusal: status 1, one line naming the file and what is wrong, no picture.
void expectRefused(Decoder &decoder, const QByteArray &bytes, const QString &fragment = QString())
{
    EXPECT_EQ(decoder.decode(bytes), 1) << test::str(decoder.said);
    EXPECT_TRUE(decoder.said.startsWith(decoder.path() + QStringLiteral(": ")))
        << test::str(decoder.said);
    EXPECT_TRUE(decoder.said.contains(fragment)) << test::str(decoder.said);
    EXPECT_EQ(decoder.said.count(QLatin1Char('\n')), 1) << test::str(decoder.said);
    EXPECT_TRUE(decoder.pngs().isEmpty());
}

// Prints the print library wrote (the jobstore tests' layouts): a group of three jobs, one
// covering another, sent whole with filler; a page cut inside a byte at the clip; two form-fed
// pages on sheets of their own.
const char *const REAL_PRINTS[] = {"printdata/group.vqx", "printdata/clip.vqx",
                                   "printdata/formfeed.vqx"};

TEST(VexPrintDecoderTest, EveryCutOfARealPrintEndsWithWhatIsWrong)
{
    Decoder decoder;
    for (const char *name : REAL_PRINTS) {
        SCOPED_TRACE(name);
        const QByteArray print = test::readAll(test::fixturePath(QLatin1String(name)));
        ASSERT_GT(print.size(), 100);
        EXPECT_EQ(decoder.decode(print, true), 0) << test::str(decoder.said);
        EXPECT_FALSE(decoder.pngs().isEmpty());
        for (qsizetype size = 0; size < print.size(); ++size) {
            SCOPED_TRACE(size);
            expectRefused(decoder, print.left(size));
            QString error;
            EXPECT_FALSE(vex::vexReadPrintBytes(print.left(size), &error).has_value());
            EXPECT_FALSE(error.isEmpty());
            if (HasFailure())
                return;
        }
    }
}

// Rows of a band: planes one after another, each row bitOffset blank bits then the dots of
// dot(plane, x, y) for x < width.
QByteArray bandRows(int planes, int width, int height, int bitOffset,
                    const std::function<bool(int, int, int)> &dot)
{
    const int rowBytes = (bitOffset + width + 7) / 8;
    QByteArray rows(qsizetype(planes) * height * rowBytes, '\0');
    for (int p = 0; p < planes; ++p) {
        for (int y = 0; y < height; ++y) {
            char *row = rows.data() + (qsizetype(p) * height + y) * rowBytes;
            // Bits outside the dots are set, so a reader that took them would show it.
            for (int i = 0; i < rowBytes; ++i)
                row[i] = char(0xff);
            for (int x = 0; x < width; ++x) {
                const int bit = bitOffset + x;
                if (!dot(p, x, y))
                    row[bit / 8] = char(row[bit / 8] & ~(0x80 >> (bit % 8)));
            }
        }
    }
    return rows;
}

TEST(VexPrintDecoderTest, CraftedDamageEndsWithWhatIsWrong)
{
    const auto ones = [](int, int, int) { return true; };
    const QByteArray row8 = bandRows(1, 8, 2, 0, ones);
    const auto header = [](double dpi = 360) { return CraftedPrint(2, dpi, dpi); };
    struct Damaged {
        const char *name;
        QByteArray bytes;
        const char *said;
    };
    QByteArray badHeaderSize = header().sheet(0, 0, 8, 2, 0).end(1, 0).bytes;
    badHeaderSize[8] = 64;
    const Damaged cases[] = {
        {"Empty", QByteArray(), "not printer data of the File port"},
        {"OtherMagic", QByteArray("KELPRST1").append(header().bytes.mid(8)), "no KELPPRN1 header"},
        {"HeaderSize", badHeaderSize, "header size 64, not 32"},
        {"ZeroResolution", header(0).end(0, 0).bytes, "is not a print resolution"},
        {"NotANumberResolution", header(std::nan("")).end(0, 0).bytes, "is not a print resolution"},
        {"NoEndRecord", header().sheet(0, 0, 8, 2, 1).band(QRect(0, 0, 8, 2), "\x01", row8).bytes,
         "the file ends without its end record"},
        {"JobRecordPastTheFile", header().u32(vex::VEX_PRN_TAG_JOB).u32(0xfffffff0u).bytes,
         "the job record's 4294967280 bytes run past the end of the file"},
        {"SecondJobRecord", header().job("pass=8\n").job("pass=4\n").end(0, 0).bytes,
         "a second job record"},
        {"JobRecordAfterASheet", header().sheet(0, 0, 8, 2, 0).job("pass=8\n").end(1, 0).bytes,
         "a job record after the first sheet"},
        {"BandBeforeASheet", header().band(QRect(0, 0, 8, 2), "\x01", row8).end(0, 1).bytes,
         "a band before the first sheet"},
        {"SheetWiderThanMedia", header().sheet(0, 0, 0x80000000u, 2, 0).end(1, 0).bytes,
         "is wider than media can be"},
        // Widths and heights past 2^31 read as negative numbers before.
        {"NegativeSheetWidth",
         header().sheet(0, 0, 0xfffffff0u, 2, 1).band(QRect(-8, 0, 8, 1), "\x01", "\xff").end(1, 1).bytes,
         "is wider than media can be"},
        {"NegativeSheetHeight",
         header().sheet(0, 0, 8, 0xfffffffcu, 1).band(QRect(0, -2, 8, 1), "\x01", "\xff").end(1, 1).bytes,
         "reaches past the last dot of the media"},
        {"SheetPastTheLastDot", header().sheet(0, 0x7ffffff0, 8, 0x7fffffffu, 0).end(1, 0).bytes,
         "reaches past the last dot of the media"},
        // Sheets follow one another along the feed from the media's start: a place before it or
        // above the sheet before (a place that wrapped round past 2^31 dots) is no print's.
        {"SheetBeforeTheStartOfTheMedia",
         header().sheet(0, -2140571983, 8, 2, 1).band(QRect(0, -2140571983, 8, 2), "\x01", row8)
             .end(1, 1).bytes,
         "sheet 1 (scan 0, feed -2140571983, 8 x 2 dots) lies before the start of the media"},
        {"SheetBeforeTheOneAboveIt",
         header().sheet(0, 100, 8, 2, 1).band(QRect(0, 100, 8, 2), "\x01", row8)
             .sheet(0, 99, 8, 2, 1).band(QRect(0, 99, 8, 2), "\x01", row8).end(2, 2).bytes,
         "sheet 2 (scan 0, feed 99, 8 x 2 dots) lies before sheet 1 (feed 100)"},
        {"NoPlanes",
         header().sheet(0, 0, 8, 2, 1).bandRecord(0, 0, 8, 2, 0, 0, 0, 1, "", 0, "").end(1, 1).bytes,
         "has 0 planes (1 to 8)"},
        {"CountlessPlanes",
         header().sheet(0, 0, 8, 2, 1)
             .bandRecord(0, 0, 8, 2, 0xffffffffu, 0, 0, 1, "\x01", 0, row8).end(1, 1).bytes,
         "has 4294967295 planes (1 to 8)"},
        {"UnknownMode",
         header().sheet(0, 0, 8, 2, 1).bandRecord(0, 0, 8, 2, 1, 7, 0, 1, "\x01", 0, row8).end(1, 1).bytes,
         "meets earlier bands in way 7"},
        {"BitOffsetPastAByte",
         header().sheet(0, 0, 8, 2, 1).bandRecord(0, 0, 8, 2, 1, 0, 9, 3, "\x01", 0, "").end(1, 1).bytes,
         "starts its rows at bit 9"},
        {"ZeroWidth",
         header().sheet(0, 0, 8, 2, 1).bandRecord(0, 0, 0, 2, 1, 0, 0, 0, "\x01", 0, "").end(1, 1).bytes,
         "does not lie inside its sheet"},
        {"ZeroHeight",
         header().sheet(0, 0, 8, 2, 1).bandRecord(0, 0, 8, 0, 1, 0, 0, 1, "\x01", 0, "").end(1, 1).bytes,
         "does not lie inside its sheet"},
        {"NegativeWidth",
         header().sheet(0, 0, 8, 2, 1)
             .bandRecord(4, 0, 0xfffffffcu, 2, 1, 0, 0, 1, "\x01", 0, row8).end(1, 1).bytes,
         "(scan 4, feed 0, 4294967292 x 2 dots) does not lie inside its sheet"},
        {"LeftOfTheSheet",
         header().sheet(10, 0, 8, 2, 1).band(QRect(-8, 0, 8, 2), "\x01", row8).end(1, 1).bytes,
         "does not lie inside its sheet"},
        {"PastTheSheetsFoot",
         header().sheet(0, 0, 8, 2, 1).band(QRect(0, 1, 8, 2), "\x01", row8).end(1, 1).bytes,
         "does not lie inside its sheet"},
        {"RowSizeUnlikeItsWidth",
         header().sheet(0, 0, 64, 2, 1).bandRecord(0, 0, 64, 2, 1, 0, 0, 1, "\x01", 0, row8).end(1, 1).bytes,
         "has rows of 1 bytes where its width needs 8"},
        {"LongFiller",
         header().sheet(0, 0, 8, 2, 1).bandRecord(0, 0, 8, 2, 1, 0, 0, 1, "\x01", 5000, row8).end(1, 1).bytes,
         "has 5000 bytes of filler (at most 4095)"},
        {"RowsPastTheFile",
         header().sheet(0, 0, 8, 0x00800000, 1)
             .bandRecord(0, 0, 8, 0x00800000, 8, 0, 0, 1, "\x01\x02\x03\x04\x05\x06\x07\x08", 0,
                         row8).end(1, 1).bytes,
         "bytes of rows run past the end of the file"},
        // The first band says one row more than it sends: its rows swallow the next band's head.
        {"RowsOverlapTheNextRecord",
         header().sheet(0, 0, 8, 4, 2).band(QRect(0, 0, 8, 3), "\x01", row8)
             .band(QRect(0, 2, 8, 2), "\x01", row8).end(1, 2).bytes,
         "unknown record"},
        {"FewerSheetsThanCounted",
         header().sheet(0, 0, 8, 2, 1).band(QRect(0, 0, 8, 2), "\x01", row8).end(2, 1).bytes,
         "the end record counts 2 sheet(s), the data holds 1"},
        {"MoreBandsThanCounted",
         header().sheet(0, 0, 8, 2, 1).band(QRect(0, 0, 8, 2), "\x01", row8).end(1, 0).bytes,
         "the end record counts 0 band(s), the data holds 1"},
        {"BytesAfterTheEnd",
         header().sheet(0, 0, 8, 2, 1).band(QRect(0, 0, 8, 2), "\x01", row8).end(1, 1).u32(0).bytes,
         "4 byte(s) follow the end record"},
        {"UnknownRecord", header().u32(0x454b4146).end(0, 0).bytes, "unknown record 0x454b4146 (\"FAKE\")"},
    };
    Decoder decoder;
    for (const Damaged &c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(decoder, c.bytes, QLatin1String(c.said));
        QString error;
        EXPECT_FALSE(vex::vexReadPrintBytes(c.bytes, &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(c.said))) << test::str(error);
    }
}

// A sheet no larger than media can be (5 m across and 1 km along) whose bands carry too few
// dots for its blank media: ends in status 1 and a line saying so.
TEST(VexPrintDecoderTest, HugeSheetsOfFewDotsAreRefusedBeforeTheyAreLaid)
{
    const QByteArray dot = QByteArray(1, char(0x80));
    struct Sheet {
        const char *name;
        quint32 width;
        quint32 height;
        bool drawn;
    };
    const Sheet sheets[] = {
        {"BlankMediaWithinTheBound", 65536, 65536, true},
        {"SevenGigaDots", 70000, 100000, false},
        {"LongNarrowRoll", 8, 14000000, true},
        {"WidestLongestRoll", 70866, 14173228, false},
    };
    Decoder decoder;
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.name);
        const QByteArray bytes = CraftedPrint().sheet(0, 0, s.width, s.height, 1)
                                     .band(QRect(0, 0, 1, 1), "\x04", dot).end(1, 1).bytes;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        vex::VexPrintReader reader;
        ASSERT_TRUE(reader.open(&buffer)) << test::str(reader.error());
        const bool drawn = vex::VexSheetComposer::whyNotDrawn(reader.sheets().first()).isNull();
        EXPECT_EQ(drawn, s.drawn);
        // Drawing it takes a while (the composer's strips are tested below); a sheet let through
        // that should be refused would be drawn for hours.
        if (drawn)
            continue;
        EXPECT_EQ(decoder.decode(bytes), 1);
        EXPECT_TRUE(decoder.said.contains(QStringLiteral("sheet 1: %1 x %2 dots is more blank media")
                                              .arg(s.width).arg(s.height)))
            << test::str(decoder.said);
        EXPECT_TRUE(decoder.pngs().isEmpty());
        QString error;
        EXPECT_FALSE(vex::vexReadPrintBytes(bytes, &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String("more blank media"))) << test::str(error);
    }
}

// Sheets each within their own bound of blank media, together past the print's: a few kilobytes
// of 64 sheets of 2^32 dots took minutes and wrote 600 MB of pictures. The sheets that are drawn
// are bounded together, before any is drawn; dots on all planes buy blank media, sheets not
// drawn (empty, or refused alone) count for nothing. Each sheet lies below the one before.
TEST(VexPrintDecoderTest, PrintsOfMoreBlankMediaThanTheirBandsAreRefusedWhole)
{
    struct Sheet {
        quint32 width;
        quint32 height;
        int planes;  // 0: no band; 1 and width 1: one dot; else every dot of every plane laid
    };
    struct Print {
        const char *name;
        QList<Sheet> sheets;
        const char *refused;  // null when the print is drawn
    };
    const QList<Sheet> blank64(64, Sheet{65536, 65536, 1});
    const Print prints[] = {
        {"SixtyFourSheetsOfFourGigaDots", blank64,
         "64 sheet(s) of 274877906944 dots in all are more blank media than their bands' 64 dots "
         "can belong to (at most 4294967296 dots a print)"},
        {"TwoSheetsFillTheBound", {{65536, 32768, 1}, {65536, 32768, 1}}, nullptr},
        {"OneRowPastTheBound", {{65536, 32768, 1}, {65536, 32769, 1}},
         "2 sheet(s) of 4295032832 dots in all are more blank media"},
        // Eight planes of 4096 x 2056 laid dots buy 64 times their dots of media: their own
        // sheet and blank ones of up to 2^32 + 127 rows of 65536 dots.
        {"LaidDotsBuyBlankMedia", {{4096, 2056, 8}, {65536, 65536, 1}, {65536, 127, 1}}, nullptr},
        {"OneRowMoreThanTheyBuy", {{4096, 2056, 8}, {65536, 65536, 1}, {65536, 128, 1}},
         "3 sheet(s) of 4311777280 dots in all are more blank media than their bands' 67371010 "
         "dots can belong to (at most 4311744640 dots a print)"},
        {"SheetsNotDrawnAreNotCounted",
         {{70000, 100000, 1}, {65536, 65536, 0}, {65536, 65536, 1}}, nullptr},
    };
    Decoder decoder;
    for (const Print &p : prints) {
        SCOPED_TRACE(p.name);
        CraftedPrint out;
        qint32 y = 0;
        int bands = 0;
        for (const Sheet &s : p.sheets) {
            out.sheet(0, y, s.width, s.height, s.planes > 0 ? 1 : 0);
            if (s.planes == 1) {
                out.band(QRect(0, y, 1, 1), "\x04", QByteArray(1, char(0x80)));
            } else if (s.planes > 1) {
                const QByteArray inks = QByteArray("\x01\x02\x03\x04\x05\x06\x83\x84")
                                            .left(s.planes);
                out.band(QRect(0, y, int(s.width), int(s.height)), inks,
                         QByteArray(qsizetype(s.planes) * s.height * s.width / 8, char(0xff)));
            }
            bands += s.planes > 0 ? 1 : 0;
            y += qint32(s.height);
        }
        const QByteArray bytes = out.end(quint32(p.sheets.size()), quint32(bands)).bytes;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        vex::VexPrintReader reader;
        ASSERT_TRUE(reader.open(&buffer)) << test::str(reader.error());
        const QString why = vex::VexSheetComposer::whyNotDrawn(reader);
        if (!p.refused) {
            // Drawing these takes seconds; the sheets are laid in the tests below.
            EXPECT_TRUE(why.isNull()) << test::str(why);
            continue;
        }
        // A print let through would be drawn, all 2^38 dots of it: the refusal is checked first.
        if (!why.startsWith(QLatin1String(p.refused))) {
            ADD_FAILURE() << "drawn, not refused: " << p.refused << test::str(why);
            continue;
        }
        expectRefused(decoder, bytes, QLatin1String(p.refused));
        QString error;
        EXPECT_FALSE(vex::vexReadPrintBytes(bytes, &error).has_value());
        EXPECT_TRUE(error.startsWith(QLatin1String(p.refused))) << test::str(error);
    }
}

// A sheet at the first dot of the media: with no width or no height its rectangle would end at
// the coordinate before -2^31, which overflowed; such a sheet is refused, one of a dot or more
// there is read and drawn.
TEST(VexPrintDecoderTest, SheetsAtTheFirstDotOfTheMediaAreReadWithoutOverflow)
{
    const qint32 first = std::numeric_limits<qint32>::min();
    struct Refusal {
        const char *name;
        QByteArray bytes;
        const char *said;
    };
    const Refusal cases[] = {
        {"NoWidth", CraftedPrint().sheet(first, 0, 0, 2, 0).end(1, 0).bytes,
         "sheet 1 (scan -2147483648, feed 0, 0 x 2 dots) ends before the first dot"},
        {"NoHeight", CraftedPrint().sheet(0, first, 8, 0, 0).end(1, 0).bytes,
         "sheet 1 (scan 0, feed -2147483648, 8 x 0 dots)"},
        {"NeitherWay", CraftedPrint().sheet(first, first, 0, 0, 0).end(1, 0).bytes,
         "sheet 1 (scan -2147483648, feed -2147483648, 0 x 0 dots)"},
    };
    Decoder decoder;
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(decoder, c.bytes, QLatin1String(c.said));
    }
    const QByteArray drawn = CraftedPrint().sheet(first, 0, 8, 2, 1)
                                 .band(QRect(first, 0, 8, 2), "\x01", "\xff\x81").end(1, 1).bytes;
    EXPECT_EQ(decoder.decode(drawn), 0) << test::str(decoder.said);
    EXPECT_TRUE(decoder.said.contains(QLatin1String("on the media at scan -2147483648, feed 0")))
        << test::str(decoder.said);
    const std::optional<vex::VexPrintData> whole = vex::vexReadPrintBytes(drawn);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->sheets.first().rctSheet, QRect(first, 0, 8, 2));
    EXPECT_EQ(whole->sheets.first().raster.value(0, 1, 1), 0);
    EXPECT_EQ(whole->sheets.first().raster.value(0, 7, 1), 255);
}

// A sheet larger than any media: blank media costs no file bytes, so a print of a few bytes
// could declare rows that take hours to draw. Such a print is refused when it is opened,
// whatever resolution it states, as is a height past 2^31 rows below a negative origin (which
// wrapped round in the sheet's rectangle before).
TEST(VexPrintDecoderTest, SheetsLargerThanAnyMediaAreRefusedWithWhatIsWrong)
{
    struct Sheet {
        const char *name;
        double dpi;
        qint32 y;
        quint32 width;
        quint32 height;
        const char *said;
    };
    const Sheet sheets[] = {
        {"WiderThanAnyMedia", 360, 0, 70867, 2,
         "is wider than media can be (at most 70866 dots, 5 m at 360 dpi)"},
        {"LongerThanAnyMedia", 360, 0, 2, 14173229,
         "is longer than media can be (at most 14173228 rows, 1000 m at 360 dpi)"},
        {"ManyRowsAtAHugeResolution", 1e6, 0, 2, (1u << 27) + 1,
         "is longer than media can be (at most 134217728 rows, 1000 m at 1e+06 dpi)"},
        {"TwoGigaRowsBelowANegativeOrigin", 360, -5, 2, 0x80000000u,
         "(scan 0, feed -5, 2 x 2147483648 dots) is longer than media can be"},
    };
    const QByteArray dot = QByteArray(1, char(0x80));
    Decoder decoder;
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.name);
        const QByteArray bytes = CraftedPrint(2, s.dpi, s.dpi).sheet(0, s.y, s.width, s.height, 1)
                                     .band(QRect(0, 0, 1, 1), "\x04", dot).end(1, 1).bytes;
        expectRefused(decoder, bytes, QLatin1String(s.said));
        QString error;
        EXPECT_FALSE(vex::vexReadPrintBytes(bytes, &error).has_value());
        EXPECT_TRUE(error.contains(QLatin1String(s.said))) << test::str(error);
    }
}

// How wide a sheet may be is counted in dots across, at the scan resolution, and how long in
// rows along, at the feed resolution: a sheet 5 m wide opens at either when the two differ.
TEST(VexPrintDecoderTest, SheetBoundsFollowTheResolutionOfTheirOwnDirection)
{
    struct Sheet {
        const char *name;
        double scanDpi;
        double feedDpi;
        quint32 width;
        quint32 height;
        const char *said;  // none: opens
    };
    const Sheet sheets[] = {
        {"FiveMetresAcrossAtAFinerScan", 720, 360, 141732, 1, nullptr},
        {"PastFiveMetresAtAFinerScan", 720, 360, 141733, 1,
         "is wider than media can be (at most 141732 dots, 5 m at 720 dpi)"},
        {"FiveMetresAcrossAtAFinerFeed", 360, 720, 70866, 1, nullptr},
        {"PastFiveMetresAtAFinerFeed", 360, 720, 70867, 1,
         "is wider than media can be (at most 70866 dots, 5 m at 360 dpi)"},
        {"AKilometreAlongAtAFinerFeed", 360, 720, 1, 28346456, nullptr},
        {"PastAKilometreAtACoarserFeed", 720, 360, 1, 14173229,
         "is longer than media can be (at most 14173228 rows, 1000 m at 360 dpi)"},
    };
    const QByteArray dot = QByteArray(1, char(0x80));
    for (const Sheet &s : sheets) {
        SCOPED_TRACE(s.name);
        const QByteArray bytes = CraftedPrint(2, s.scanDpi, s.feedDpi)
                                     .sheet(0, 0, s.width, s.height, 1)
                                     .band(QRect(0, 0, 1, 1), "\x04", dot).end(1, 1).bytes;
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        vex::VexPrintReader reader;
        EXPECT_EQ(reader.open(&buffer), s.said == nullptr) << test::str(reader.error());
        if (s.said) {
            EXPECT_TRUE(reader.error().contains(QLatin1String(s.said))) << test::str(reader.error());
        }
    }
}

// Every byte of a real print's record heads (header, job record head, sheet, bands, end) and
// every 61st byte beyond set to values that break lengths, counts and places: each decodes or
// ends with status 1 and a line saying what is wrong, never anything else.
TEST(VexPrintDecoderTest, EveryChangedByteOfARealPrintDecodesOrEndsWithWhatIsWrong)
{
    const QByteArray print = test::readAll(test::fixturePath(QStringLiteral("printdata/group.vqx")));
    ASSERT_GT(print.size(), 100);
    QBuffer buffer;
    buffer.setData(print);
    buffer.open(QIODevice::ReadOnly);
    vex::VexPrintReader reader;
    ASSERT_TRUE(reader.open(&buffer));
    QList<qint64> offsets;
    const auto head = [&offsets](qint64 at, int size) {
        for (int i = 0; i < size; ++i)
            offsets.append(at + i);
    };
    head(0, vex::VEX_PRN_HEADER_SIZE + 8);
    for (const vex::VexPrnSheet &sheet : reader.sheets()) {
        head(sheet.zRecord, vex::VEX_PRN_SHEET_SIZE);
        for (const vex::VexPrnBand &band : sheet.bands)
            head(band.zRecord, vex::VEX_PRN_BAND_SIZE);
    }
    head(print.size() - vex::VEX_PRN_END_SIZE, vex::VEX_PRN_END_SIZE);
    for (qint64 at = 0; at < print.size(); at += 61)
        offsets.append(at);
    Decoder decoder;
    int decoded = 0, refused = 0;
    for (const qint64 at : std::as_const(offsets)) {
        for (const uchar value : {uchar(0x00), uchar(0xff), uchar(0x7f), uchar(print[at] ^ 0x10)}) {
            if (value == uchar(print[at]))
                continue;
            SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int(value));
            QByteArray changed = print;
            changed[at] = char(value);
            const int status = decoder.decode(changed);
            if (status == 0) {
                ++decoded;
                EXPECT_FALSE(decoder.pngs().isEmpty());
            } else {
                ++refused;
                EXPECT_EQ(status, 1);
                EXPECT_TRUE(decoder.said.contains(QStringLiteral("damaged printer data at byte"))
                            || decoder.said.contains(QStringLiteral("not printer data"))
                            || decoder.said.contains(QStringLiteral("more blank media")))
                    << test::str(decoder.said);
            }
            if (HasFailure())
                return;
        }
    }
    // Both kinds were met: rows and job values decode, lengths and places are refused.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}

// One sheet of odd size with bands that cover and overlay one another, at every bit offset,
// with filler, and an ink met only in a later band; with blank media, rows above, below and
// after the bands that no band crosses (so a strip's laid rows are blank in the next one).
struct LaidSheet {
    QByteArray bytes;
    QRect sheet;
    QByteArray inks;                                  // in the order first met
    std::map<int, std::vector<std::vector<bool>>> dots;  // ink -> rows of dots
};

LaidSheet overlappingBands(bool blankMedia = false)
{
    LaidSheet laid;
    laid.sheet = blankMedia ? QRect(-5, 2, 45, 60) : QRect(-5, 7, 45, 29);
    struct Band {
        QRect rect;
        QByteArray inks;
        int mode;
        int bitOffset;
        int filler;
    };
    const Band bands[] = {
        {QRect(-5, 7, 45, blankMedia ? 3 : 29), "\x01\x04", vex::VEX_PRN_COVER, 0, 0},
        {QRect(0, 10, 20, 10), QByteArray("\x01\x02", 2), vex::VEX_PRN_COVER, 3, 7},
        {QRect(6, 15, 34, 21), "\x03\x83", vex::VEX_PRN_LAYER, 5, 0},
        {QRect(31, 33, 9, 3), "\x02", vex::VEX_PRN_COVER, 7, 4095},
        {QRect(-5, 20, 1, 16), "\x04", vex::VEX_PRN_LAYER, 1, 1},
    };
    CraftedPrint out;
    out.job("pass=8\n").sheet(laid.sheet.x(), laid.sheet.y(), quint32(laid.sheet.width()),
                              quint32(laid.sheet.height()), 5);
    const auto blank = [&laid] {
        return std::vector<std::vector<bool>>(size_t(laid.sheet.height()),
                                              std::vector<bool>(size_t(laid.sheet.width())));
    };
    int seed = 1;
    for (const Band &band : bands) {
        ++seed;
        const auto dot = [seed](int p, int x, int y) { return (x * 7 + y * 13 + p * 5 + seed) % 3 == 0; };
        for (const char ink : band.inks) {
            if (!laid.inks.contains(ink)) {
                laid.inks.append(ink);
                laid.dots[uchar(ink)] = blank();
            }
        }
        const QPoint at = band.rect.topLeft() - laid.sheet.topLeft();
        if (band.mode == vex::VEX_PRN_COVER) {
            for (auto &[ink, rows] : laid.dots) {
                for (int y = 0; y < band.rect.height(); ++y)
                    for (int x = 0; x < band.rect.width(); ++x)
                        rows[size_t(at.y() + y)][size_t(at.x() + x)] = false;
            }
        }
        for (int p = 0; p < band.inks.size(); ++p) {
            auto &rows = laid.dots[uchar(band.inks[p])];
            for (int y = 0; y < band.rect.height(); ++y)
                for (int x = 0; x < band.rect.width(); ++x)
                    if (dot(p, x, y))
                        rows[size_t(at.y() + y)][size_t(at.x() + x)] = true;
        }
        const int rowBytes = (band.bitOffset + band.rect.width() + 7) / 8;
        out.bandRecord(band.rect.x(), band.rect.y(), quint32(band.rect.width()),
                       quint32(band.rect.height()), quint32(band.inks.size()), quint32(band.mode),
                       quint32(band.bitOffset), quint32(rowBytes), band.inks, quint32(band.filler),
                       bandRows(int(band.inks.size()), band.rect.width(), band.rect.height(),
                                band.bitOffset, dot));
    }
    laid.bytes = out.end(1, 5).bytes;
    return laid;
}

// The sheet is laid as the printer lays it, whatever the strips' height: one row at a time, a
// few rows, or the whole sheet at once; the whole-sheet reader agrees.
TEST(VexPrintDecoderTest, OverlappingBandsAreLaidAlikeInStripsOfAnyHeight)
{
    for (const bool blankMedia : {false, true}) {
        SCOPED_TRACE(blankMedia ? "with blank media" : "bands everywhere");
        const LaidSheet laid = overlappingBands(blankMedia);
        QBuffer buffer;
        buffer.setData(laid.bytes);
        buffer.open(QIODevice::ReadOnly);
        vex::VexPrintReader reader;
        ASSERT_TRUE(reader.open(&buffer)) << test::str(reader.error());
        ASSERT_EQ(reader.sheets().size(), 1);
        EXPECT_EQ(reader.sheets().first().inks, laid.inks);
        for (const qint64 budget : {qint64(1), qint64(40), qint64(100), qint64(1) << 20}) {
            SCOPED_TRACE(budget);
            vex::VexSheetComposer composer(reader, 0, budget);
            ASSERT_EQ(composer.planes(), laid.inks.size());
            int rows = 0;
            while (composer.next()) {
                for (int p = 0; p < composer.planes(); ++p) {
                    const auto &expected = laid.dots.at(uchar(laid.inks[p]));
                    for (int y = 0; y < composer.rows(); ++y) {
                        const uchar *row = composer.row(p, y);
                        for (int x = 0; x < laid.sheet.width(); ++x) {
                            const bool dot = row[x / 8] & (0x80 >> (x % 8));
                            ASSERT_EQ(dot, expected[size_t(composer.top() + y)][size_t(x)])
                                << "plane " << p << " at " << x << ", " << composer.top() + y;
                        }
                        // Bits past the width stay clear.
                        const int tail = composer.rowBytes() * 8 - laid.sheet.width();
                        EXPECT_EQ(row[composer.rowBytes() - 1] & ((1 << tail) - 1), 0);
                    }
                }
                rows += composer.rows();
            }
            EXPECT_TRUE(composer.error().isEmpty());
            EXPECT_EQ(rows, laid.sheet.height());
        }
        const std::optional<vex::VexPrintData> whole = vex::vexReadPrintBytes(laid.bytes);
        ASSERT_TRUE(whole.has_value());
        const vex::VexRaster &raster = whole->sheets.first().raster;
        for (int p = 0; p < raster.planes(); ++p) {
            const auto &expected = laid.dots.at(uchar(raster.inks[p]));
            for (int y = 0; y < raster.iHeight; ++y)
                for (int x = 0; x < raster.iWidth; ++x)
                    ASSERT_EQ(raster.value(p, x, y) != 0, expected[size_t(y)][size_t(x)]);
        }
    }
}

// The decoder's pictures hold what the sheet holds: the sheet's PNG the same colours as the
// whole sheet drawn in memory, each plane's PNG its dots in black, the plane list their counts.
TEST(VexPrintDecoderTest, PicturesWrittenRowByRowHoldTheSheet)
{
    for (const bool blankMedia : {false, true}) {
        SCOPED_TRACE(blankMedia ? "with blank media" : "bands everywhere");
        const LaidSheet laid = overlappingBands(blankMedia);
        const std::optional<vex::VexPrintData> whole = vex::vexReadPrintBytes(laid.bytes);
        ASSERT_TRUE(whole.has_value());
        const vex::VexRaster &raster = whole->sheets.first().raster;
        Decoder decoder;
        ASSERT_EQ(decoder.decode(laid.bytes, true), 0) << test::str(decoder.said);
        const QImage sheet(decoder.path() + QStringLiteral("-sheet1.png"));
        ASSERT_FALSE(sheet.isNull());
        EXPECT_EQ(sheet.convertToFormat(QImage::Format_RGB32), test::vexRasterToImage(raster));
        for (int p = 0; p < raster.planes(); ++p) {
            const int ink = uchar(raster.inks[p]);
            const QString name = vex::vexInkName(ink);
            SCOPED_TRACE(test::str(name));
            const QImage plane(decoder.path() + QStringLiteral("-sheet1-%1.png").arg(name));
            ASSERT_EQ(plane.size(), QSize(raster.iWidth, raster.iHeight));
            qint64 dots = 0;
            for (int y = 0; y < raster.iHeight; ++y) {
                for (int x = 0; x < raster.iWidth; ++x) {
                    const bool laidDot = raster.value(p, x, y) != 0;
                    dots += laidDot ? 1 : 0;
                    ASSERT_EQ(plane.pixel(x, y), laidDot ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                }
            }
            EXPECT_TRUE(decoder.said.contains(QStringLiteral("(ink %1): %2 dots, ").arg(ink).arg(dots)))
                << test::str(decoder.said);
        }
    }
}

} // namespace
} // namespace kelp::printdatatest
