// Zip archives of settings and jobs: what goes in, that standard readers accept the result,
// byte-exact restore with progress, the name checks of extraction and the safe replacement of
// an old archive.
#include "CraftedZip.h"
#include "FileOperationTestSupport.h"

#include "foundation/files/IfExtractObserver.h"
#include "foundation/files/JZipDeflater.h"
#include "foundation/files/JZipOutputStream.h"
#include "foundation/values/LONG.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/files/ZipUtil.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kelp::foundation {
namespace {

using kelp::test::Crafted;
using kelp::test::craftedZip;
using fileoptest::RemovalBlocker;
using fileoptest::ScriptedQuestions;
using fileoptest::VerdictHandler;
using fileoptest::treeOf;
using fileoptest::writeFile;

// Keeps the reported percentages in the order they arrive, so a test can check the whole sequence
// once the extraction has returned.
class PercentRecorder final : public IfExtractObserver {
public:
    void notifyPercentChanged(int percent) override { i_iPercent_l.push_back(percent); }
    std::vector<int> i_iPercent_l;
};

// The rise must be strict, so reporting the same percentage twice fails. An empty list passes,
// which is why a caller that expects reports has to check for them itself.
void expectRising(const std::vector<int> &percents)
{
    for (size_t i = 1; i < percents.size(); ++i)
        EXPECT_GT(percents[i], percents[i - 1]) << "at report " << i;
    for (int percent : percents) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
}

// A zip with stored (uncompressed) entries under arbitrary names.
QByteArray storedZip(const std::vector<std::pair<QByteArray, QByteArray>> &entries)
{
    // The entries go in as given, in the same order and with duplicates kept, because several
    // tests depend on which entry comes first.
    std::vector<Crafted> crafted;
    for (const auto &[name, data] : entries)
        crafted.push_back({name, data});
    return craftedZip(crafted);
}

// The base fixture supplies i_oDir, i_sRoot and path(). Source files are written below the root,
// and makeArchive names entries relative to it, which is why the names in the archive begin with
// "Env".
class ZipUtilTest : public fileoptest::FileOperationFixture {
protected:
    // An installation's Env folder as the orderly exit archives it, with the files that must
    // stay out (lock, backup copies, an empty file) among those that go in.
    void makeEnvTree()
    {
        // The 4000 similar lines compress well and the random bytes hardly at all, so the archive
        // holds both kinds of data.
        QByteArray text;
        for (int i = 0; i < 4000; ++i)
            text += "key" + QByteArray::number(i) + "=value " + QByteArray::number(i * 7) + "\r\n";
        QByteArray noise(300000, '\0');
        // The fixed seed gives the same bytes on each run. fillRange writes 32-bit words, and
        // 300000 / 4 = 75000 of them fill the array to its end.
        QRandomGenerator random(42);
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        ASSERT_TRUE(writeFile(path("Env/AppEnv.xml"), "<java version=\"1.4\"/>\r\n"));
        ASSERT_TRUE(writeFile(path("Env/AppEnv.xml.bak"), "old"));
        ASSERT_TRUE(writeFile(path("Env/Xbak"), "no point, still a backup"));
        ASSERT_TRUE(writeFile(path("Env/job.LCK"), "lock"));
        ASSERT_TRUE(writeFile(path("Env/empty.txt"), ""));
        ASSERT_TRUE(writeFile(path("Env/Printer/01/Widget.properties"), text));
        ASSERT_TRUE(writeFile(path("Env/Printer/01/noise.bin"), noise));
        ASSERT_TRUE(writeFile(path(QStringLiteral("Env/Größe ü.txt")), "umlaut name"));
        ASSERT_TRUE(writeFile(path("Env/a.XML"), "upper"));
    }

    // Five of the nine files that makeEnvTree writes; the two backups, the lock file and the empty
    // file are left out. A data file added to the tree belongs in this list too, and it also
    // changes the "ok 5" that the Python check expects.
    const QStringList kExpectedNames{
        QStringLiteral("Env\\AppEnv.xml"),
        QStringLiteral("Env\\Größe ü.txt"),
        QStringLiteral("Env\\Printer\\01\\Widget.properties"),
        QStringLiteral("Env\\Printer\\01\\noise.bin"),
        QStringLiteral("Env\\a.XML"),
    };

    // Files beside the archive that are not the archive: leftovers of a temporary write.
    QStringList leftovers(const QString &archive) const
    {
        // Only files directly in the archive's own folder are looked at, not those in subfolders.
        // A test that uses this must keep other files out of that folder, or they count as
        // leftovers.
        QStringList names = QDir(QFileInfo(archive).path()).entryList(QDir::Files);
        names.removeAll(QFileInfo(archive).fileName());
        return names;
    }

