// The page a tiled job's RIP keeps for its further tiles: given back dot for dot from memory or
// from its file, never under another key, and nothing kept when its file cannot be written.
#include "OrbPageKeep.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace kelp::vex::orb {
namespace {

OrbPage noisePage(int width, int height)
{
    OrbPage page;
    page.eKind = OrbPageKind::CmykPicture;
    page.cmyk = OrbCmykImage::blank(width, height);
    page.cmyk.dScanDpi = 254;
    page.cmyk.dFeedDpi = 127;
    QRandomGenerator random(width * 31 + height);
    for (char &byte : page.cmyk.px)
        byte = char(random.bounded(256));
    return page;
}

void writeInput(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

TEST(RipPageKeepTest, AKeptPageComesBackDotForDotUnderItsKeyOnly)
{
    struct Case {
        const char *name;
        qint64 memoryMax;
        bool workDirExists;
        bool kept;
        bool inFile;
    };
    const Case cases[] = {
        {"in memory", qint64(1) << 20, true, true, false},
        {"beyond the memory bound, in a file", 16, true, true, true},
        {"no file can be made", 16, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        const QString input = temp.filePath(QStringLiteral("page.pdf"));
        ASSERT_NO_FATAL_FAILURE(writeInput(input, "%PDF-1.4 first"));
        const QString job = temp.filePath(QStringLiteral("Job"));
        const QString work = job + QStringLiteral("/wrk");
        if (c.workDirExists) {
            ASSERT_TRUE(QDir().mkpath(work));
        }
        const std::optional<OrbPageKey> key =
            OrbPageKey::of(input, OrbFormat::PDF, 1, 254, 254, 400, 300, QStringLiteral("gs"));
        ASSERT_TRUE(key.has_value());
        const OrbPage page = noisePage(41, 29);

        OrbPageKeep keep(c.memoryMax);
        EXPECT_EQ(keep.keep(job, work, *key, page), c.kept);
        EXPECT_EQ(keep.holds(job), c.kept);
        EXPECT_EQ(keep.holdsInFile(job), c.inFile);
        if (c.workDirExists) {
            // The file has no name: nothing is left in the work folder, whatever happens.
            EXPECT_TRUE(QDir(work).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        }
        const std::optional<OrbPage> found = keep.find(job, *key);
        ASSERT_EQ(found.has_value(), c.kept);
        if (!found)
            continue;
        EXPECT_EQ(found->eKind, page.eKind);
        EXPECT_EQ(QSize(found->cmyk.iWidth, found->cmyk.iHeight), QSize(41, 29));
        EXPECT_EQ(found->cmyk.dScanDpi, 254);
        EXPECT_EQ(found->cmyk.dFeedDpi, 127);
        EXPECT_TRUE(found->cmyk.px == page.cmyk.px);
        // Found again: the page stays for the job's next tiles.
        EXPECT_TRUE(keep.find(job, *key).has_value());
        // Another job has nothing kept.
        EXPECT_FALSE(keep.find(temp.filePath(QStringLiteral("Other")), *key).has_value());

        // The input rewritten: its key is another one, and asking with it drops the page.
        ASSERT_NO_FATAL_FAILURE(writeInput(input, "%PDF-1.4 second, longer"));
        const std::optional<OrbPageKey> changed =
            OrbPageKey::of(input, OrbFormat::PDF, 1, 254, 254, 400, 300, QStringLiteral("gs"));
        ASSERT_TRUE(changed.has_value());
        EXPECT_FALSE(*changed == *key);
        EXPECT_FALSE(keep.find(job, *changed).has_value());
        EXPECT_FALSE(keep.holds(job));
        EXPECT_FALSE(keep.find(job, *key).has_value());
    }
}

TEST(RipPageKeepTest, TheJobUsedLeastRecentlyGivesWayBeyondTheJobBound)
{
    QTemporaryDir temp;
    const QString input = temp.filePath(QStringLiteral("page.pdf"));
    ASSERT_NO_FATAL_FAILURE(writeInput(input, "%PDF-1.4"));
    const std::optional<OrbPageKey> key =
        OrbPageKey::of(input, OrbFormat::PDF, 1, 254, 254, 400, 300, QStringLiteral("gs"));
    ASSERT_TRUE(key.has_value());
    OrbPageKeep keep;
    const auto jobOf = [&temp](int n) { return temp.filePath(QStringLiteral("Job%1").arg(n)); };
    for (int n = 0; n < OrbPageKeep::JOBS_MAX; ++n)
        ASSERT_TRUE(keep.keep(jobOf(n), temp.path(), *key, noisePage(8, 8)));
    // Job 0 used again: job 1 is now the one used least recently.
    ASSERT_TRUE(keep.find(jobOf(0), *key).has_value());
    ASSERT_TRUE(keep.keep(jobOf(OrbPageKeep::JOBS_MAX), temp.path(), *key, noisePage(8, 8)));
    EXPECT_TRUE(keep.holds(jobOf(0)));
    EXPECT_FALSE(keep.holds(jobOf(1)));
    EXPECT_TRUE(keep.holds(jobOf(OrbPageKeep::JOBS_MAX)));
    keep.clear();
    EXPECT_FALSE(keep.holds(jobOf(0)));
}

} // namespace
} // namespace kelp::vex::orb
