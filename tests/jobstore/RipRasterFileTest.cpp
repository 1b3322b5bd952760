// The RIP engine stand-in writes a page's contone planes past the page cache, in whole blocks
// through a staging buffer with the file's last partial block written plainly: the file must be
// byte for byte the one the plain writer makes, whatever its size against the blocks and the
// staging buffer, and must replace an older file whole.
#include "OrbRasterFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kelp::vex::orb {
namespace {

QByteArray rasterFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RipRasterFileTest, UncachedFileIsThePlainWritersFile)
{
    struct Case {
        const char *name;
        int iWidth;
        int iHeight;
        int iBits;
        int iPlanes;
    };
    // 64 + 4 * 1008 = 4096 and 64 + 4 * 196607 * 16 = 12 MiB end on a block; 1001 x 2099 spans
    // several staging rounds and ends part way into a block; 5 x 3 is less than a block.
    const Case cases[] = {
        {"LessThanABlock", 5, 3, 8, 4},
        {"ExactlyOneBlock", 1008, 1, 8, 4},
        {"WholeStagingRoundsExactly", 196607, 16, 8, 4},
        {"OddWidthOverSeveralRounds", 1001, 2099, 8, 4},
        {"FivePlanesOddHeight", 333, 777, 8, 5},
        {"HalftonedWithDotFigures", 1001, 2099, 1, 4},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VexRaster raster;
        raster.iWidth = c.iWidth;
        raster.iHeight = c.iHeight;
        raster.iBits = c.iBits;
        raster.dScanDpi = 360;
        raster.dFeedDpi = 720;
        raster.iPage = 7;
        raster.inks = QByteArray("\x01\x02\x03\x04\x83", c.iPlanes);
        raster.allocate();
        QRandomGenerator random(quint32(c.iWidth * 31 + c.iHeight));
        for (char &byte : raster.data)
            byte = char(random.bounded(256));
        const QString plain = dir.filePath(QStringLiteral("plain.raw"));
        const QString uncached = dir.filePath(QStringLiteral("uncached.raw"));
        // An older, longer file stands where the new one goes.
        {
            QFile older(uncached);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write(QByteArray(int(raster.data.size() % 9000) + 5000, 'x'));
        }
        const qint64 plainSize = vexWriteRaster(plain, raster);
        const qint64 uncachedSize = orbWriteRasterUncached(uncached, raster);
        ASSERT_GT(plainSize, 0);
        EXPECT_EQ(uncachedSize, plainSize);
        const QByteArray expected = rasterFileBytes(plain);
        const QByteArray written = rasterFileBytes(uncached);
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected);
        const std::optional<VexRaster> back = vexReadRaster(uncached);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(back->data == raster.data);
        // No temporary file is left beside them.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    }
}

TEST(RipRasterFileTest, UnwritableFolderWritesNothing)
{
    VexRaster raster;
    raster.iWidth = 1001;
    raster.iHeight = 50;
    raster.inks = QByteArray("\x01\x02\x03\x04", 4);
    raster.allocate();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(orbWriteRasterUncached(dir.filePath(QStringLiteral("missing/page.raw")), raster), -1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
} // namespace kelp::vex::orb