    // Shared by the calls of a test. Tests that count the reports of a failure make a handler of
    // their own, so that their count starts at zero.
    VerdictHandler i_oHandler{false};
};

TEST_F(ZipUtilTest, ArchiveOfEnvFolderHoldsDataFilesOnlyWithBackslashNames)
{
    makeEnvTree();
    const QString archive = i_oDir.path() + QStringLiteral("/out/Env.lmare");
    QDir().mkpath(QFileInfo(archive).path());
    LONG count;
    // count is written by makeArchive while reading the sources, and total below comes from the
    // finished archive. Their equality ties the two ways of counting together.
    ASSERT_TRUE(ZipUtil::makeArchive(archive, path("Env"), i_sRoot, count, i_oHandler));
    EXPECT_EQ(i_oHandler.reports(), 0);

    QStringList names;
    LONG total;
    ASSERT_TRUE(ZipUtil::getArchiveInfo(archive, names, total, i_oHandler));
    // Both lists are sorted first, so the test fixes which entries exist but not the order in
    // which the folder is walked.
    QStringList sorted = names;
    sorted.sort();
    QStringList expected = kExpectedNames;
    expected.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(total.longValue(), count.longValue());
    // noise.bin alone brings 300000 bytes, and the text files must come on top of that.
    EXPECT_GT(count.longValue(), 300000);
    EXPECT_TRUE(leftovers(archive).isEmpty()) << kelp::test::str(leftovers(archive).join(u','));
}

TEST_F(ZipUtilTest, StandardReadersAcceptTheArchive)
{
    makeEnvTree();
    const QString archive = i_oDir.path() + QStringLiteral("/Env.zip");
    LONG count;
    ASSERT_TRUE(ZipUtil::makeArchive(archive, path("Env"), i_sRoot, count, i_oHandler));

    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // A missing tool prints a note instead of skipping the test, because the Python check further
    // down can still run.
    if (unzip.isEmpty()) {
        std::cout << "[ SKIPPED  ] unzip not installed\n";
    } else {
        QProcess process;
        // With -t, unzip unpacks each entry in memory and compares its CRC without writing files.
        process.start(unzip, {QStringLiteral("-t"), archive});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(process.readAll());
        EXPECT_EQ(process.exitCode(), 0) << kelp::test::str(output);
        EXPECT_TRUE(output.contains(QLatin1String("No errors detected"))) << kelp::test::str(output);
    }

    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        std::cout << "[ SKIPPED  ] python3 not installed\n";
        return;
    }
    // testzip() re-reads every entry against its CRC; the flags and names show UTF-8 names
    // with backslashes; the data must match the files.
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in z.infolist():\n"
        "    assert i.flag_bits & 0x800, i.filename\n"
        "    assert i.compress_type == zipfile.ZIP_DEFLATED, i.filename\n"
        "    assert '/' not in i.filename, i.filename\n"
        "    p = sys.argv[2] + '/' + i.filename.replace('\\\\', '/')\n"
        "    assert z.read(i) == open(p, 'rb').read(), i.filename\n"
        "print('ok', len(z.infolist()))\n");
    // After -c and the script, the archive becomes sys.argv[1] and the root sys.argv[2]. The
    // arguments go to the process as a list without a shell, so paths with spaces need no quoting.
    // The four backslashes in the C++ literal reach Python as two, which is one backslash in its
    // string.
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, archive, i_sRoot});
    ASSERT_TRUE(process.waitForFinished(60000));
    // Python prints a failed assert to the error stream, so joining both streams puts the entry's
    // name into the failure message. It also means that any warning makes the comparison with "ok
    // 5" fail.
    const QString output = QString::fromUtf8(process.readAllStandardOutput())
        + QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << kelp::test::str(output);
    EXPECT_EQ(output.trimmed(), QStringLiteral("ok 5")) << kelp::test::str(output);
}

// Entries longer than one deflate block are cut into blocks deflated apart; the cuts around the
// block length, and text that repeats across a cut, must still read back as one stream.
TEST_F(ZipUtilTest, EntriesOfSeveralBlocksReadBackExactlyAndPassUnzip)
{
    // The block length comes from the writer, so the sizes below stay on the block borders if it
    // changes.
    constexpr qsizetype kBlock = JZipOutputStream::MAX_DEFLATE_BUF;
    struct Case {
        const char *name;
        qsizetype size;
        bool noise;
    };
    // The sizes sit around the cuts: one full block, a block followed by a single byte, three
    // blocks with a tail of 7 bytes, and two blocks of noise with a tail of 100.
    const Case cases[] = {
        {"Data/exactly-one-block.txt", kBlock, false},
        {"Data/one-block-and-a-byte.txt", kBlock + 1, false},
        {"Data/several-blocks.txt", 3 * kBlock + 7, false},
        {"Data/several-blocks-of-noise.bin", 2 * kBlock + 100, true},
        // Small members between large ones are deflated while the large ones are written.
        {"Data/a-small-one-first.txt", 100, false},
        {"Data/small-noise-between.bin", 5000, true},
        {"Data/zz-small-one-last.txt", 3, false},
    };
    QRandomGenerator random(7);
    std::map<QString, QByteArray> written;
    for (const Case &c : cases) {
        QByteArray bytes;
        if (c.noise) {
            bytes.resize(c.size);
            for (char &b : bytes)
                b = char(random.bounded(256));
        } else {
            // Whole lines are added until the size is reached or passed, then truncate cuts the
            // text to the exact length the case asks for.
            while (bytes.size() < c.size)
                bytes += "line " + QByteArray::number(random.bounded(5000)) + " of a page\r\n";
            bytes.truncate(c.size);
        }
        ASSERT_TRUE(writeFile(path(c.name), bytes));
        // The bytes stay in memory, so the restored files are compared with what was generated and
        // not with the source files on disk.
        written[QString::fromLatin1(c.name)] = bytes;
    }
    const QString archive = i_oDir.path() + QStringLiteral("/Blocks.zip");
    LONG count;
    ASSERT_TRUE(ZipUtil::makeArchive(archive, path("Data"), i_sRoot, count, i_oHandler));
    // Repetitive text still compresses as one stream would.
    EXPECT_LT(QFileInfo(archive).size(), count.longValue() / 2);

    const QString target = i_oDir.path() + QStringLiteral("/Out");
    // The empty list excludes no extension, and a null observer means that nobody wants progress.
    ASSERT_TRUE(ZipUtil::extractArchive(archive, target, {}, count.longValue(), nullptr,
                                        i_oHandler));
    for (const auto &[name, bytes] : written) {
        SCOPED_TRACE(kelp::test::str(name));
        // Comparing inside EXPECT_TRUE keeps the contents of whole files out of the message when
        // they differ; the trace names the file.
        EXPECT_TRUE(kelp::test::readAll(target + QLatin1Char('/') + name) == bytes);
    }

    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    if (unzip.isEmpty()) {
        std::cout << "[ SKIPPED  ] unzip not installed\n";
        return;
    }
    QProcess process;
    process.start(unzip, {QStringLiteral("-t"), archive});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitCode(), 0) << kelp::test::str(output);
    EXPECT_TRUE(output.contains(QLatin1String("No errors detected"))) << kelp::test::str(output);
}

