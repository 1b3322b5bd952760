// The retry forms of the file operations: what the operator is asked after a failure, which
// answers repeat, and the quiet memory-reclaiming series before the question.
#include "FileOperationTestSupport.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/FileOperation.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelp::foundation {
namespace {

using fileoptest::RecordedPauses;
using fileoptest::RemovalBlocker;
using fileoptest::ScriptedQuestions;
using fileoptest::VerdictHandler;
using fileoptest::writeFile;

// Gives the retry tests a message table with known texts, scripted answers in place of an
// operator, recorded pauses, and two ways to make an operation fail until a repair action runs.
// The tests compare whole question texts, so the table and the expected strings in the rows must
// be changed together.
class FileOperationRetryTest : public fileoptest::FileOperationFixture {
protected:
    FileOperationRetryTest()
    {
        // {0} and {1} take the paths or names of the failed operation. EJ1_FLE002_REMOVE with a
        // path p, for instance, gives "Cannot remove p.", to which the retry forms add the text of
        // CJ0_MSC001_RETRY on a line of its own.
        writeTable(QStringLiteral("Message.properties"),
                   "EJ1_DNY000_ACCESS=Cannot access {0}.\n"
                   "EJ1_DIR000_CREATE=Cannot create the folder {0}.\n"
                   "EJ1_DIR001_REMOVE=Cannot remove the folder {0}.\n"
                   "EJ1_FLE002_REMOVE=Cannot remove {0}.\n"
                   "EJ2_FLE003_RENAME=Cannot rename {0} to {1}.\n"
                   "EJ2_FLE006_COPY=Cannot copy {0} to {1}.\n"
                   "EJ2_FLE007_MOVE=Cannot move {0} to {1}.\n"
                   "EJ2_DIR004_COPY=Cannot copy the folder {0} to {1}.\n"
                   "EJ2_DIR005_MOVE=Cannot move the folder {0} to {1}.\n"
                   "CJ0_MSC001_RETRY=Retry?\n");
    }

    // Builds the full expected question: the failure text, a line break, then the retry text from
    // the table.
    static QString question(const QString &text) { return text + QStringLiteral("\nRetry?"); }

    // A file that cannot be deleted until the returned action runs; an empty action when this
    // file system cannot hold a file.
    std::function<void()> hold(const QString &file)
    {
        // Shared ownership keeps the blocker alive for as long as the returned action exists, and
        // it lets the lambda be copied, which std::function requires.
        auto blocker = std::make_shared<RemovalBlocker>(file);
        if (!blocker->engaged())
            return {};
        return [blocker] { blocker->release(); };
    }

    // Native copies and moves fail until the returned action runs.
    std::function<void()> failNative(const char *operation)
    {
        // The value names the class and the method that shall fail, so copyFile can fail while
        // moveFile goes on working.
        i_oFail.set(QStringLiteral("VexFileIo7.") + QLatin1String(operation));
        // Setting a null string ends the failure. The action captures the fixture, so it must not
        // outlive the test.
        return [this] { i_oFail.set(QString()); };
    }

