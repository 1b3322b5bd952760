// kelp_print_decode lists every plane a sheet lays, the light and special inks too, with its dots
// and coverage, writes one PNG per plane on request, and tells its usage.
#include "TestSupport.h"

#include "vex/VexCmdPrn7.h"
#include "vex/VexRaster.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace kelp::startuptest {
namespace {

// Printer data of one 8 x 2 dot sheet at 360 dpi with one band of three planes: light cyan laying
// 4 dots, white 16 (every dot) and clear none.
QByteArray threePlanePrint()
{
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto f64 = [&bytes](double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        bytes.append(b, 8);
    };
    bytes.append(vex::VEX_PRN_MAGIC, 8);
    u32(vex::VEX_PRN_HEADER_SIZE);
    u32(1);
    f64(360.0);
    f64(360.0);
    u32(vex::VEX_PRN_TAG_SHEET);
    for (const quint32 v : {0u, 0u, 8u, 2u, 1u})
        u32(v);
    u32(vex::VEX_PRN_TAG_BAND);
    for (const quint32 v : {0u, 0u, 8u, 2u, 3u, 0u, 0u, 1u})
        u32(v);
    bytes.append("\x05\x83\x88\0\0\0\0\0", 8);
    u32(0);
    bytes.append("\xf0\x00", 2);  // light cyan
    bytes.append("\xff\xff", 2);  // white
    bytes.append("\x00\x00", 2);  // clear
    u32(vex::VEX_PRN_TAG_END);
    for (const quint32 v : {1u, 1u, 0u})
        u32(v);
    return bytes;
}

QString decoderPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../apps/demo/kelp_print_decode");
}

TEST(PrintDecodePlanesTest, ListsEveryPlaneWithItsCoverage)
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
    ASSERT_TRUE(decode.waitForFinished(60000));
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
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_EQ(help.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(help.readAll()).startsWith(QStringLiteral("usage:")));
}

} // namespace
} // namespace kelp::startuptest