TEST_F(ZipUtilTest, ExtractionRestoresByteForByteWithRisingPercentages)
{
    makeEnvTree();
    const QString archive = i_oDir.path() + QStringLiteral("/Env.zip");
    LONG count;
    ASSERT_TRUE(ZipUtil::makeArchive(archive, path("Env"), i_sRoot, count, i_oHandler));
    // Read from the source file before extraction, as the time the restored file is measured
    // against.
    const QDateTime stamp = QFileInfo(path("Env/AppEnv.xml")).lastModified();
    QStringList names;
    LONG total;
    ASSERT_TRUE(ZipUtil::getArchiveInfo(archive, names, total, i_oHandler));

    const QString target = i_oDir.path() + QStringLiteral("/restore");
    PercentRecorder progress;
    ASSERT_TRUE(ZipUtil::extractArchive(archive, target, {}, total.longValue(), &progress,
                                        i_oHandler));

    // The expected tree is the source folder less the four files that archiving leaves out, so
    // names, folders and contents are compared in one step.
    auto expected = treeOf(path("Env"));
    for (const QString &gone : {QStringLiteral("AppEnv.xml.bak"), QStringLiteral("Xbak"),
                                QStringLiteral("job.LCK"), QStringLiteral("empty.txt")})
        expected.remove(gone);
    EXPECT_EQ(treeOf(target + QStringLiteral("/Env")), expected);
    // This has to be an ASSERT: expectRising accepts an empty list, and back() on an empty vector
    // is undefined.
    ASSERT_FALSE(progress.i_iPercent_l.empty());
    expectRising(progress.i_iPercent_l);
    EXPECT_EQ(progress.i_iPercent_l.back(), 100);
    // Zip keeps times in two-second steps.
    const QDateTime restored = QFileInfo(target + QStringLiteral("/Env/AppEnv.xml")).lastModified();
    EXPECT_LE(qAbs(restored.secsTo(stamp)), 2);
}

TEST_F(ZipUtilTest, ExtractionSkipsExcludedExtensionsCaseSensitively)
{
    const QString archive = i_oDir.path() + QStringLiteral("/x.zip");
    {
        // The inner block closes the file before the extraction opens it. Without it, bytes still
        // in QFile's buffer might not be on disk yet. The other tests that write an archive by
        // hand do the same.
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The extension is what follows the last point: "page.v2.xml" is an "xml" file.
        file.write(storedZip({{"a.xml", "lower"}, {"a.XML", "upper"}, {"dir\\b.xml", "deep"},
                              {"dir/c.txt", "slash"}, {"noext", "plain"},
                              {"dir\\page.v2.xml", "two points"}}));
    }
    const QString target = i_oDir.path() + QStringLiteral("/t");
    // The extension is given without its point and must match in case, so "a.xml" is skipped and
    // "a.XML" is written. A file with no extension is written as well.
    ASSERT_TRUE(ZipUtil::extractArchive(archive, target, {QStringLiteral("xml")}, 0, nullptr,
                                        i_oHandler));
    // treeOf lists a folder as a key ending in a slash with empty data. Here "dir/" is present
    // because of c.txt; the two excluded files in it leave no trace.
    const QMap<QString, QByteArray> expected{{QStringLiteral("a.XML"), "upper"},
                                             {QStringLiteral("dir/"), {}},
                                             {QStringLiteral("dir/c.txt"), "slash"},
                                             {QStringLiteral("noext"), "plain"}};
    EXPECT_EQ(treeOf(target), expected);
}

