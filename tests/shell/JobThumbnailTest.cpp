// A job row's thumbnail: which files give one, judged as the image readers judge them.
#include "shell/JobThumbnail.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <gtest/gtest.h>

namespace kelp::shell {
namespace {

QByteArray pictureBytes(const char *format)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// What the image readers say of the bytes under the name's suffix (lower case), asked directly.
bool readersTake(QByteArray bytes, const QString &name)
{
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    const QByteArray format = point > 0 ? name.mid(point + 1).toLower().toLatin1() : QByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, format).canRead();
}

TEST(JobThumbnailTest, AFileGivesAThumbnailExactlyWhenTheImageReadersTakeIt)
{
    const QByteArray jpeg = pictureBytes("JPG");
    const QByteArray png = pictureBytes("PNG");
    struct Case {
        const char *name;
        QByteArray bytes;
        bool taken;
    };
    const Case cases[] = {
        {"Thumbnail_001.jpeg", jpeg, true},
        {"Thumbnail_001.jpg", jpeg, true},
        {"Thumbnail_001.JPEG", jpeg, true},
        // The JPEG reader judges by the start of image marker alone; a cut picture is still
        // taken and shows nothing when drawn, as before.
        {"Thumbnail_001.jpeg", jpeg.left(2), true},
        {"Thumbnail_001.jpeg", QByteArray("\xFF\xD8 cut short", 13), true},
        {"Thumbnail_001.jpeg", jpeg.left(1), false},
        {"Thumbnail_001.jpeg", QByteArray(), false},
        {"Thumbnail_001.jpeg", QByteArray("not a picture"), false},
        {"Thumbnail_001.jpeg", QByteArray("\xD8\xFF", 2) + jpeg.mid(2), false},
        {"Thumbnail_001.jpeg", png, false},
        {"Thumbnail_001.png", png, true},
        {"Thumbnail_001.png", jpeg, false},
        {"Thumbnail_001.png", QByteArray("not a picture"), false},
        {"Thumbnail_001", jpeg, true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name + std::string(" of ") + std::to_string(c.bytes.size()) + " bytes");
        const QString path = dir.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        file.close();
        EXPECT_EQ(readersTake(c.bytes, name), c.taken) << "the readers' own answer";
        EXPECT_EQ(JobThumbnail::read(path).has_value(), c.taken);
        QFile::remove(path);
    }
    EXPECT_FALSE(JobThumbnail::read(dir.filePath(QStringLiteral("Missing.jpeg"))).has_value());
    EXPECT_FALSE(JobThumbnail::read(dir.path()).has_value()) << "a folder is no picture";
}

} // namespace
} // namespace kelp::shell
