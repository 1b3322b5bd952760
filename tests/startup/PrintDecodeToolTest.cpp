// kelp_print_decode as an operator runs it on a File-port print: besides the PNG of each sheet it
// tells where the sheet sits on the media and where each band (copy, job, tile) sits, in media
// dots, millimetres and the picture's own dots; it lists every plane a sheet lays, the light and
// special inks too, with its dots and coverage, writes one PNG per plane on request, and tells
// its usage.
#include "CraftedPrint.h"
#include "TestSupport.h"

#include "vex/VexCmdPrn7.h"
#include "vex/VexRaster.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace kelp::startuptest {
namespace {

// Printer data of one sheet at (36, 72) dots, 20 x 10 dots, at 360 dpi, with two one-plane bands
// of 4 x 2 dots: at the sheet's corner and 10 dots further across and 4 further along. With a
// job text the stream is of format 2 and carries it as its job record; without, of format 1.
QByteArray twoBandPrint(const QByteArray &jobText = QByteArray())
{
    test::CraftedPrint out(jobText.isNull() ? 1 : 2);
    if (!jobText.isNull())
        out.job(jobText);
    out.sheet(36, 72, 20, 10, 2);
    for (const QPoint at : {QPoint(36, 72), QPoint(46, 76)})
        out.band(QRect(at, QSize(4, 2)), "\x04", "\xf0\xf0");
    return out.end(1, 2).bytes;
}

// Printer data of one 8 x 2 dot sheet at 360 dpi with one band of three planes: light cyan laying
// 4 dots, white 16 (every dot) and clear none.
QByteArray threePlanePrint()
{
    test::CraftedPrint out(1);
    out.sheet(0, 0, 8, 2, 1);
    // Light cyan, white, clear.
    out.band(QRect(0, 0, 8, 2), "\x05\x83\x88", QByteArray("\xf0\x00\xff\xff\x00\x00", 6));
    return out.end(1, 1).bytes;
}

QString decoderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../apps/demo/kelp_print_decode");
}

// What kelp_print_decode says of the printer data.
QString decoded(const QTemporaryDir &dir, const QByteArray &bytes, int &exitCode)
{
    const QString file = dir.filePath(QStringLiteral("Default.vqx"));
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return QString();
        out.write(bytes);
    }
    QProcess decode;
    decode.setProcessChannelMode(QProcess::MergedChannels);
    decode.start(decoderPath(), {file, QStringLiteral("-o"), dir.path()});
    EXPECT_TRUE(test::waitMoving([&](int ms) { return decode.waitForFinished(ms) || decode.state() == QProcess::NotRunning; }));
    // A crash (a signal) is never a status.
    exitCode = decode.exitStatus() == QProcess::NormalExit ? decode.exitCode() : -1;
    return QString::fromLocal8Bit(decode.readAll());
}

// The job record is listed value by value; a stream of the older format, without one, still
// decodes and says it has none.
TEST(PrintDecodeToolTest, ListsTheJobRecordOrSaysThereIsNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int exitCode = -1;
    QString said = decoded(dir, twoBandPrint("pass=8\nheaterStandbyMode=0\nafterFeed=12.5\n"),
                           exitCode);
    EXPECT_EQ(exitCode, 0) << test::str(said);
    EXPECT_TRUE(said.contains(QStringLiteral("job record (3 values):\n    pass = 8\n"
                                             "    heaterStandbyMode = 0\n    afterFeed = 12.5\n")))
        << test::str(said);
    EXPECT_TRUE(said.contains(QStringLiteral("sheet 1: feed 72 to 82 dots (5.08 to 5.79 mm)")))
        << test::str(said);
    said = decoded(dir, twoBandPrint(), exitCode);
    EXPECT_EQ(exitCode, 0) << test::str(said);
    EXPECT_TRUE(said.contains(QStringLiteral("job record: none (format 1)"))) << test::str(said);
}

TEST(PrintDecodeToolTest, TellsWhereTheSheetAndEachBandSit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int exitCode = -1;
    const QString said = decoded(dir, twoBandPrint(), exitCode);
    EXPECT_EQ(exitCode, 0) << test::str(said);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Default.vqx-sheet1.png"))));
    EXPECT_TRUE(said.contains(QStringLiteral(
        "on the media at scan 36, feed 72 dots (2.54, 5.08 mm), 20 x 10 dots (1.41 x 0.71 mm)")))
        << test::str(said);
    EXPECT_TRUE(said.contains(QStringLiteral(
        "band 1 at scan 36, feed 72 dots (2.54, 5.08 mm), 4 x 2 dots (0.28 x 0.14 mm); "
        "in the picture at x 0, y 0")))
        << test::str(said);
    EXPECT_TRUE(said.contains(QStringLiteral(
        "band 2 at scan 46, feed 76 dots (3.25, 5.36 mm), 4 x 2 dots (0.28 x 0.14 mm); "
        "in the picture at x 10, y 4")))
        << test::str(said);
}