TEST_F(ZipUtilTest, UnsafeEntryNamesRefuseTheWholeArchive)
{
    // The names try to climb out with either separator, directly or after a harmless folder, start
    // at the root or at a drive, contain a control character, or are just the parent folder.
    const std::vector<QByteArray> hostile{
        "..\\..\\x", "../x", "dir\\..\\..\\x", "ok/../../x", "/etc/x", "\\x", "C:\\x", "c:x",
        "dir\\\x01name", "..",
    };
    for (const QByteArray &name : hostile) {
        SCOPED_TRACE(name.toStdString());
        const QString archive = i_oDir.path() + QStringLiteral("/hostile.zip");
        {
            QFile file(archive);
            // The same archive name is used for each case, so the previous content has to be cut
            // off first.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The harmless entry comes first: it must not be written either.
            file.write(storedZip({{"good.txt", "fine"}, {name, "evil"}}));
        }
        // The target lies two levels down so that an escape can be seen: "../x" would land in
        // base, which treeOf covers, and "..\\..\\x" would land beside base, where the last check
        // looks.
        const QString target = i_oDir.path() + QStringLiteral("/base/inner");
        QDir().mkpath(target);
        VerdictHandler handler(false);
        PercentRecorder progress;
        // The total of 8 is the four bytes of "fine" plus the four of "evil". With a valid total,
        // a missing progress report means that no data was unpacked.
        EXPECT_FALSE(ZipUtil::extractArchive(archive, target, {}, 8, &progress, handler));
        // The refusal is reported once for the whole archive, not once for each entry.
        EXPECT_EQ(handler.reports(), 1);
        EXPECT_TRUE(treeOf(i_oDir.path() + QStringLiteral("/base")).keys()
                    == QStringList{QStringLiteral("inner/")});
        EXPECT_TRUE(progress.i_iPercent_l.empty());
        EXPECT_FALSE(QFileInfo::exists(i_oDir.path() + QStringLiteral("/x")));
    }
}

TEST_F(ZipUtilTest, SafeEntryPathNormalisesSeparators)
{
    // Backslashes become slashes, while doubled separators and "." parts vanish. Two points are
    // refused only as a whole part, so "a..b" passes but "a\\..\\b" does not, although it would
    // stay inside the folder. A separator at the end is kept, as it marks a folder entry.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("Env\\AppEnv.xml"), QStringLiteral("Env/AppEnv.xml")},
        {QStringLiteral("Env/AppEnv.xml"), QStringLiteral("Env/AppEnv.xml")},
        {QStringLiteral(".\\a\\\\b"), QStringLiteral("a/b")},
        {QStringLiteral("a..b\\c.."), QStringLiteral("a..b/c..")},
        {QStringLiteral("dir\\"), QStringLiteral("dir/")},
        {QStringLiteral("a\\..\\b"), QString()},
        {QStringLiteral("D:/x"), QString()},
        {QStringLiteral("."), QString()},
        {QString(), QString()},
    };
    for (const auto &[name, expected] : cases) {
        SCOPED_TRACE(kelp::test::str(name));
        // An empty result means the name is refused. Qt compares a null and an empty string as
        // equal, so either one satisfies the cases that expect QString().
        EXPECT_EQ(ZipUtil::querySafeEntryPath(name), expected);
    }
}

TEST_F(ZipUtilTest, ExtractionThroughLinkLeavingTheFolderIsRefused)
{
    const QString target = i_oDir.path() + QStringLiteral("/t");
    const QString outside = i_oDir.path() + QStringLiteral("/outside");
    QDir().mkpath(target);
    QDir().mkpath(outside);
    // The entry name "link\\x.txt" is harmless as text. Only the link already on disk leads it out
    // of the target, so checking names alone would not catch it.
    ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/link")));
    const QString archive = i_oDir.path() + QStringLiteral("/l.zip");
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(storedZip({{"link\\x.txt", "evil"}}));
    }
    VerdictHandler handler(false);
    EXPECT_FALSE(ZipUtil::extractArchive(archive, target, {}, 4, nullptr, handler));
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/x.txt")));
}

