// Picture names of the resource loader and what a missing picture leaves in the log.
#include "gui/ResourceLoader.h"
#include "TestSupport.h"

#include "gui/IfResourceEnv.h"

#include "../foundation/LoggingTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace kelp::gui {
namespace {

// Answers the loader's two questions, picture folder and product name, from public fields, so that
// a test can redirect it after the fixture is built.
class FolderEnv final : public IfResourceEnv {
public:
    QString sDir;
    QString sProduct;
    QString queryImageDir_() const override { return sDir; }
    QString getProductName() const override { return sProduct; }
};

// Gives each test an empty picture folder and a resource loader that starts afresh in it. The
// environment and the loader are process-wide, so the destructor has to undo both.
class ResourceLoaderFiles : public foundation::logtest::SeamFixture {
protected:
    ResourceLoaderFiles()
    {
        QDir(i_oDir.path()).mkpath(QStringLiteral("Image"));
        // The trailing slash is part of the value, because file names are appended to it directly.
        i_oResEnv.sDir = i_oDir.path() + QStringLiteral("/Image/");
        i_oResEnv.sProduct = QStringLiteral("Kelp Studio");
        i_pBefore = IfResourceEnv::setInstance(&i_oResEnv);
        // Drops a loader left by an earlier test, so that the next getInstance() starts under the
        // environment just installed.
        ResourceLoader::disposeInstance();
    }
    ~ResourceLoaderFiles() override
    {
        // The loader goes first, while its environment is still installed. The former environment
        // must be back before this body ends, because i_oResEnv is destroyed right after it and
        // the global pointer would dangle.
        ResourceLoader::disposeInstance();
        IfResourceEnv::setInstance(i_pBefore);
    }

    // A picture whose width tells which file was read. Qt reads GIF but cannot write it, so GIF
    // files are coded here: a 128-colour table makes every code 8 bits wide, and a clear code
    // every 126 pixels keeps the decoder's table from ever widening them.
    void put(const QString &name, int width)
    {
        // The part after the last dot decides the branch and also serves as the format name for
        // saving.
        const QString suffix = name.section(QLatin1Char('.'), -1);
        if (suffix != QLatin1String("gif")) {
            QImage image(width, 3, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            // A failed ASSERT leaves only put(), which has to return void for it; the calling test
            // is marked as failed but runs on.
            ASSERT_TRUE(image.save(i_oResEnv.sDir + name, suffix.toLatin1().constData()));
            return;
        }
        const int height = 3;
        QByteArray codes;
        // Each pixel is the literal code 1, one byte long. A picture 2 wide has 6 pixels, which
        // gives 128, six times 1, then 129. The first pixel after a clear code adds no table
        // entry, so 126 pixels add 125 entries, codes 130 to 254, and stay below the 256 at which
        // codes would grow to 9 bits.
        for (int pixel = 0; pixel < width * height; ++pixel) {
            if (pixel % 126 == 0)
                codes.append(char(128));
            codes.append(char(1));
        }
        codes.append(char(129));
        QByteArray gif("GIF89a");
        // GIF stores sizes as 16 bits with the low byte first; width 2 and height 3 become 02 00
        // 03 00.
        gif.append(char(width & 0xff)).append(char(width >> 8)).append(char(height)).append('\0');
        // The low three bits of 0xF6 are 6, which announces 2^(6+1) = 128 colours. The palette
        // that follows must have exactly that many entries of 3 bytes, or the decoder loses its
        // place.
        gif.append(char(0xF6)).append('\0').append('\0');
        QByteArray palette(128 * 3, '\0');
        // Bytes 3 to 5 are colour 1, the one every pixel uses; it equals the Qt::darkCyan of the
        // other branch.
        palette[3] = char(0x00);
        palette[4] = char(0x80);
        palette[5] = char(0x80);
        gif.append(palette);
        // The image block starts at position 0,0 and repeats the full size, so it covers the whole
        // picture.
        gif.append(',').append(QByteArray(4, '\0'));
        gif.append(char(width & 0xff)).append(char(width >> 8)).append(char(height)).append('\0');
        // No local colour table, then a minimum code size of 7, which makes 128 the clear code,
        // 129 the end code and the first codes 8 bits wide.
        gif.append('\0').append(char(7));
        // GIF data travels in blocks of at most 255 bytes, each led by its length; the zero length
        // after the loop ends them.
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const QByteArray block = codes.mid(at, 255);
            gif.append(char(block.size())).append(block);
        }
        gif.append('\0').append(';');
        QFile file(i_oResEnv.sDir + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(gif), gif.size());
    }