TEST(PrintDecodeToolTest, ListsEveryPlaneWithItsCoverage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Layers.vqx"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(threePlanePrint());
    }
    QProcess decode;
    decode.setProcessChannelMode(QProcess::MergedChannels);
    decode.start(decoderPath(), {QStringLiteral("--planes"), file, QStringLiteral("-o"), dir.path()});
    ASSERT_TRUE(test::waitMoving([&](int ms) { return decode.waitForFinished(ms) || decode.state() == QProcess::NotRunning; }));
    const QString said = QString::fromLocal8Bit(decode.readAll());
    EXPECT_EQ(decode.exitCode(), 0) << test::str(said);
    for (const char *line : {"light-cyan (ink 5): 4 dots, 25.00 % covered",
                             "white (ink 131): 16 dots, 100.00 % covered",
                             "clear (ink 136): 0 dots, 0.00 % covered"})
        EXPECT_TRUE(said.contains(QLatin1String(line))) << line << "\n" << test::str(said);
    for (const char *png : {"Layers.vqx-sheet1-light-cyan.png", "Layers.vqx-sheet1-white.png",
                            "Layers.vqx-sheet1-clear.png"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QLatin1String(png)))) << png;

    QProcess help;
    help.setProcessChannelMode(QProcess::MergedChannels);
    help.start(decoderPath(), {QStringLiteral("--help")});
    ASSERT_TRUE(test::waitMoving([&](int ms) { return help.waitForFinished(ms) || help.state() == QProcess::NotRunning; }));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(help.readAll()).startsWith(QStringLiteral("usage:")));
}

// A damaged file ends the decoder with status 1 and a line naming what is wrong, never with a
// crash, and leaves no picture behind: a print cut short, a band reaching out of its sheet, rows
// said to run far past the end of the file, and a few bytes declaring a sheet of 7 x 10^9 dots
// or one longer than any media.
TEST(PrintDecodeToolTest, EndsADamagedFileWithWhatIsWrongAndStatusOne)
{
    const QByteArray good = twoBandPrint("pass=8\n");
    struct Damaged {
        const char *name;
        QByteArray bytes;
        const char *said;
    };
    const Damaged cases[] = {
        {"CutInsideTheSecondBand", good.left(good.size() - 30),
         "cut short inside band 2 of sheet 1's record"},
        {"BandOutOfItsSheet",
         test::CraftedPrint().sheet(0, 0, 8, 2, 1)
             .band(QRect(4, 0, 8, 2), "\x01", "\xff\xff").end(1, 1).bytes,
         "band 1 of sheet 1 (scan 4, feed 0, 8 x 2 dots) does not lie inside its sheet"},
        {"RowsPastTheEnd",
         test::CraftedPrint().sheet(0, 0, 8, 0x00800000, 1)
             .bandRecord(0, 0, 8, 0x007ffff0, 1, 0, 0, 1, "\x01", 0, "\xff").end(1, 1).bytes,
         "run past the end of the file"},
        {"HugeSheetOfAFewBytes",
         test::CraftedPrint().sheet(0, 0, 70000, 100000, 1)
             .band(QRect(0, 0, 8, 1), "\x01", "\xff").end(1, 1).bytes,
         "sheet 1: 70000 x 100000 dots is more blank media"},
        {"SheetLongerThanAnyMedia",
         test::CraftedPrint().sheet(0, -5, 8, 0x80000000u, 1)
             .band(QRect(0, 0, 8, 1), "\x01", "\xff").end(1, 1).bytes,
         "(scan 0, feed -5, 8 x 2147483648 dots) is longer than media can be"},
    };
    for (const Damaged &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        int exitCode = -1;
        const QString said = decoded(dir, c.bytes, exitCode);
        EXPECT_EQ(exitCode, 1) << test::str(said);
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << test::str(said);
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.png")}).isEmpty());
    }
}

} // namespace
} // namespace kelp::startuptest