    ScriptedQuestions i_oQuestions;
    RecordedPauses i_oPauses;
    // Its verdict is false, so an operation that leaves the decision to it reports the failure to
    // the retry form, and a question follows.
    VerdictHandler i_oStrict{false};
};

// Each row breaks one operation, runs its retry form and repairs the cause while the question is
// being asked. The repeated attempt then succeeds, so one question is expected per row. The two
// rows that have no repair answer no and end with false.
TEST_F(FileOperationRetryTest, EachFormAsksItsQuestionAndRepeatsAfterTheAnswer)
{
    struct Case {
        const char *name;
        // Makes the operation fail; returns what repairs it, or an empty action when it cannot
        // be repaired (the row then answers no).
        std::function<std::function<void()>()> prepare;
        // The calls capture the paths and the box by reference; they run inside this test, while
        // those locals still exist.
        std::function<bool()> run;
        QString text;
        int answer;
        bool expected;
    };
    const QString a = path(QStringLiteral("a.txt"));
    const QString b = path(QStringLiteral("out/b.txt"));
    const QString src = path(QStringLiteral("src"));
    const QString dst = path(QStringLiteral("dst"));
    const QString folder = path(QStringLiteral("folder"));
    const QString held = path(QStringLiteral("folder/Held/locked.bin"));
    // A name of 300 characters is beyond the 255 bytes that common file systems allow, so the
    // existence test itself fails instead of answering "not there".
    const QString tooLong = path(QString(300, QLatin1Char('n')));
    BOOLEAN exists;
    // For a row whose input already fails by itself: nothing to prepare, and an empty action to
    // say that nothing can be repaired.
    const auto nothing = [] { return std::function<void()>(); };
    const Case cases[] = {
        {"IsExistAsksAccess", nothing,
         [&] { return FileOperation::isExistRetry(tooLong, exists, i_oStrict); },
         QStringLiteral("Cannot access %1.").arg(tooLong), MsgIssue::NO_OPTION, false},
        // Callers test existence first: the creation of an existing folder fails.
        {"MakeDirsOfAnExistingFolderAsks",
         [&] {
             // Makes the folder beforehand, which is what lets makeDirsRetry fail.
             QDir().mkpath(folder);
             return std::function<void()>();
         },
         [&] { return FileOperation::makeDirsRetry(folder, i_oStrict); },
         QStringLiteral("Cannot create the folder %1.").arg(folder), MsgIssue::NO_OPTION, false},
        {"CopyFileRepeatsAfterClosing", [&] { return failNative("copyFile"); },
         [&] { return FileOperation::copyFileRetry(a, b); },
         QStringLiteral("Cannot copy %1 to %2.").arg(a, b), MsgIssue::CLOSED_OPTION, true},
        {"MoveFileRepeatsAfterYes", [&] { return failNative("moveFile"); },
         [&] { return FileOperation::moveFileRetry(a, b); },
         QStringLiteral("Cannot move %1 to %2.").arg(a, b), MsgIssue::YES_OPTION, true},
        {"RenameNamesOldPathAndNewName",
         [&] {
             // Occupies the new name. Rename does not replace an existing file, so it fails until
             // the repair deletes this one.
             writeFile(path(QStringLiteral("taken.txt")), "t");
             return std::function<void()>(
                 [&] { QFile::remove(path(QStringLiteral("taken.txt"))); });
         },
         [&] {
             // The folder and both names are passed apart, but the question shows the full old
             // path and the bare new name.
             return FileOperation::renameRetry(i_sRoot, QStringLiteral("a.txt"),
                                               QStringLiteral("taken.txt"), i_oStrict);
         },
         QStringLiteral("Cannot rename %1 to taken.txt.").arg(a), MsgIssue::YES_OPTION, true},
        {"CopyDirs", [&] { return failNative("copyFile"); },
         [&] { return FileOperation::copyDirsRetry(src, dst, i_oStrict); },
         QStringLiteral("Cannot copy the folder %1 to %2.").arg(src, dst), MsgIssue::YES_OPTION,
         true},
        {"CopyDirsWithExclusions", [&] { return failNative("copyFile"); },
         [&] { return FileOperation::copyDirsRetry(src, dst, {QStringLiteral("lck")}, i_oStrict); },
         QStringLiteral("Cannot copy the folder %1 to %2.").arg(src, dst), MsgIssue::YES_OPTION,
         true},
        {"MoveDirs", [&] { return failNative("moveFile"); },
         [&] { return FileOperation::moveDirsRetry(src, dst, i_oStrict); },
         QStringLiteral("Cannot move the folder %1 to %2.").arg(src, dst), MsgIssue::YES_OPTION,
         true},
        {"RemovePathsOfAFile", [&] { return hold(held); },
         [&] { return FileOperation::removePathsRetry(held, i_oStrict); },
         QStringLiteral("Cannot remove %1.").arg(held), MsgIssue::YES_OPTION, true},
        {"RemovePathsOfAFolder", [&] { return hold(held); },
         [&] { return FileOperation::removePathsRetry(folder, i_oStrict); },
         QStringLiteral("Cannot remove the folder %1.").arg(folder), MsgIssue::YES_OPTION, true},
        {"RemoveFilesNamesTheFolder", [&] { return hold(held); },
         [&] { return FileOperation::removeFilesRetry(folder, i_oStrict); },
         QStringLiteral("Cannot remove %1.").arg(folder), MsgIssue::YES_OPTION, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier rows moved, copied or removed parts of the tree, so each row starts from an
        // empty root and writes its own files.
        QDir(i_sRoot).removeRecursively();
        ASSERT_TRUE(writeFile(a, "a"));
        ASSERT_TRUE(writeFile(src + QStringLiteral("/s.txt"), "s"));
        ASSERT_TRUE(writeFile(held, "held"));
        // A fresh recorder per row, so that the list compared below holds this row's question
        // alone.
        ScriptedQuestions questions;
        // Must come after the files are written, since a blocker needs an existing file to hold,
        // and before the run.
        const std::function<void()> repair = c.prepare();
        if (c.expected && !repair) {
            // Only a file system that cannot hold a file gets here.
            continue;
        }
        // The repair happens between the failed attempt and the use of the answer. Earlier, no
        // question would come; later, the repeat would fail again.
        questions.onQuestion([&](int) {
            if (repair)
                repair();
        });
        questions.answerWith({c.answer});

        EXPECT_EQ(c.run(), c.expected);

        // Comparing the whole list checks the text and also that the repeated attempt asked
        // nothing more.
        EXPECT_EQ(questions.questions(), QStringList{question(c.text)});
        // Runs once more in case no question came. A file that is still held would otherwise
        // survive the wipe at the start of the next row.
        if (repair)
            repair();
    }
}

// The folder exists throughout, so every attempt fails and the answers alone decide how long it
// goes on. Closing the question, yes and cancel each lead to another attempt; the fourth answer,
// no, ends it with false.
TEST_F(FileOperationRetryTest, AnyAnswerButNoRepeats)
{
    const QString folder = path(QStringLiteral("exists"));
    ASSERT_TRUE(QDir().mkpath(folder));
    i_oQuestions.answerWith({MsgIssue::CLOSED_OPTION, MsgIssue::YES_OPTION, MsgIssue::CANCEL_OPTION,
                             MsgIssue::NO_OPTION});

    EXPECT_FALSE(FileOperation::makeDirsRetry(folder, i_oStrict));

    const QString text = question(QStringLiteral("Cannot create the folder %1.").arg(folder));
    EXPECT_EQ(i_oQuestions.questions(), QStringList({text, text, text, text}));
    // The plain retry forms repeat at once after an answer; only the Gc forms below pause between
    // attempts.
    EXPECT_TRUE(i_oPauses.pauses().empty());
}

// The Gc forms first repeat by themselves, reclaiming memory and pausing after a failed attempt,
// and ask only when ten attempts have failed. The rows cover success within the series, a repair
// that comes too late for it, success after the question, and a second series ended by no.
TEST_F(FileOperationRetryTest, ReclaimingFormsRetryQuietlyThenAsk)
{
    using std::chrono::milliseconds;
    struct Case {
        const char *name;
        std::function<std::function<void()>()> prepare;
        std::function<bool()> run;
        // Pauses are numbered from one within a row. With 3, the first three attempts fail, the
        // repair comes in the third pause and the fourth attempt succeeds.
        int repairAtPause; // 0: never
        bool repairAtQuestion;
        std::vector<int> answers;
        bool expected;
        int pauses;
        int questions;
        // The counts add up to one reclaim per attempt and one more per question: 20 + 2 = 22 for
        // the held file, 4 + 0 = 4 for the rename, 11 + 1 = 12 for the late repair.
        int reclaims; // -1: not counted (a failing native copy reclaims through the handler)
    };
    const QString a = path(QStringLiteral("a.txt"));
    const QString b = path(QStringLiteral("b.txt"));
    const QString folder = path(QStringLiteral("folder"));
    const QString held = path(QStringLiteral("folder/Held/locked.bin"));
    const Case cases[] = {
        // Ten attempts, ten pauses, the question; yes starts ten more.
        {"HeldFileAsksAfterTenAndYesStartsTenMore",
         [&] { return hold(held); },
         [&] { return FileOperation::removePathsGcRetry(held, i_oStrict); },
         0,
         false,
         {MsgIssue::YES_OPTION, MsgIssue::NO_OPTION},
         false,
         20,
         2,
         22},
        {"RenameWorksOnTheFourthAttemptWithoutAQuestion",
         [&] {
             // The new name is taken, so each rename fails until the repair removes this file.
             writeFile(b, "taken");
             return std::function<void()>([&] { QFile::remove(b); });
         },
         [&] {
             return FileOperation::renameGcRetry(i_sRoot, QStringLiteral("a.txt"),
                                                 QStringLiteral("b.txt"), i_oStrict);
         },
         3,
         false,
         {},
         true,
         3,
         0,
         4},
        // The count reaches ten at the last pause, so the question comes even though the
        // file was let go meanwhile; yes then succeeds at once.
        {"RepairedDuringTheLastPauseStillAsks",
         [&] { return hold(held); },
         [&] { return FileOperation::removeFilesGcRetry(folder, i_oStrict); },
         10,
         false,
         {MsgIssue::YES_OPTION},
         true,
         10,
         1,
         12},
        {"CopyWorksAfterTheQuestion",
         [&] { return failNative("copyFile"); },
         [&] { return FileOperation::copyFileGcRetry(a, b); },
         0,
         true,
         {MsgIssue::CLOSED_OPTION},
         true,
         10,
         1,
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(i_sRoot).removeRecursively();
        ASSERT_TRUE(writeFile(a, "a"));
        ASSERT_TRUE(writeFile(held, "held"));
        ScriptedQuestions questions;
        // Created per row, so the pause numbers that onPause receives start again at one.
        RecordedPauses pauses;
        const std::function<void()> repair = c.prepare();
        if (!repair)
            continue; // this file system cannot hold a file
        // Repairs during the chosen pause, thus after one failed attempt and before the next. With
        // 0 no pause number matches.
        pauses.onPause([&](int number) {
            if (number == c.repairAtPause)
                repair();
        });
        questions.onQuestion([&](int) {
            if (c.repairAtQuestion)
                repair();
        });
        questions.answerWith(c.answers);
        // The reclaimer belongs to the fixture and counts on over all rows, so only the difference
        // tells what this row did.
        const int reclaimsBefore = i_oReclaimer.iCount;

        EXPECT_EQ(c.run(), c.expected);

        // Builds a list of c.pauses entries of 100 ms each, which checks the number of pauses and
        // the length of each in one comparison.
        EXPECT_EQ(pauses.pauses(), std::vector<milliseconds>(c.pauses, milliseconds(100)));
        EXPECT_EQ(questions.questions().size(), c.questions);
        if (c.reclaims >= 0) {
            EXPECT_EQ(i_oReclaimer.iCount - reclaimsBefore, c.reclaims);
        }
        // The first row is never repaired during its run. Without this its file would stay held
        // and spoil the wipe for the next row.
        repair();
    }
}

} // namespace
} // namespace kelp::foundation
