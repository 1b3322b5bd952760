// Screen hard copies: numbered JPEG files in the folder of hot folder 1, the numbering's wrap
// and restart, captures racing for a number, and failures that must leave nothing behind.
#include "../settings/TextPropertyTestSupport.h"
#include "HotDirTestSupport.h"

#include "jobstore/HardCopyControler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

#include <thread>
#include <vector>

namespace kelp::jobstore {
namespace {

// Drives the controller through its static entry points and judges it by the JPEG files found in
// the folder afterwards. Each test starts from a fresh instance, because the constructor disposes
// of whatever an earlier one left before it enters the folder as number 1 in i_oHot. A test steers
// the outcome by changing that entry or disposing of the instance between captures. At the end the
// destructor body disposes of the controller before i_oHot, a member, is destroyed, so the folder
// lookup outlives its user.
class HardCopyControlerTest : public settings::textproptest::SettingsFixture {
protected:
    HardCopyControlerTest()
    {
        HardCopyControler::disposeInstance();
        QDir().mkpath(hotDir());
        i_oHot.i_sDir_m.insert(1, hotDir());
    }
    ~HardCopyControlerTest() override { HardCopyControler::disposeInstance(); }

    QString hotDir() const { return i_oDir.path() + QStringLiteral("/Hot/Hot001"); }
    QString screen(const char *number) const
    {
        return hotDir() + QStringLiteral("/Screen_") + QString::fromLatin1(number) +
               QStringLiteral(".jpeg");
    }
    static QImage window(int width, int height = 20)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::darkCyan);
        return image;
    }
    static void capture(const QImage &image)
    {
        // Asks for the instance on each call, so the first capture after disposeInstance works
        // with a new controller and new numbering.
        HardCopyControler::getInstance()->spoolHardCopy(image, QStringLiteral("pl____win"));
    }
    QStringList files() const { return QDir(hotDir()).entryList(QDir::Files, QDir::Name); }

    hotdirtest::TestHotDirs i_oHot;
};

TEST_F(HardCopyControlerTest, NumbersRunToNineHundredNinetyNineThenZeroAndReplaceOldFiles)
{
    capture(window(30));
    EXPECT_EQ(files(), QStringList{"Screen_001.jpeg"});
    QImageReader first(screen("001"));
    EXPECT_EQ(first.format(), QByteArray("jpeg"));
    EXPECT_EQ(first.size(), QSize(30, 20));

    // Number 001 is taken above, so these 998 captures run from 002 to 999; the 1000th capture
    // then gets 000 and the 1001st gets 001.
    for (int n = 2; n <= 999; ++n)
        capture(window(8, 8));
    EXPECT_TRUE(QFileInfo::exists(screen("999")));
    EXPECT_FALSE(QFileInfo::exists(screen("1000")));

    capture(window(8, 8));
    EXPECT_TRUE(QFileInfo::exists(screen("000")));

    // The 1001st takes the first name again, over the file still lying there.
    capture(window(44));
    EXPECT_EQ(QImageReader(screen("001")).size(), QSize(44, 20));
    // The names 000 to 999 make 1000 files, so 1001 captures leave 1000: the last one replaced a
    // file instead of adding one.
    EXPECT_EQ(files().size(), 1000);
}

TEST_F(HardCopyControlerTest, ANewInstanceCountsFromTheStart)
{
    capture(window(10));
    capture(window(10));
    HardCopyControler::disposeInstance();
    capture(window(12));
    EXPECT_EQ(files(), (QStringList{"Screen_001.jpeg", "Screen_002.jpeg"}));
    // The widths tell the captures apart: 12 shows that 001 now holds the third capture, while 002
    // is left from the second.
    EXPECT_EQ(QImageReader(screen("001")).size(), QSize(12, 20));
}

TEST_F(HardCopyControlerTest, CapturesAtOneMomentNeverShareANumber)
{
    constexpr int THREADS = 8;
    constexpr int EACH = 10;
    {
        // A std::jthread joins when destroyed, so leaving this block waits for the captures of the
        // whole vector before the folder is listed.
        std::vector<std::jthread> threads;
        for (int t = 0; t < THREADS; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < EACH; ++i)
                    capture(window(16));
            });
    }
    QStringList expected;
    // 8 threads with 10 captures make 001 to 080. Two captures sharing a number would overwrite
    // one another and leave fewer names than expected.
    for (int n = 1; n <= THREADS * EACH; ++n)
        expected << QStringLiteral("Screen_%1.jpeg").arg(n, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(files(), expected);
}

TEST_F(HardCopyControlerTest, FailuresWriteNothingAndUseNoNumber)
{
    const struct {
        const char *name;
        std::optional<QString> hotFolderOne; // nullopt: hot folder 1 does not exist
        QImage image;
    } cases[] = {
        {"NoHotFolderOne", std::nullopt, window(10)},
        {"HotFolderGone", hotDir() + QStringLiteral("/missing"), window(10)},
        {"WindowWithoutImage", hotDir(), QImage()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HardCopyControler::disposeInstance();
        i_oHot.i_sDir_m.remove(1);
        if (c.hotFolderOne)
            i_oHot.i_sDir_m.insert(1, *c.hotFolderOne);
        EXPECT_NO_THROW(capture(c.image));
        EXPECT_TRUE(files().isEmpty());
    }
    // A failure before the file was named leaves the numbering where it was.
    HardCopyControler::disposeInstance();
    i_oHot.i_sDir_m.remove(1);
    capture(window(10));
    i_oHot.i_sDir_m.insert(1, hotDir());
    capture(window(10));
    EXPECT_EQ(files(), QStringList{"Screen_001.jpeg"});
}

TEST_F(HardCopyControlerTest, WindowBasesReachTheControllerOnceInstalled)
{
    gui::IfHardCopyControler::getInstance().spoolHardCopy(window(10), QStringLiteral("w"));
    EXPECT_TRUE(files().isEmpty());

    HardCopyControler::installInstance(true);
    gui::IfHardCopyControler::getInstance().spoolHardCopy(window(10), QStringLiteral("w"));
    HardCopyControler::installInstance(false);
    gui::IfHardCopyControler::getInstance().spoolHardCopy(window(10), QStringLiteral("w"));
    // Three calls but one file: those before installInstance(true) and after
    // installInstance(false) write nothing and use no number.
    EXPECT_EQ(files(), QStringList{"Screen_001.jpeg"});
}

} // namespace
} // namespace kelp::jobstore
