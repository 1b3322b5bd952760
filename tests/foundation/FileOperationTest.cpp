// The file-system toolbox on real temporary trees: tree copy and move, removal at once and at
// the end of the process, comparison, listings, times and the name filters.
#include "FileOperationTestSupport.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DeleteOnExitHook.h"
#include "foundation/files/ExtensionFilenameFilter.h"
#include "foundation/files/FileOperation.h"
#include "foundation/files/PrefixExtensionFilenameFilter.h"
#include "foundation/files/PrefixFilenameFilter.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace kelp::foundation {
namespace {

using fileoptest::EntryRemovalBlocker;
using fileoptest::RemovalBlocker;
using fileoptest::treeOf;
using fileoptest::VerdictHandler;
using fileoptest::writeFile;

using Tree = QMap<QString, QByteArray>;

// Adds nothing to the shared fixture, from which the tests take path(), the root folder, the
// switch for failing native calls and the counting reclaimer. A VerdictHandler stands in for the
// caller's error policy in most tests: false is the strict answer, true the lenient one, and
// reports() tells how often it was asked.
class FileOperationTest : public fileoptest::FileOperationFixture {};

// --- tree copy ----------------------------------------------------------------------------

TEST_F(FileOperationTest, CopyDirsSkipsOnlyExactExtensionsAndKeepsTheTree)
{
    const QString source = path(QStringLiteral("src"));
    // The one top-level file whose extension equals the excluded one, so it stays behind.
    ASSERT_TRUE(writeFile(source + QStringLiteral("/job.lck"), "lock"));
    // A name equal to the extension but without a point has no extension, so it is copied.
    ASSERT_TRUE(writeFile(source + QStringLiteral("/lck"), "no point"));
    // Exclusion compares case exactly, unlike the name filters tested at the end.
    ASSERT_TRUE(writeFile(source + QStringLiteral("/job.LCK"), "case differs"));
    // Checks that the exclusions also apply below the top folder.
    ASSERT_TRUE(writeFile(source + QStringLiteral("/Sub/deep.lck"), "nested lock"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/Sub/page.xml"), "<page/>"));
    // An empty folder holds no file whose copy would create it, so the tree copy has to create it
    // for its own sake.
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/Empty")));
    VerdictHandler handler(false);

    // The parent "out" does not exist yet; the copy has to create it as well.
    const QString target = path(QStringLiteral("out/copy"));
    EXPECT_TRUE(FileOperation::copyDirs(source, target, {QStringLiteral("lck")}, handler));

    // treeOf marks a folder by a trailing slash and gives it empty content. The two excluded .lck
    // files are missing here, while Sub stays although one of its files was left out.
    const Tree expected{{"lck", "no point"},
                        {"job.LCK", "case differs"},
                        {"Sub/", ""},
                        {"Sub/page.xml", "<page/>"},
                        {"Empty/", ""}};
    EXPECT_EQ(treeOf(target), expected);
    EXPECT_EQ(handler.reports(), 0);
}

TEST_F(FileOperationTest, CopyDirsEdgeCases)
{
    // Each row prepares a source and a target, runs the copy under one verdict and states the tree
    // that must be in the target afterwards, also when the copy failed.
    struct Case {
        const char *name;
        std::function<void(const QString &source, const QString &target)> prepare;
        bool verdict; // of the handler
        bool expected;
        Tree targetAfter;
    };
    const Case cases[] = {
        {"EmptySourceGivesEmptyTarget",
         [](const QString &s, const QString &) { QDir().mkpath(s); },
         false,
         true,
         {}},
        {"ExistingTargetIsFilledNotReplaced",
         [](const QString &s, const QString &t) {
             // The two names differ, so the result shows whether the old content of the target
             // survives beside the new file.
             writeFile(s + QStringLiteral("/a.txt"), "new");
             writeFile(t + QStringLiteral("/old.txt"), "kept");
         },
         false,
         true,
         {{"a.txt", "new"}, {"old.txt", "kept"}}},
        // The listing of a missing source fails after the target was made: the handler decides.
        {"MissingSourceFailsWithStrictHandler",
         [](const QString &, const QString &) {},
         false,
         false,
         {}},
        {"MissingSourceGoesOnWithLenientHandler",
         [](const QString &, const QString &) {},
         true,
         true,
         {}},
        {"FailedFileCopyStopsAndKeepsWhatWasCopied",
         [](const QString &s, const QString &) {
             writeFile(s + QStringLiteral("/a.txt"), "a");
             // Set through the environment because the row's lambda captures nothing and cannot
             // reach i_oFail. The verdict of this row is lenient, yet the copy must return false:
             // a failed file copy is not forgiven by the handler.
             qputenv("KELP_VEX_FAIL", "VexFileIo7.copyFile");
         },
         true,
         false,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row works in a folder named after it, so no row sees what another left.
        const QString source = path(QString::fromLatin1(c.name) + QStringLiteral("/src"));
        const QString target = path(QString::fromLatin1(c.name) + QStringLiteral("/dst"));
        c.prepare(source, target);
        VerdictHandler handler(c.verdict);
        EXPECT_EQ(FileOperation::copyDirs(source, target, handler), c.expected);
        // Ends the failure set by the last row; for the other rows it changes nothing.
        i_oFail.set(QString());
        // The target folder is made before the source is read, so it exists even when the source
        // is missing.
        EXPECT_TRUE(QFileInfo(target).isDir());
        EXPECT_EQ(treeOf(target), c.targetAfter);
    }
}

// A tree taken from a folder that goes afterwards (a restore's extraction): the copies hold the
// data once the source is removed, only tree copies out of that folder share the source files,
// and a single-file copy stays a copy (a backup copy sharing its file would change with it).
TEST_F(FileOperationTest, LinkScopeSharesOnlyTreeCopiesOutOfItsFolder)
{
    // Plays the folder that goes away later. Its Job tree has a nested folder, so sharing is
    // exercised below the top level too.
    const QString taken = path(QStringLiteral("extracted"));
    ASSERT_TRUE(writeFile(taken + QStringLiteral("/Job/page001.cmyk"), "raster"));
    ASSERT_TRUE(writeFile(taken + QStringLiteral("/Job/Sub/JobDir.properties"), "a=1"));
    const QString other = path(QStringLiteral("other"));
    ASSERT_TRUE(writeFile(other + QStringLiteral("/note.txt"), "note"));
    VerdictHandler handler(false);
    // Two names with the same inode number on one file system are the same file, so equality shows
    // sharing and a difference shows a real copy. A failed stat gives 0.
    const auto inode = [](const QString &file) {
        struct stat info {};
        return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    {
        // The scope ends with the enclosing block, so the four copies inside run under it and the
        // later one does not.
        FileOperation::LinkScope scope(taken);
        // Source inside the scope's folder, target outside it: the one combination here that
        // shares files.
        ASSERT_TRUE(FileOperation::copyDirs(taken + QStringLiteral("/Job"),
                                            path(QStringLiteral("store/Job")), handler));
        // The source lies outside the scope's folder, so its files are copied although the scope
        // is active.
        ASSERT_TRUE(FileOperation::copyDirs(other, path(QStringLiteral("store/Other")), handler));
        // Both source and target lie inside the folder. The files are not shared, as this tree
        // does not leave it.
        ASSERT_TRUE(FileOperation::copyDirs(taken + QStringLiteral("/Job"),
                                            taken + QStringLiteral("/Again"), handler));
        // A single-file copy under the same scope. The .bak must get its own inode, or a later
        // write to one file in place would show in the other.
        ASSERT_TRUE(FileOperation::copyFile(path(QStringLiteral("store/Job/Sub/JobDir.properties")),
                                            path(QStringLiteral("store/Job/Sub/JobDir.bak"))));
    }
    EXPECT_EQ(inode(path(QStringLiteral("store/Job/page001.cmyk"))),
              inode(taken + QStringLiteral("/Job/page001.cmyk")));
    EXPECT_NE(inode(path(QStringLiteral("store/Other/note.txt"))),
              inode(other + QStringLiteral("/note.txt")));
    EXPECT_NE(inode(taken + QStringLiteral("/Again/page001.cmyk")),
              inode(taken + QStringLiteral("/Job/page001.cmyk")));
    EXPECT_NE(inode(path(QStringLiteral("store/Job/Sub/JobDir.bak"))),
              inode(path(QStringLiteral("store/Job/Sub/JobDir.properties"))));
    // Without a scope a tree copy is a copy again.
    ASSERT_TRUE(FileOperation::copyDirs(taken + QStringLiteral("/Job"),
                                        path(QStringLiteral("store/Later")), handler));
    // Same source as the shared copy, but after the scope has ended, so the inode must differ.
    EXPECT_NE(inode(path(QStringLiteral("store/Later/page001.cmyk"))),
              inode(taken + QStringLiteral("/Job/page001.cmyk")));

    // Removes the extracted tree, and with it one of the two names of each shared file. The data
    // lives as long as a name is left, so the stored tree must still be complete.
    ASSERT_TRUE(FileOperation::removePaths(taken, handler));
    // The .bak appears because it was made inside the stored tree; everything else matches the
    // extracted Job folder.
    const Tree expected{{"page001.cmyk", "raster"}, {"Sub/", ""}, {"Sub/JobDir.properties", "a=1"},
                        {"Sub/JobDir.bak", "a=1"}};
    EXPECT_EQ(treeOf(path(QStringLiteral("store/Job"))), expected);
    EXPECT_EQ(handler.reports(), 0);
}

TEST_F(FileOperationTest, TreeCopyOrMoveIntoItselfIsRefusedAndTouchesNothing)
{
    const QString source = path(QStringLiteral("src"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/Sub/b.txt"), "b"));
    // Taken before the calls, so that a folder created inside the source by a refused call would
    // show up as a difference.
    const Tree before = treeOf(source);
    // Three ways to point into the source: the folder itself, a path below it that does not exist
    // yet, and a spelling with ".." that leads back to src/Sub. The last one passes only if the
    // path is normalised before it is compared.
    const QString targets[] = {source, source + QStringLiteral("/Sub/inner"),
                               source + QStringLiteral("/../src/Sub")};
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        VerdictHandler handler(false);
        EXPECT_FALSE(FileOperation::copyDirs(source, target, handler));
        EXPECT_FALSE(FileOperation::moveDirs(source, target, handler));
        // One report from the copy and one from the move.
        EXPECT_EQ(handler.reports(), 2);
        EXPECT_EQ(treeOf(source), before);
    }
}

// --- tree move ----------------------------------------------------------------------------

TEST_F(FileOperationTest, MoveDirsMovesEverythingAndRemovesTheSource)
{
    const QString source = path(QStringLiteral("src"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/Sub/Deeper/b.txt"), "b"));
    ASSERT_TRUE(QDir().mkpath(source + QStringLiteral("/Empty")));
    // The source is gone after the move, so its tree has to be recorded first for the comparison.
    const Tree before = treeOf(source);
    VerdictHandler handler(false);

    const QString target = path(QStringLiteral("dst"));
    // The target does not exist, and the tree contains a nested and an empty folder, all of which
    // must arrive.
    EXPECT_TRUE(FileOperation::moveDirs(source, target, handler));

    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(treeOf(target), before);
}

TEST_F(FileOperationTest, MoveDirsStopsAtAFailureAndKeepsTheSource)
{
    const QString source = path(QStringLiteral("src"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/b.txt"), "b"));
    // Makes every native file move fail, so the first file tried already stops the tree move,
    // whichever of the two it is.
    i_oFail.set(QStringLiteral("VexFileIo7.moveFile"));
    // Lenient on purpose: the move must return false even when the handler would let it go on.
    VerdictHandler handler(true);

    EXPECT_FALSE(FileOperation::moveDirs(source, path(QStringLiteral("dst")), handler));

    // Both files are still in place, so the source folder was not removed after the failed entry.
    const Tree expected{{"a.txt", "a"}, {"b.txt", "b"}};
    EXPECT_EQ(treeOf(source), expected);
}

// Every entry moved, but the emptied source folder cannot be removed: the move is not done.
TEST_F(FileOperationTest, MoveDirsFailsWhenTheEmptiedSourceStays)
{
    const QString parent = path(QStringLiteral("parent"));
    const QString source = parent + QStringLiteral("/src");
    ASSERT_TRUE(writeFile(source + QStringLiteral("/a.txt"), "a"));
    // Removing src changes its parent, so blocking the parent keeps src in place. Moving a.txt out
    // changes only src itself and still works.
    EntryRemovalBlocker blocker(parent);
    if (!blocker.engaged())
        GTEST_SKIP() << "this file system cannot keep a folder from being removed";
    VerdictHandler handler(false);

    const QString target = path(QStringLiteral("dst"));
    // The result covers the removal of the source too, so it is false although all content has
    // arrived.
    EXPECT_FALSE(FileOperation::moveDirs(source, target, handler));

    // Released before the checks, so the folder can be cleaned up again even if one of them fails.
    blocker.release();
    EXPECT_EQ(treeOf(target), (Tree{{"a.txt", "a"}}));
    EXPECT_TRUE(QFileInfo(source).isDir());
    // The source folder stays but is empty: the file was moved, not copied.
    EXPECT_EQ(treeOf(source), Tree());
}

TEST_F(FileOperationTest, MoveDirsMovesALinkAsALinkAndLeavesItsTargetAlone)
{
    const QString outside = path(QStringLiteral("outside"));
    ASSERT_TRUE(writeFile(outside + QStringLiteral("/precious.txt"), "keep"));
    const QString source = path(QStringLiteral("src"));
    ASSERT_TRUE(writeFile(source + QStringLiteral("/a.txt"), "a"));
    // QFile::link takes the target first and the new link's name second. The link sits inside the
    // source and points out of it.
    ASSERT_TRUE(QFile::link(outside, source + QStringLiteral("/link")));
    VerdictHandler handler(false);

    const QString target = path(QStringLiteral("dst"));
    EXPECT_TRUE(FileOperation::moveDirs(source, target, handler));

    // Following the link would have moved precious.txt away; it must still be where it was.
    EXPECT_EQ(treeOf(outside), (Tree{{"precious.txt", "keep"}}));
    // The entry in the target is still a link, not a folder filled with the outside content.
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/link")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(source));
}

// --- removal ------------------------------------------------------------------------------

TEST_F(FileOperationTest, RemovalStaysInsideWhatWasAsked)
{
    const QString outside = path(QStringLiteral("outside"));
    ASSERT_TRUE(writeFile(outside + QStringLiteral("/precious.txt"), "keep"));
    // The four removals share one signature, so a function pointer lets the same tree and the same
    // checks serve them all. They differ in whether the named folder itself goes.
    struct Case {
        const char *name;
        bool (*remove)(const QString &, AbExceptionHandler &);
        bool keepsFolder;
    };
    const Case cases[] = {
        {"removePaths", &FileOperation::removePaths, false},
        {"removeFiles", &FileOperation::removeFiles, true},
        {"removePathsLater", &FileOperation::removePathsLater, false},
        {"removeFilesLater", &FileOperation::removeFilesLater, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(folder + QStringLiteral("/a.txt"), "a"));
        ASSERT_TRUE(writeFile(folder + QStringLiteral("/Sub/b.txt"), "b"));
        // A link to a folder, one level down. A recursion that took it for a real folder would
        // delete precious.txt.
        ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/Sub/link")));
        // A link to a file: removing it must remove the link and leave the file it points to.
        ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.txt"),
                                folder + QStringLiteral("/filelink")));
        VerdictHandler handler(false);

        EXPECT_TRUE(c.remove(folder, handler));

        EXPECT_EQ(QFileInfo(folder).isDir(), c.keepsFolder);
        if (c.keepsFolder) {
            // With the folder kept, its content must still be gone completely, links included.
            EXPECT_EQ(treeOf(folder), Tree());
        }
        EXPECT_EQ(treeOf(outside), (Tree{{"precious.txt", "keep"}}));
        // Nothing was held, so the deferred forms deleted everything at once and had no reason to
        // mark a path for the end of the process.
        EXPECT_TRUE(DeleteOnExitHook::getPaths().isEmpty());
    }
}

TEST_F(FileOperationTest, RemovingWhatIsNotThereIsDone)
{
    const QString file = path(QStringLiteral("file.txt"));
    ASSERT_TRUE(writeFile(file, "x"));
    VerdictHandler handler(false);
    // A missing path is gone already; removeFiles of a file leaves the file alone.
    EXPECT_TRUE(FileOperation::removePaths(path(QStringLiteral("missing")), handler));
    EXPECT_TRUE(FileOperation::removeFiles(path(QStringLiteral("missing")), handler));
    EXPECT_TRUE(FileOperation::removeFiles(file, handler));
    EXPECT_TRUE(QFileInfo::exists(file));
    // Neither an absent path nor a file given in place of a folder counts as a failure, so the
    // strict handler was never asked.
    EXPECT_EQ(handler.reports(), 0);
}

TEST_F(FileOperationTest, RemovePathsReportsAFileThatStays)
{
    const QString folder = path(QStringLiteral("folder"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Held/locked.bin"), "held"));
    // Holds just the one nested file, so the test can tell what is removed around an obstacle.
    RemovalBlocker blocker(folder + QStringLiteral("/Held/locked.bin"));
    if (!blocker.engaged())
        GTEST_SKIP() << "this file system cannot keep a file from being deleted";
    // The verdict is true, yet the removal must return false: a caller has to learn that something
    // stayed.
    VerdictHandler handler(true);

    EXPECT_FALSE(FileOperation::removePaths(folder, handler));

    // Everything else went; the held file and the folders around it stay.
    EXPECT_EQ(treeOf(folder), (Tree{{"Held/", ""}, {"Held/locked.bin", "held"}}));
}

// The deferred removal deletes what it can at once and marks the rest: the held file, and the
// folders that cannot go while it is inside. The hook later works through the marks.
TEST_F(FileOperationTest, RemovePathsLaterMarksWhatIsHeldAndTheHookDeletesIt)
{
    const QString folder = path(QStringLiteral("folder"));
    const QString locked = folder + QStringLiteral("/Held/locked.bin");
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Sub/b.txt"), "b"));
    ASSERT_TRUE(writeFile(locked, "held"));
    RemovalBlocker blocker(locked);
    if (!blocker.engaged())
        GTEST_SKIP() << "this file system cannot keep a file from being deleted";
    VerdictHandler handler(false);
    // Earlier steps may have counted reclaims already, so only the growth during the call is
    // checked.
    const int reclaimsBefore = i_oReclaimer.iCount;

    // A marked path is no failure.
    EXPECT_TRUE(FileOperation::removePathsLater(folder, handler));

    EXPECT_EQ(treeOf(folder), (Tree{{"Held/", ""}, {"Held/locked.bin", "held"}}));
    QStringList marked = DeleteOnExitHook::getPaths();
    // Both lists are sorted because only the set of marked paths matters here, not their order.
    marked.sort();
    // Held and folder are marked together with the file, since neither can be removed while it has
    // content. a.txt and Sub are deleted at once and so do not appear.
    QStringList expected{locked, folder + QStringLiteral("/Held"), folder};
    expected.sort();
    EXPECT_EQ(marked, expected);
    // The exact number is left open; it matters only that memory was reclaimed in the course of
    // the removal.
    EXPECT_GT(i_oReclaimer.iCount, reclaimsBefore);

    // Once the file is let go, the end of the process removes the whole marked tree.
    blocker.release();
    // Called directly to stand for the end of the process. A folder can be removed only when
    // empty, so for the whole tree to go, the file has to be deleted before Held and Held before
    // folder.
    DeleteOnExitHook::runHook();
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The list is emptied by the run, so a later test does not meet these paths again.
    EXPECT_TRUE(DeleteOnExitHook::getPaths().isEmpty());
}

// Refuses every new file descriptor from its n-th reclaim on: the folder listing of the deferred
// removal that reclaimed then fails.
class ListingStopper final : public IfMemoryReclaimer {
public:
    // Saves the current limits at once, so that restore() has the original values whatever happens
    // later.
    explicit ListingStopper(int from) : i_iFrom(from) { ::getrlimit(RLIMIT_NOFILE, &i_oSaved); }
    // Restores the limit also when a test leaves early; a process that cannot open files would
    // fail the tests after it.
    ~ListingStopper() override { restore(); }
    void forceGc() override
    {
        // Acts on exactly one call. The limit set there stays in force, so later calls have
        // nothing to add.
        if (++i_iCalls != i_iFrom)
            return;
        struct rlimit none = i_oSaved;
        // Only the soft limit drops to 0. The hard limit keeps its value, so the soft one can be
        // raised again without privileges. Descriptors that are already open go on working; new
        // ones are refused.
        none.rlim_cur = 0;
        // Remembers whether the limit took effect, both for restore() and for the test, which
        // means nothing without it.
        i_bLimited = ::setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    // Can be called more than once: after the first call the flag is down, so the destructor does
    // not set the limit a second time.
    void restore()
    {
        if (i_bLimited)
            ::setrlimit(RLIMIT_NOFILE, &i_oSaved);
        i_bLimited = false;
    }
    bool limited() const { return i_bLimited; }

private:
    const int i_iFrom;
    int i_iCalls = 0;
    bool i_bLimited = false;
    struct rlimit i_oSaved {};
};

// A nested deferred removal whose folder cannot be listed fails the whole removal; what it could
// not look into stays, unmarked.
TEST_F(FileOperationTest, DeferredRemovalFailsWhenANestedListingFails)
{
    const QString folder = path(QStringLiteral("folder"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Sub/b.txt"), "b"));
    VerdictHandler handler(false);
    // The first reclaim is the folder's own, the second its sub-folder's.
    ListingStopper stopper(2);
    // The stopper is a local object, so the fixture's reclaimer has to be put back before the test
    // ends, or the instance pointer would be left dangling.
    IfMemoryReclaimer::setInstance(&stopper);
    // The results are kept in locals and checked only after the limit is restored. The checks need
    // to open folders, and a failed ASSERT would leave the test at once.
    const bool removed = FileOperation::removeFilesLater(folder, handler);
    const bool limited = stopper.limited();
    stopper.restore();
    IfMemoryReclaimer::setInstance(&i_oReclaimer);

    // Without the limit the nested listing would have succeeded and the expectations below would
    // not apply.
    ASSERT_TRUE(limited);
    EXPECT_FALSE(removed);
    // The one report is for the sub-folder; the outer folder was listed before the limit came into
    // force.
    EXPECT_EQ(handler.reports(), 1);
    // b.txt was never seen, so it was neither deleted nor marked, and Sub stays with it.
    EXPECT_EQ(treeOf(folder), (Tree{{"Sub/", ""}, {"Sub/b.txt", "b"}}));
    EXPECT_TRUE(DeleteOnExitHook::getPaths().isEmpty());
}

TEST_F(FileOperationTest, RemoveFilesLaterKeepsTheFolderAndTheHookKeepsUnmarkedEntries)
{
    const QString folder = path(QStringLiteral("folder"));
    const QString locked = folder + QStringLiteral("/Held/locked.bin");
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/a.txt"), "a"));
    ASSERT_TRUE(writeFile(locked, "held"));
    RemovalBlocker blocker(locked);
    if (!blocker.engaged())
        GTEST_SKIP() << "this file system cannot keep a file from being deleted";
    VerdictHandler handler(false);

    EXPECT_TRUE(FileOperation::removeFilesLater(folder, handler));
    // removeFilesLater empties the folder and keeps it, so the folder itself must not be marked
    // even though held content remains inside.
    EXPECT_FALSE(DeleteOnExitHook::getPaths().contains(folder));

    // Something new in a marked folder is not the hook's to delete, so the folder stays too.
    blocker.release();
    // Written after Held was marked, so the hook finds an entry in it that it does not know.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/Held/new.txt"), "new"));
    DeleteOnExitHook::runHook();
    // The held file is gone, but Held is not empty and therefore stays. The hook must not delete a
    // marked folder together with whatever is in it.
    EXPECT_EQ(treeOf(folder), (Tree{{"Held/", ""}, {"Held/new.txt", "new"}}));
}

// --- comparison ---------------------------------------------------------------------------

TEST_F(FileOperationTest, CompareFile)
{
    // The sizes below are derived from the real buffer length, so the rows keep crossing buffer
    // limits if that constant changes.
    const int buffer = FileOperation::MAX_COMPARE_BUF;
    // Two full buffers and a rest of 5 bytes, so the last part compared is shorter than a buffer.
    QByteArray big(2 * buffer + 5, 'k');
    // The second term keeps the bytes from repeating every 256 positions: index 0 gives 0, but
    // index 256 gives 1792 + 1 = 1793, which is 1 in a byte. Bytes compared at the wrong offset
    // would therefore differ.
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 251);
    QByteArray changedLate = big;
    // Flips one bit in the second buffer. The length and the whole first buffer stay equal, so
    // only a comparison that reads on can find it.
    changedLate[buffer + 10] = char(changedLate[buffer + 10] ^ 0x01);
    struct Case {
        const char *name;
        QByteArray first;
        QByteArray second;
        bool same;
    };
    // The prefix row ends exactly at a buffer limit and the next one differs by one byte in
    // length. In both, all common bytes are equal and the length alone decides. The empty files
    // are tried on either side, as an early end of one file must not pass for equality.
    const Case cases[] = {
        {"SameBytesOverSeveralBuffers", big, big, true},
        {"SameLengthDifferentBeyondTheFirstBuffer", big, changedLate, false},
        {"PrefixIsNotTheSame", big.left(buffer), big, false},
        {"LongerIsNotTheSame", big, big.left(big.size() - 1), false},
        {"BothEmptyAreTheSame", QByteArray(), QByteArray(), true},
        {"EmptyIsNotAFullFile", QByteArray(), QByteArray("backup"), false},
        {"FullFileIsNotAnEmptyOne", QByteArray("backup"), QByteArray(), false},
        {"OneByteDiffers", QByteArray("a"), QByteArray("b"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString first = path(QString::fromLatin1(c.name) + QStringLiteral(".1"));
        const QString second = path(QString::fromLatin1(c.name) + QStringLiteral(".2"));
        ASSERT_TRUE(writeFile(first, c.first));
        ASSERT_TRUE(writeFile(second, c.second));
        VerdictHandler handler(false);
        BOOLEAN same;
        // The return value says that the comparison could be made; whether the files are equal is
        // in the box. It is true for different files too.
        EXPECT_TRUE(FileOperation::compareFile(first, second, same, handler));
        EXPECT_EQ(same.getBoolean(), std::optional<bool>(c.same));
    }
}

TEST_F(FileOperationTest, CompareFileThatCannotBeOpenedLeavesTheBoxAndAsksTheHandler)
{
    const QString present = path(QStringLiteral("present"));
    ASSERT_TRUE(writeFile(present, "x"));
    const QString missing = path(QStringLiteral("missing"));
    // Under either verdict the return value must be the handler's, which shows that the method
    // passes the decision on.
    for (const bool verdict : {false, true}) {
        SCOPED_TRACE(verdict);
        VerdictHandler handler(verdict);
        BOOLEAN same;
        EXPECT_EQ(FileOperation::compareFile(present, missing, same, handler), verdict);
        // The missing file is also tried as the first argument, since each of the two files can
        // fail to open.
        EXPECT_EQ(FileOperation::compareFile(missing, present, same, handler), verdict);
        // Even when the handler lets the call count as done, the box holds no answer. A caller
        // with a lenient handler has to check for that.
        EXPECT_FALSE(same.getBoolean().has_value());
        EXPECT_EQ(handler.reports(), 2);
    }
}

// --- listings -----------------------------------------------------------------------------

TEST_F(FileOperationTest, ListingsClassifyEntries)
{
    const QString folder = path(QStringLiteral("list"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/page.bmf"), "p"));
    // This name has the form of a date folder but belongs to a file, so it must appear among the
    // files and not among the date folders.
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/20240101_120000_999"), "file, date-long"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/20240101_120000_000")));
    // One digit short, and the next one a digit long: 8 + 1 + 6 + 1 + 3 characters make 19, these
    // two have 18 and 20.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/20240101_120000_00")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/20240101_120000_0000")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Layout")));
    VerdictHandler handler(false);
    // Directory order is not fixed, so the names are sorted before comparing. An absent list
    // passes through unchanged and then fails the comparison.
    const auto sorted = [](std::optional<QStringList> names) {
        if (names)
            names->sort();
        return names;
    };

    // The lists hold bare names, not paths.
    EXPECT_EQ(sorted(FileOperation::getFileList(folder, handler)),
              (QStringList{"20240101_120000_999", "page.bmf"}));
    EXPECT_EQ(sorted(FileOperation::getDirList(folder, handler)),
              (QStringList{"20240101_120000_00", "20240101_120000_000", "20240101_120000_0000",
                           "Layout"}));
    // Only names of exactly the date pattern's 19 characters: not 18, not 20.
    EXPECT_EQ(FileOperation::getDateDirList(folder, handler),
              std::optional<QStringList>(QStringList{"20240101_120000_000"}));
    // From the folder's one read: links to folders (or to nothing) apart, links to files left
    // out like files.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("elsewhere"))));
    // The three links have names of the right length, so only what they point to decides where
    // they end up: a folder here, nothing in the second, a file in the third.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")),
                            folder + QStringLiteral("/20240101_120000_001")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")),
                            folder + QStringLiteral("/20240101_120000_002")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/page.bmf"),
                            folder + QStringLiteral("/20240101_120000_003")));
    // Filled beforehand to check that the list is replaced and not appended to.
    QStringList links{QStringLiteral("stale")};
    // The links do not count as date folders, although one of them leads to a folder.
    EXPECT_EQ(FileOperation::getDateDirList(folder, handler, links),
              std::optional<QStringList>(QStringList{"20240101_120000_000"}));
    links.sort();
    EXPECT_EQ(links, (QStringList{"20240101_120000_001", "20240101_120000_002"}));
    // The filter is given in upper case and the file is in lower case: the listing relies on the
    // filter ignoring case.
    EXPECT_EQ(FileOperation::getFilteredList(
                  folder,
                  PrefixExtensionFilenameFilter(QStringLiteral("PAGE"), QStringLiteral("BMF")),
                  handler),
              std::optional<QStringList>(QStringList{"page.bmf"}));
    EXPECT_EQ(handler.reports(), 0);
}

TEST_F(FileOperationTest, UnreadableFolderListsAsTheHandlerSays)
{
    const QString file = path(QStringLiteral("file.txt"));
    ASSERT_TRUE(writeFile(file, "x"));
    const ExtensionFilenameFilter filter(QStringLiteral("txt"));
    // A missing path and a plain file are both unreadable as folders and must be answered alike.
    for (const QString &folder : {path(QStringLiteral("missing")), file}) {
        SCOPED_TRACE(folder.toStdString());
        for (const bool verdict : {false, true}) {
            SCOPED_TRACE(verdict);
            VerdictHandler handler(verdict);
            // Lenient gives an empty list, strict gives none at all, so a strict caller can tell
            // an unreadable folder from an empty one.
            const std::optional<QStringList> answer =
                verdict ? std::optional<QStringList>(QStringList()) : std::nullopt;
            EXPECT_EQ(FileOperation::getFileList(folder, handler), answer);
            EXPECT_EQ(FileOperation::getDirList(folder, handler), answer);
            EXPECT_EQ(FileOperation::getDateDirList(folder, handler), answer);
            QStringList links;
            EXPECT_EQ(FileOperation::getDateDirList(folder, handler, links), answer);
            // The filtered listing has nothing to give for a non-folder, whatever the verdict.
            EXPECT_EQ(FileOperation::getFilteredList(folder, filter, handler), std::nullopt);
        }
    }
}

TEST_F(FileOperationTest, RecursiveListPutsContentsBeforeTheirFolder)
{
    const QString folder = path(QStringLiteral("tree"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/A/B/c.txt"), "c"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/A/d.txt"), "d"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/e.txt"), "e"));
    VerdictHandler handler(false);
    // An entry put in beforehand shows that the method appends to the caller's list.
    QStringList collection{QStringLiteral("kept")};

    ASSERT_TRUE(FileOperation::getRecursiveFileList(folder, collection, handler));

    // The entry from before, three files and the folders A and A/B. The listed folder itself is
    // not part of the result.
    ASSERT_EQ(collection.size(), 6);
    EXPECT_EQ(collection.front(), QStringLiteral("kept"));
    // Entries are full paths. A missing one gives -1 and index 0 is the entry from before, so a
    // found one must be above 0.
    const auto at = [&](const QString &relative) {
        return collection.indexOf(folder + QLatin1Char('/') + relative);
    };
    for (const char *entry : {"A/B/c.txt", "A/B", "A/d.txt", "A", "e.txt"}) {
        SCOPED_TRACE(entry);
        EXPECT_GT(at(QString::fromLatin1(entry)), 0);
    }
    // With contents first, a caller that deletes in list order finds each folder already empty.
    EXPECT_LT(at(QStringLiteral("A/B/c.txt")), at(QStringLiteral("A/B")));
    EXPECT_LT(at(QStringLiteral("A/B")), at(QStringLiteral("A")));
    EXPECT_LT(at(QStringLiteral("A/d.txt")), at(QStringLiteral("A")));
}

// --- single paths -------------------------------------------------------------------------

TEST_F(FileOperationTest, ReadWholeFileGivesTheBytesOrTheReason)
{
    // Uninitialized saves the fill, as the loop writes every byte.
    QByteArray large(100000, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char('a' + i % 26);
    ASSERT_TRUE(writeFile(path(QStringLiteral("empty")), ""));
    ASSERT_TRUE(writeFile(path(QStringLiteral("small.xml")), "<java/>\r\n"));
    ASSERT_TRUE(writeFile(path(QStringLiteral("large.bin")), large));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder"))));
    // Expected bytes and errno value per file, with an optional size bound. Bytes are present
    // exactly when the error is 0, which keeps an empty file apart from one that could not be
    // read.
    struct Case {
        const char *name;
        std::optional<QByteArray> bytes;
        int error;
        qint64 most = -1;  // the size bound its first bytes tell; none when negative
    };
    // small.xml has 9 bytes: 7 for the tag and 2 for the line end, which must come back as
    // written. A bound of 9 therefore reads it and 8 gives EFBIG; 100000 and 99999 do the same for
    // the large file.
    const Case cases[] = {
        {"empty", QByteArray(), 0},
        {"small.xml", QByteArray("<java/>\r\n"), 0},
        {"large.bin", large, 0},
        {"missing.xml", std::nullopt, ENOENT},
        {"folder", std::nullopt, EISDIR},
        // A file of exactly its bound is read; one byte more is refused.
        {"small.xml", QByteArray("<java/>\r\n"), 0, 9},
        {"small.xml", std::nullopt, EFBIG, 8},
        {"large.bin", large, 0, 100000},
        {"large.bin", std::nullopt, EFBIG, 99999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " bound " << c.most);
        // Starts at a value no row expects, so a successful read has to write 0 itself.
        int error = -1;
        const QString file = path(QString::fromLatin1(c.name));
        // Without a bound the form with two arguments is called. Otherwise the callback gets the
        // first bytes of the file and returns the largest size to accept; here it ignores the
        // bytes.
        EXPECT_EQ(c.most < 0 ? FileOperation::readWholeFile(file, &error)
                             : FileOperation::readWholeFile(file, &error,
                                                            [&c](QByteArrayView) { return c.most; }),
                  c.bytes);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(FileOperationTest, MakeDirsIsTrueOnlyWhenItCreated)
{
    VerdictHandler handler(false);
    const QString folder = path(QStringLiteral("a/b/c"));
    // Creates the missing parents a and a/b along with c.
    EXPECT_TRUE(FileOperation::makeDirs(folder, handler));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The folder exists, so nothing is created and the answer is false. Callers must not read
    // false as "there is no folder".
    EXPECT_FALSE(FileOperation::makeDirs(folder, handler));
    ASSERT_TRUE(writeFile(path(QStringLiteral("file")), "x"));
    // A file in the way fails too, both at the path itself and, in the next call, as its parent.
    EXPECT_FALSE(FileOperation::makeDirs(path(QStringLiteral("file")), handler));
    EXPECT_FALSE(FileOperation::makeDirs(path(QStringLiteral("file/sub")), handler));
}

TEST_F(FileOperationTest, IsExistAnswersInTheBoxOrAsksTheHandler)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("file")), "x"));
    VerdictHandler strict(false);
    BOOLEAN exists;
    // True means that the test could be made; the answer is in the box. That is why the missing
    // path below returns true as well.
    EXPECT_TRUE(FileOperation::isExist(path(QStringLiteral("file")), exists, strict));
    EXPECT_EQ(exists.getBoolean(), std::optional<bool>(true));
    EXPECT_TRUE(FileOperation::isExist(path(QStringLiteral("missing")), exists, strict));
    // The same box is used again, so this also shows that an earlier true is overwritten.
    EXPECT_EQ(exists.getBoolean(), std::optional<bool>(false));

    // A name longer than the file system allows cannot be tested at all.
    BOOLEAN untouched;
    // 300 characters exceed the usual limit of 255 bytes for one name, so the system returns an
    // error instead of "not found".
    const QString tooLong = path(QString(300, QLatin1Char('n')));
    EXPECT_FALSE(FileOperation::isExist(tooLong, untouched, strict));
    VerdictHandler lenient(true);
    EXPECT_TRUE(FileOperation::isExist(tooLong, untouched, lenient));
    // Neither verdict puts an answer into the box, so a lenient true alone does not say that the
    // file exists.
    EXPECT_FALSE(untouched.getBoolean().has_value());
    EXPECT_EQ(strict.reports() + lenient.reports(), 2);
}

TEST_F(FileOperationTest, RenameNeverReplacesAnExistingName)
{
    const QString folder = path(QStringLiteral("r"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/old.txt"), "old"));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/taken.txt"), "taken"));
    // The system's own rename may put a folder in place of an empty one, and a file in place of
    // another file. Both targets are prepared to show that this method refuses either.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/EmptyDir")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Dir")));
    VerdictHandler handler(false);

    EXPECT_FALSE(FileOperation::rename(folder, QStringLiteral("old.txt"),
                                       QStringLiteral("taken.txt"), handler));
    EXPECT_FALSE(
        FileOperation::rename(folder, QStringLiteral("Dir"), QStringLiteral("EmptyDir"), handler));
    // A missing source fails as well and must not create the new name.
    EXPECT_FALSE(FileOperation::rename(folder, QStringLiteral("gone.txt"),
                                       QStringLiteral("new.txt"), handler));
    // The same source that was refused above, now with a free name, so it was the taken name that
    // stopped it.
    EXPECT_TRUE(FileOperation::rename(folder, QStringLiteral("old.txt"), QStringLiteral("new.txt"),
                                      handler));

    // The content shows that old.txt moved and that the refused calls changed neither taken.txt
    // nor the two folders.
    EXPECT_EQ(treeOf(folder),
              (Tree{{"new.txt", "old"}, {"taken.txt", "taken"}, {"EmptyDir/", ""}, {"Dir/", ""}}));
}

TEST_F(FileOperationTest, CopyAndMoveFileCreateTheTargetFolder)
{
    const QString source = path(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFile(source, "content"));
    // The copy comes first because the move takes the source away.
    EXPECT_TRUE(FileOperation::copyFile(source, path(QStringLiteral("x/y/copy.txt"))));
    EXPECT_TRUE(FileOperation::moveFile(source, path(QStringLiteral("z/moved.txt"))));
    // Compares the whole root: a.txt is gone, both target folders were created and nothing else
    // was left lying about.
    EXPECT_EQ(treeOf(i_sRoot), (Tree{{"x/", ""},
                                     {"x/y/", ""},
                                     {"x/y/copy.txt", "content"},
                                     {"z/", ""},
                                     {"z/moved.txt", "content"}}));

    // A file where the target's folder should be is a failure, reported as one.
    ASSERT_TRUE(writeFile(path(QStringLiteral("blocker")), "b"));
    // The file moved above is the source for the two failures, and it must survive both.
    const QString again = path(QStringLiteral("z/moved.txt"));
    EXPECT_FALSE(FileOperation::copyFile(again, path(QStringLiteral("blocker/copy.txt"))));
    EXPECT_FALSE(FileOperation::moveFile(again, path(QStringLiteral("blocker/moved.txt"))));
    EXPECT_TRUE(QFileInfo::exists(again));
}

// A copy that fails half-way (here the file-size limit, as a full disk would) leaves the old
// target whole and the source untouched, with no temporary left behind.
TEST_F(FileOperationTest, FailedCopyKeepsTheOldTargetAndTheSource)
{
    const QString source = path(QStringLiteral("big.bin"));
    const QString target = path(QStringLiteral("AppEnv.xml.bak"));
    // 64 KiB is sixteen times the limit set below, so the copy starts and then fails while
    // writing.
    ASSERT_TRUE(writeFile(source, QByteArray(64 * 1024, 'n')));
    ASSERT_TRUE(writeFile(target, "old backup"));
    // Covers the whole root, so a temporary file left beside the target would be noticed as well.
    const Tree before = treeOf(i_sRoot);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // leaves the write to fail with an error that the copy can handle.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so the old value can be set again afterwards.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is only stored here. The limit holds for the whole process, so it and the signal
    // are restored before anything is checked or printed.
    const bool copied = FileOperation::copyFile(source, target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(copied);
    EXPECT_EQ(treeOf(i_sRoot), before);
}

// The check of job removal: below the root by the written path and through no link.
TEST_F(FileOperationTest, InsideWithoutLinksNeverResolvesALink)
{
    // The root has real folders and one link that leads to a folder outside it.
    QDir().mkpath(path(QStringLiteral("root/real/deeper")));
    QDir().mkpath(path(QStringLiteral("elsewhere/inner")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("root/link"))));
    const QString root = path(QStringLiteral("root"));
    // A path that does not exist counts as inside, as no link is met on the way. The link is
    // refused both as the last part and in the middle, also when reached through "..". A path that
    // climbs out of the root is outside, and the root itself is not inside itself.
    const struct {
        const char *relative;
        bool inside;
    } cases[] = {
        {"root/real", true},
        {"root/real/deeper", true},
        {"root/missing/child", true},
        {"root/link", false},
        {"root/link/inner", false},
        {"root/real/../link", false},
        {"root/../elsewhere", false},
        {"root", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(FileOperation::isInsideWithoutLinks(path(QString::fromLatin1(c.relative)), root),
                  c.inside);
    }
}

TEST_F(FileOperationTest, ModificationTimes)
{
    // A fixed time in whole seconds, so a file system with coarse time stamps stores it without
    // rounding.
    const QDateTime base = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    // Writes the file first and sets the time last, since writing would change it again. Returns
    // the path for use in the table.
    const auto touch = [&](const char *name, qint64 offsetMs) {
        const QString file = path(QString::fromLatin1(name));
        writeFile(file, "x");
        QFile handle(file);
        // setFileTime needs an open file, and ReadWrite opens it without emptying it.
        handle.open(QIODevice::ReadWrite);
        handle.setFileTime(base.addMSecs(offsetMs), QFileDevice::FileModificationTime);
        return file;
    };
    const QString older = touch("older", 0);
    const QString newer = touch("newer", 2000);
    const QString missing = path(QStringLiteral("missing"));

    EXPECT_EQ(FileOperation::lastModified(older), base.toMSecsSinceEpoch());
    // A missing file has time 0, which makes it older than the files made here.
    EXPECT_EQ(FileOperation::lastModified(missing), 0);
    // The two questions differ when both files are missing. shouldUpdate is true because there is
    // no target. isModified is false because both times are 0 and neither is newer. Equal times,
    // as with the same file twice, are no reason to update.
    struct Case {
        const char *name;
        QString source;
        QString target;
        bool shouldUpdate;
        bool isModified;
    };
    const Case cases[] = {
        {"NewerSource", newer, older, true, true},
        {"OlderSource", older, newer, false, false},
        {"SameFile", older, older, false, false},
        {"MissingTarget", older, missing, true, true},
        {"MissingSource", missing, older, false, false},
        {"BothMissing", missing, missing, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileOperation::shouldUpdate(c.source, c.target), c.shouldUpdate);
        EXPECT_EQ(FileOperation::isModified(c.source, c.target), c.isModified);
    }
}

TEST_F(FileOperationTest, FileSizeIsZeroOnFailure)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("five")), "12345"));
    // Lenient, so the 0 for the missing file is seen even where the handler lets the caller go on.
    VerdictHandler handler(true);
    EXPECT_EQ(FileOperation::getFileSize(path(QStringLiteral("five")), handler), 5);
    // An empty file has size 0 too, so the number alone does not tell a failure; the single report
    // does.
    EXPECT_EQ(FileOperation::getFileSize(path(QStringLiteral("missing")), handler), 0);
    EXPECT_EQ(handler.reports(), 1);
}

TEST_F(FileOperationTest, FileHeldByAnotherDescriptorIsNotMovable)
{
    const QString file = path(QStringLiteral("held.ps"));
    ASSERT_TRUE(writeFile(file, "%!PS"));
    // Checked before the lock is taken, so the later refusal can only come from the lock.
    EXPECT_TRUE(FileOperation::isMovable(file));
    QFile holder(file);
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    // flock ties the lock to this opening of the file. A second opening conflicts with it even
    // within one process, so the test needs no other process. A read-only descriptor is enough for
    // an exclusive lock.
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX), 0);
    // The holder is still open here; closing it would drop the lock.
    EXPECT_FALSE(FileOperation::isMovable(file));
}

// --- name filters -------------------------------------------------------------------------

TEST(FilenameFilters, AcceptIgnoringCase)
{
    // The filters are built in mixed or lower case and meet names in other cases, so each of them
    // has to ignore case.
    const ExtensionFilenameFilter extension(QStringLiteral("Ps"));
    const PrefixFilenameFilter prefix(QStringLiteral("Page"));
    const PrefixExtensionFilenameFilter both(QStringLiteral("page"), QStringLiteral("bmf"));
    struct Case {
        // Points to the filters above, which outlive the table; the common base type lets one loop
        // test all three.
        const FilenameFilter *filter;
        const char *name;
        bool accepted;
    };
    // The extension must be the last part of the name, so job.ps.bak is refused, while .ps is
    // accepted with nothing before the point. The prefix must stand at the start and be complete:
    // cover-page.bmf and Pag both fail. The combined filter refuses a name as soon as one of its
    // halves does not fit.
    const Case cases[] = {
        {&extension, "job.PS", true},       {&extension, "job.ps.bak", false},
        {&extension, "jobps", false}, // the point belongs to the extension
        {&extension, ".ps", true},          {&prefix, "PAGE0001.bmf", true},
        {&prefix, "cover-page.bmf", false}, {&prefix, "Pag", false},
        {&both, "Page0001.BMF", true},      {&both, "page0001.tif", false},
        {&both, "cover.bmf", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The folder does not exist, so the answer has to come from the name alone.
        EXPECT_EQ(c.filter->accept(QStringLiteral("/any/folder"), QString::fromLatin1(c.name)),
                  c.accepted);
    }
}

} // namespace
} // namespace kelp::foundation