// Links and files already in the folder, and archives at odds with themselves: every entry is
// checked before anything is written, so each of these archives writes nothing at all.
TEST_F(ZipUtilTest, EntriesThatWouldLeaveTheFolderOrClashRefuseTheArchiveBeforeAnyWrite)
{
    struct Case {
        const char *name;
        std::vector<std::pair<QByteArray, QByteArray>> entries;
    };
    // Each case opens with a good entry, which would be left in the folder if writing began before
    // all entries were checked. The bad entry then goes through the link, needs a folder where the
    // archive itself has a file, or needs one where plain.txt already lies.
    const Case cases[] = {
        {"FolderEntryThroughLink", {{"good.txt", "fine"}, {"link/newdir/", ""}}},
        {"FileEntryUnderNewFolderThroughLink", {{"good.txt", "fine"}, {"link\\newdir\\x", "evil"}}},
        {"LateEntryThroughLink", {{"good.txt", "fine"}, {"sub\\ok.txt", "fine"}, {"link\\x", "e"}}},
        {"FileThenFolderOfTheSameName", {{"good.txt", "fine"}, {"a", "file"}, {"a\\b", "x"}}},
        {"FolderWhereAFileIs", {{"good.txt", "fine"}, {"plain.txt\\x", "x"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own base folder, so nothing left by one can affect the next. The
        // archive is placed beside the base and not in it, which keeps it out of the compared
        // trees.
        const QString base = i_oDir.path() + QStringLiteral("/") + QString::fromLatin1(c.name);
        const QString target = base + QStringLiteral("/t");
        const QString outside = base + QStringLiteral("/outside");
        QDir().mkpath(target);
        QDir().mkpath(outside);
        ASSERT_TRUE(QFile::link(outside, target + QStringLiteral("/link")));
        ASSERT_TRUE(writeFile(target + QStringLiteral("/plain.txt"), "kept"));
        // The snapshot covers the target and the outside folder, so a write on either side of the
        // link would show.
        const auto before = treeOf(base);
        const QString archive = base + QStringLiteral(".zip");
        {
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(storedZip(c.entries));
        }
        ScriptedQuestions questions;
        VerdictHandler handler(false);
        EXPECT_FALSE(ZipUtil::extractArchive(archive, target, {}, 0, nullptr, handler));
        EXPECT_EQ(treeOf(base), before);
        // The refusal must come before the user is asked anything about existing files.
        EXPECT_TRUE(questions.questions().isEmpty());
    }
}

// Archives that lie about their entries: an entry's data ends before its stated size, runs on
// past it (a small archive standing for a bomb), two entries share a name, or the last name is
// too long to be written. Each is refused as a whole and leaves the folder as it was.
TEST_F(ZipUtilTest, HostileArchivesAreRefusedAndLeaveTheFolderAsItWas)
{
    QByteArray noise(6000, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    struct Case {
        const char *name;
        std::vector<Crafted> entries;
    };
    const Crafted first{"a.txt", "new a"};
    // Where a fourth value is given and is not -1, it is the stated size: ten stored bytes claim
    // to be 20, while 2^20 zeros and 2000 letters claim to be 1000. The two names with different
    // separators both become "d/b.txt" and so clash like equal names.
    const Case cases[] = {
        {"StoredDataEndsBeforeItsSize", {first, {"cut.bin", "0123456789", false, 20}}},
        {"DeflatedDataEndsBeforeItsSize", {first, {"cut.bin", noise, true, -1, 3000}}},
        {"DeflatedDataRunsPastItsSize", {first, {"bomb.bin", QByteArray(1 << 20, '\0'), true, 1000}}},
        {"StoredDataRunsPastItsSize", {first, {"bomb.bin", QByteArray(2000, 'b'), false, 1000}}},
        {"SameNameTwice", {first, {"b.txt", "one"}, {"b.txt", "two"}}},
        {"SameNameTwiceWithOtherSeparator", {first, {"d\\b.txt", "one"}, {"d/b.txt", "two"}}},
        {"LastNameTooLong", {first, {"b.txt", "b"}, {QByteArray(255, 'n'), "last"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = i_oDir.path() + QStringLiteral("/") + QString::fromLatin1(c.name);
        // The first entry of each archive would replace this file, so a partly finished extraction
        // would show up as "new a".
        ASSERT_TRUE(writeFile(target + QStringLiteral("/a.txt"), "old a"));
        const auto before = treeOf(target);
        const QString archive = target + QStringLiteral(".zip");
        {
            QFile file(archive);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(craftedZip(c.entries));
        }
        // The archive's own directory reads fine: only extraction can tell.
        QStringList names;
        LONG total;
        ASSERT_TRUE(ZipUtil::getArchiveInfo(archive, names, total, i_oHandler));
        PercentRecorder progress;
        EXPECT_FALSE(ZipUtil::extractArchive(archive, target, {}, total.longValue(), &progress,
                                             i_oHandler));
        EXPECT_EQ(treeOf(target), before);
    }
}

// A rename into place that fails (here a folder appeared at the last target meanwhile) puts
// back the files the renames before it replaced.
TEST_F(ZipUtilTest, FailedRenameIntoPlacePutsBackWhatWasReplaced)
{
    // Two entries replace existing files, "new.txt" is new, and "c.txt" comes last and meets the
    // obstacle. By then there are both replaced files to restore and a new one to remove.
    const QString target = i_oDir.path() + QStringLiteral("/t");
    ASSERT_TRUE(writeFile(target + QStringLiteral("/a.txt"), "old a"));
    ASSERT_TRUE(writeFile(target + QStringLiteral("/sub/b.txt"), "old b"));
    const QString archive = i_oDir.path() + QStringLiteral("/r.zip");
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(storedZip({{"a.txt", "new a"}, {"sub\\b.txt", "new b"}, {"new.txt", "n"},
                              {"c.txt", "c"}}));
    }
    // The progress report serves as the hook: it comes while entries are being unpacked and before
    // they are renamed into place, so the folder passes the earlier checks but blocks the last
    // rename. Later reports repeat mkpath, which does nothing to an existing folder.
    class FolderPlanter final : public IfExtractObserver {
    public:
        explicit FolderPlanter(QString path) : i_sPath(std::move(path)) {}
        void notifyPercentChanged(int) override { QDir().mkpath(i_sPath); }
        QString i_sPath;
    } planter(target + QStringLiteral("/c.txt"));
    // The old tree plus the planted folder is the whole expected result, so "new.txt" must be gone
    // again and both old files must have their old contents.
    auto expected = treeOf(target);
    expected.insert(QStringLiteral("c.txt/"), QByteArray());
    // The total of 12 is the sum of the entries, 5 + 5 + 1 + 1. The planter depends on progress
    // being reported, so the total should go on matching the data.
    EXPECT_FALSE(ZipUtil::extractArchive(archive, target, {}, 12, &planter, i_oHandler));
    EXPECT_EQ(treeOf(target), expected);
}

// A file in the folder hard-linked to one outside keeps its data: the entry arrives as a new
// file renamed into place.
TEST_F(ZipUtilTest, ExtractionReplacesAHardLinkInsteadOfWritingThroughIt)
{
    const QString target = i_oDir.path() + QStringLiteral("/t");
    const QString outside = i_oDir.path() + QStringLiteral("/outside.txt");
    QDir().mkpath(target);
    ASSERT_TRUE(writeFile(outside, "outside data"));
    // Both names now refer to the same file data, so opening h.txt and writing into it would
    // change outside.txt as well. encodeName gives the POSIX call the path in the file system's
    // encoding.
    ASSERT_EQ(::link(QFile::encodeName(outside).constData(),
                     QFile::encodeName(target + QStringLiteral("/h.txt")).constData()),
              0);
    const QString archive = i_oDir.path() + QStringLiteral("/h.zip");
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(storedZip({{"h.txt", "archived"}}));
    }
    ASSERT_TRUE(ZipUtil::extractArchive(archive, target, {}, 0, nullptr, i_oHandler));
    const QMap<QString, QByteArray> expected{{QStringLiteral("h.txt"), "archived"}};
    EXPECT_EQ(treeOf(target), expected);
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("outside data"));
}

// The written file takes the entry's time; the fixture's entries are dated 2024-01-01 00:00.
TEST_F(ZipUtilTest, ExtractedFileTakesTheEntrysOldModificationTime)
{
    const QString archive = i_oDir.path() + QStringLiteral("/old.zip");
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(storedZip({{"dir\\old.txt", "from 2024"}}));
    }
    const QString target = i_oDir.path() + QStringLiteral("/t");
    ASSERT_TRUE(ZipUtil::extractArchive(archive, target, {}, 0, nullptr, i_oHandler));
    // Zip times carry no time zone, and this QDateTime constructor also means local time, so the
    // test holds in any zone. Midnight has an even number of seconds, so the two-second steps
    // allow an exact comparison.
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/dir/old.txt")).lastModified(),
              QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
}

// finish() completes the archive's content without putting it in place; close() then does.
TEST_F(ZipUtilTest, FinishCompletesTheArchiveAndTakesNoMoreEntries)
{
    const QString archive = i_oDir.path() + QStringLiteral("/f.zip");
    JZipOutputStream writer(archive);
    // The announced size of 5 matches the five bytes written next.
    writer.putNextEntry(QStringLiteral("a.txt"), 5, QDateTime(QDate(2020, 2, 2), QTime(2, 2)));
    writer.write("hello", 5);
    writer.finish();
    // A second finish() must change nothing; the single entry and the total of 5 checked below
    // would reveal a repeated ending.
    writer.finish();
    EXPECT_FALSE(QFileInfo::exists(archive));
    // Once finished, the writer refuses both a new entry and more data by throwing, while close()
    // must still work.
    EXPECT_THROW(writer.putNextEntry(QStringLiteral("b.txt"), 1, QDateTime()), std::runtime_error);
    EXPECT_THROW(writer.write("x", 1), std::runtime_error);
    // Only now does the archive appear under its own name, and the check of leftovers shows that
    // no temporary file stays behind.
    writer.close(i_oHandler);
    EXPECT_TRUE(writer.isClosed());
    QStringList names;
    LONG total;
    ASSERT_TRUE(ZipUtil::getArchiveInfo(archive, names, total, i_oHandler));
    EXPECT_EQ(names, QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(total.longValue(), 5);
    EXPECT_EQ(leftovers(archive), QStringList());
}

TEST_F(ZipUtilTest, PercentagesStayGuardedWhenTotalIsUnknownOrShort)
{
    const QString archive = i_oDir.path() + QStringLiteral("/p.zip");
    {
        QFile file(archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(storedZip({{"a", QByteArray(1000, 'a')}, {"b", QByteArray(3000, 'b')}}));
    }
    // For a total of 4000 the reports are 1000 / 4000 = 25 and 4000 / 4000 = 100. For 1000 the
    // first entry already reaches 100, and the second neither goes to 400 nor repeats the 100.
    // With zero or less no share can be computed, which leaves the one report at the end.
    const std::vector<std::pair<std::int64_t, std::vector<int>>> cases{
        {0, {100}},      // unknown: one report at the end
        {-5, {100}},
        {1000, {100}},   // understated: never beyond 100
        {4000, {25, 100}},
    };
    for (const auto &[total, expected] : cases) {
        SCOPED_TRACE(total);
        PercentRecorder progress;
        // The total is part of the folder name, so each case extracts into a fresh folder.
        const QString target = i_oDir.path() + QStringLiteral("/p") + QString::number(total);
        ASSERT_TRUE(ZipUtil::extractArchive(archive, target, {}, total, &progress, i_oHandler));
        EXPECT_EQ(progress.i_iPercent_l, expected);
    }
}

TEST_F(ZipUtilTest, NewArchiveReplacesOldOnlyWhenComplete)
{
    makeEnvTree();
    const QString archive = i_oDir.path() + QStringLiteral("/out/Env.zip");
    // This text is not a zip, so reading the archive successfully at the end proves that it was
    // replaced.
    ASSERT_TRUE(writeFile(archive, "previous archive"));

    // A path outside the root fails half-way: the old archive stays as it was.
    ASSERT_TRUE(writeFile(i_oDir.path() + QStringLiteral("/elsewhere/f.txt"), "x"));
    LONG count;
    VerdictHandler failing(false);
    EXPECT_FALSE(ZipUtil::makeArchive(archive, i_oDir.path() + QStringLiteral("/elsewhere"),
                                      i_sRoot, count, failing));
    // The test asks for at least one report and leaves open how many steps of the failure report
    // something.
    EXPECT_GE(failing.reports(), 1);
    EXPECT_EQ(kelp::test::readAll(archive), QByteArray("previous archive"));
    EXPECT_TRUE(leftovers(archive).isEmpty()) << kelp::test::str(leftovers(archive).join(u','));

    // A writer dropped before close leaves no trace either.
    {
        // The writer goes out of scope at the end of this block without closeOutputStream, after
        // entries were added. Its destruction must drop the temporary file and leave the target
        // alone.
        auto writer = ZipUtil::openOutputStream(archive, i_oHandler);
        ASSERT_TRUE(writer);
        ASSERT_TRUE(ZipUtil::addOutputStream(*writer, path("Env"), i_sRoot, count, i_oHandler));
    }
    EXPECT_EQ(kelp::test::readAll(archive), QByteArray("previous archive"));
    EXPECT_TRUE(leftovers(archive).isEmpty());

    // The same call with a folder inside the root completes, and only then does the new archive
    // take the old one's place.
    ASSERT_TRUE(ZipUtil::makeArchive(archive, path("Env"), i_sRoot, count, i_oHandler));
    QStringList names;
    LONG total;
    ASSERT_TRUE(ZipUtil::getArchiveInfo(archive, names, total, i_oHandler));
    EXPECT_EQ(names.size(), kExpectedNames.size());
    EXPECT_TRUE(leftovers(archive).isEmpty());
}

TEST_F(ZipUtilTest, RefusedDeletionOfOldArchiveKeepsItAndFails)
{
    ASSERT_TRUE(writeFile(path("Env/data.xml"), "data"));
    const QString archive = i_oDir.path() + QStringLiteral("/locked/Env.zip");
    ASSERT_TRUE(writeFile(archive, "previous archive"));
    // The blocker keeps the old archive from being deleted, the step that replacing it depends on.
    // Where the system does not allow such a block, the test has nothing to check and is skipped.
    RemovalBlocker blocker(archive);
    if (!blocker.engaged())
        GTEST_SKIP() << "cannot make a file undeletable here";
    ScriptedQuestions questions;
    // One scripted "no" answers the question about the failed deletion. The user is asked once,
    // and the refusal makes makeArchive fail instead of trying again.
    questions.answerWith({MsgIssue::NO_OPTION});
    LONG count;
    VerdictHandler handler(false);
    EXPECT_FALSE(ZipUtil::makeArchive(archive, path("Env"), i_sRoot, count, handler));
    EXPECT_EQ(questions.questions().size(), 1);
    // The block is lifted before the checks, which then look at what the refused run left: the old
    // archive with its content and no temporary file beside it.
    blocker.release();
    EXPECT_EQ(kelp::test::readAll(archive), QByteArray("previous archive"));
    EXPECT_TRUE(leftovers(archive).isEmpty()) << kelp::test::str(leftovers(archive).join(u','));
}

TEST_F(ZipUtilTest, CountsOfStepwiseAddsMatchTheArchiveTotal)
{
    ASSERT_TRUE(writeFile(path("a/one.txt"), QByteArray(5000, '1')));
    ASSERT_TRUE(writeFile(path("b/two.txt"), QByteArray(7000, '2')));
    ASSERT_TRUE(writeFile(path("b/zero.txt"), ""));
    const QString archive = i_oDir.path() + QStringLiteral("/step.zip");
    auto writer = ZipUtil::openOutputStream(archive, i_oHandler);
    ASSERT_TRUE(writer);

    // Each add gets its own box, so the counts are those of single calls and not a running sum.
    LONG a, b, missing, single, empty;
    EXPECT_TRUE(ZipUtil::addOutputStream(*writer, path("a"), i_sRoot, a, i_oHandler));
    EXPECT_TRUE(ZipUtil::addOutputStream(*writer, path("b"), i_sRoot, b, i_oHandler));
    // A path that does not exist is no error: the call succeeds, counts 0 and adds no entry.
    EXPECT_TRUE(ZipUtil::addOutputStream(*writer, path("nothing"), i_sRoot, missing, i_oHandler));
    // Here the entry name is chosen by the caller and not derived from the root. It is given with
    // a slash and stored with a backslash, like the others.
    EXPECT_TRUE(ZipUtil::addOutputStreamEntry(*writer, path("a/one.txt"),
                                              QStringLiteral("copy/one.txt"), single, i_oHandler));
    // An empty file also succeeds with a count of 0 and gets no entry, even when it is named
    // directly.
    EXPECT_TRUE(ZipUtil::addOutputStreamEntry(*writer, path("b/zero.txt"),
                                              QStringLiteral("zero.txt"), empty, i_oHandler));
    ASSERT_TRUE(ZipUtil::closeOutputStream(*writer, i_oHandler));
    EXPECT_EQ(a.longValue(), 5000);
    EXPECT_EQ(b.longValue(), 7000);
    EXPECT_EQ(missing.longValue(), 0);
    EXPECT_EQ(single.longValue(), 5000);
    EXPECT_EQ(empty.longValue(), 0);

    QStringList names;
    LONG total;
    ASSERT_TRUE(ZipUtil::getArchiveInfo(archive, names, total, i_oHandler));
    // No sorting is needed here: each of the three adds that store something yields one entry, so
    // the order is that of the calls.
    EXPECT_EQ(names, (QStringList{QStringLiteral("a\\one.txt"), QStringLiteral("b\\two.txt"),
                                  QStringLiteral("copy\\one.txt")}));
    // The sum is 5000 + 7000 + 5000 = 17000; the same file stored under two names counts twice.
    EXPECT_EQ(total.longValue(), a.longValue() + b.longValue() + single.longValue());
}

TEST(JZipDeflaterTest, RawStreamInflatesBackAndResetStartsAFreshOne)
{
    // The second argument asks for raw deflate data without the zlib header and trailer, the form
    // that zip entries hold.
    JZipDeflater deflater(JZipDeflater::DEFAULT_COMPRESSION, true);
    QByteArray input;
    for (int i = 0; i < 20000; ++i)
        input += QByteArray::number(i % 97);
    // The second round uses the same deflater again, so state that survived reset() would spoil
    // its output or its totals.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        deflater.reset();
        deflater.setInput(input.constData(), input.size());
        QByteArray packed;
        char out[4096];
        // The input is used up first, with the output collected in pieces of up to 4096 bytes. The
        // deflater may still hold data back after this, so finish() and the second loop are needed
        // to get the rest and the end of the stream.
        while (!deflater.needsInput())
            packed.append(out, deflater.deflate(out, sizeof out));
        deflater.finish();
        while (!deflater.finished()) {
            const qsizetype produced = deflater.deflate(out, sizeof out);
            // A negative count would be an error, and append() must not receive it as a length.
            ASSERT_GE(produced, 0);
            packed.append(out, produced);
        }
        // The totals count from the last reset(). Without that, the second round would report
        // twice the input.
        EXPECT_EQ(deflater.getTotalIn(), input.size());
        EXPECT_EQ(deflater.getTotalOut(), packed.size());

        z_stream z{};
        // Negative window bits tell zlib to expect raw deflate data; with a positive value it
        // would look for a header that is not there.
        ASSERT_EQ(inflateInit2(&z, -MAX_WBITS), Z_OK);
        // The 16 spare bytes leave room for a stream that unpacks to more than the input, so the
        // surplus shows in the comparison instead of stopping inflate early.
        QByteArray unpacked(input.size() + 16, '\0');
        z.next_in = reinterpret_cast<Bytef *>(packed.data());
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef *>(unpacked.data());
        z.avail_out = uInt(unpacked.size());
        // With Z_FINISH the whole stream is unpacked in one call, and Z_STREAM_END comes back only
        // if the packed data holds a proper end.
        EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
        unpacked.truncate(qsizetype(z.total_out));
        inflateEnd(&z);
        EXPECT_EQ(unpacked, input);
    }
}

TEST(JZipDeflaterTest, BufferArgumentsOutsideTheirRangeAreRefused)
{
    JZipDeflater deflater(JZipDeflater::DEFAULT_COMPRESSION, true);
    char buffer[16];
    // A null buffer is refused even for a length of zero, and with a different exception than a
    // bad range.
    EXPECT_THROW(deflater.setInput(nullptr, 0, 0, 0), std::invalid_argument);
    // The arguments after the buffer are its size, the offset and the length: 10 + 7 = 17 goes one
    // byte past the 16 available.
    EXPECT_THROW(deflater.setInput(buffer, 16, 10, 7), std::out_of_range);
    // A negative offset is refused even though the length of 4 would fit the buffer.
    EXPECT_THROW(deflater.deflate(buffer, 16, -1, 4), std::out_of_range);
    EXPECT_THROW(deflater.deflate(nullptr, 0, 0, 0), std::invalid_argument);
}

} // namespace
} // namespace kelp::foundation