    FolderEnv i_oResEnv;
    const IfResourceEnv *i_pBefore = nullptr;
};

// Each file has a width of its own from 1 to 9, so a getter that reads the wrong file is caught by
// the width. The names are not uniform: the vendor icon is joined without a space, the product
// icon with one, and the model picture is a .jpg.
TEST_F(ResourceLoaderFiles, EachGetterReadsItsFileName)
{
    put(QStringLiteral("ActionIcon_ac402e021.png"), 1);
    put(QStringLiteral("ProVersion.gif"), 2);
    put(QStringLiteral("AcmeIcon.png"), 3);
    put(QStringLiteral("ProStartup.gif"), 4);
    put(QStringLiteral("ProLogo.png"), 5);
    put(QStringLiteral("Kelp Studio Icon.png"), 6);
    put(QStringLiteral("ModelA12b.jpg"), 7);
    put(QStringLiteral("ModelIconA12b.png"), 8);
    put(QStringLiteral("plain.png"), 9);

    const ResourceLoader &loader = ResourceLoader::getInstance();
    const std::pair<std::optional<QImage>, int> cases[] = {
        {loader.getActionImage(QStringLiteral("ac402e021")), 1},
        {loader.getVersionImage(QStringLiteral("Pro")), 2},
        {loader.getVendorIconImage(QStringLiteral("Acme")), 3},
        {loader.getStartupImage(QStringLiteral("Pro")), 4},
        {loader.getLogoImage(QStringLiteral("Pro")), 5},
        {loader.getProductIconImage(), 6},
        {loader.getModelImage(QStringLiteral("A12"), QStringLiteral("b")), 7},
        {loader.getModelIconImage(QStringLiteral("A12"), QStringLiteral("b")), 8},
        {loader.getImage(QStringLiteral("plain.png")), 9},
        {loader.loadImage(QStringLiteral("plain.png")), 9},
    };
    for (const auto &[image, width] : cases) {
        SCOPED_TRACE(width);
        // Stops before the dereference below, which is undefined on an empty optional.
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width(), width);
    }
    EXPECT_TRUE(loader.isExistActionImage(QStringLiteral("ac402e021")));
    EXPECT_FALSE(loader.isExistActionImage(QStringLiteral("ac000")));
}

// A file that is absent and one that exists but cannot be decoded must end alike: an empty
// optional and a log entry with the path.
TEST_F(ResourceLoaderFiles, MissingOrBrokenPictureIsLoggedAndYieldsNothing)
{
    useAppLog(QStringLiteral("ALL"));
    // The message text comes from this table, and {0} is the place where the picture's path
    // appears.
    writeTable(QStringLiteral("Message.properties"),
               "EJ1_IMG000_CREATE=The picture {0} cannot be read.\n");
    QFile broken(i_oResEnv.sDir + QStringLiteral("BrokenLogo.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture here");
    // Closing writes the buffered bytes out, so the loader finds a file with content and not an
    // empty one.
    broken.close();

    const ResourceLoader &loader = ResourceLoader::getInstance();
    EXPECT_FALSE(loader.getLogoImage(QStringLiteral("Absent")).has_value());
    EXPECT_FALSE(loader.getLogoImage(QStringLiteral("Broken")).has_value());

    const QString log = readLines(logPath(QStringLiteral("APPLICATION.log.0"))).join(u'\n');
    for (const char *name : {"AbsentLogo.png", "BrokenLogo.png"}) {
        SCOPED_TRACE(name);
        // Looks for the full path, folder included. indexOf() gives -1 when it is missing, hence
        // the comparison with 0.
        const qsizetype at = log.indexOf(i_oResEnv.sDir + QString::fromLatin1(name));
        ASSERT_GE(at, 0) << log.toStdString();
    }
    EXPECT_TRUE(log.contains(QStringLiteral("WARNING"))) << log.toStdString();
}

// The loader also serves as the IfImageResource seam, so code that knows only that interface reads
// from the same folder.
TEST_F(ResourceLoaderFiles, InstalledAsImageSeamOfTheKit)
{
    put(QStringLiteral("ActionIcon_k1.png"), 11);
    const IfImageResource *before = IfImageResource::setInstance(&ResourceLoader::getInstance());
    const std::optional<QImage> image =
        IfImageResource::getInstance().loadImage(QStringLiteral("ActionIcon_k1.png"));
    // Put back before the first ASSERT, which could otherwise leave the test with this loader
    // still installed for later ones.
    IfImageResource::setInstance(before);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width(), 11);
}

TEST_F(ResourceLoaderFiles, InstalledArtworkOfTheDefaultProductDecodes)
{
    // Points the environment at the source tree before the loader is first fetched. No files are
    // written here; the artwork that is installed must itself decode at the sizes listed below.
    i_oResEnv.sDir = kelp::test::sourcePath(QStringLiteral("install/Image/"));
    i_oResEnv.sProduct = QStringLiteral("LumoraStellar");
    const ResourceLoader &loader = ResourceLoader::getInstance();
    const std::pair<std::optional<QImage>, QSize> cases[] = {
        {loader.getProductIconImage(), QSize(32, 32)},
        {loader.getLogoImage(i_oResEnv.sProduct), QSize(160, 48)},
        {loader.getStartupImage(i_oResEnv.sProduct), QSize(320, 200)},
        {loader.getVersionImage(i_oResEnv.sProduct), QSize(240, 80)},
    };
    for (const auto &[image, size] : cases) {
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->size(), size);
    }
}

} // namespace
} // namespace kelp::gui
