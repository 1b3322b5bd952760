// The persistence contract of text settings files: the saved bytes and backup, verification and
// recovery, the retry questions, the version upgrade, typed access, copies and comparison.
#include "TextPropertyTestSupport.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DurableFile.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

namespace kelp::settings {
namespace {

using foundation::BOOLEAN;
using foundation::MsgIssue;
using textproptest::readBytes;
using textproptest::TestProperty;
using textproptest::writeBytes;

// Runs a settings object against real files and compares three things: the bytes of the file and
// its ".bak", the table in memory, and the messages and questions a presenter recorded. A typical
// test plants a file and a backup, builds a new object with make(), loads or saves, and then
// checks all three. Failures are forced through hooks such as failCopies(), fnAfterWrite and the
// replaceable sync function. Presenter records and files carry over between the cases of a test,
// so the loops clear them first, and switched-on hooks have to be switched off again.
const QByteArray kMainWindow = "#Main window setting\r\nWidth=800\r\n_VERSION=1.01\r\n";

class AbTextPropertyTest : public textproptest::SettingsFixture {
protected:
    QString file() const { return path(QStringLiteral("MainWindow.properties")); }
    // Spelled out here instead of asked from the object, so that the first save test can compare
    // it with getBakPath().
    QString bak() const { return file() + QStringLiteral(".bak"); }
    // Gives a new object for the same path each time, so a value found after a load cannot be left
    // over from an earlier object.
    TestProperty make() const { return TestProperty(file(), QStringLiteral("1.01")); }
    QString text(const char *format, const QString &argument) const
    {
        return QString::fromLatin1(format).arg(argument);
    }
};

TEST_F(AbTextPropertyTest, SaveWritesTheExactFormatAndAnIdenticalBackup)
{
    TestProperty property = make();
    // The version is an ordinary key of the table. It is set by hand here because this test does
    // not call setDefaults().
    property.set(QStringLiteral("_VERSION"), QStringLiteral("1.01"));
    property.set(QStringLiteral("Width"), 800);
    ASSERT_TRUE(property.saveProperty());
    // The keys are written sorted, not in the order they were set: "W" comes before "_", so Width
    // precedes _VERSION although it was set second.
    EXPECT_EQ(readBytes(file()), kMainWindow);
    EXPECT_EQ(readBytes(property.getBakPath()), kMainWindow);
    EXPECT_EQ(property.getBakPath(), file() + QStringLiteral(".bak"));

    // The next save first keeps the previous content, then refreshes the backup again.
    property.set(QStringLiteral("Width"), 1024);
    ASSERT_TRUE(property.saveProperty());
    EXPECT_EQ(readBytes(file()), readBytes(bak()));
    EXPECT_TRUE(readBytes(file()).contains("Width=1024\r\n"));
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

TEST_F(AbTextPropertyTest, SaveCreatesAMissingFolder)
{
    TestProperty property(path(QStringLiteral("New/Deeper/A.properties")), QStringLiteral("1.01"));
    property.setDefaults();
    ASSERT_TRUE(property.saveProperty());
    // The defaults alone, Width 800 and the version, give exactly the reference bytes, now two
    // folders deeper.
    EXPECT_EQ(readBytes(property.getPath()), kMainWindow);
}

TEST_F(AbTextPropertyTest, FailedVerificationRestoresTheBackupOrRemovesTheFile)
{
    struct Case {
        const char *name;
        bool withBackup;
    };
    for (const Case &c : {Case{"BackupRestored", true}, Case{"NoBackupFileRemoved", false}}) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        QFile::remove(bak());
        i_oPresenter.forget();
        if (c.withBackup) {
            writeBytes(file(), kMainWindow);
            writeBytes(bak(), kMainWindow);
        }
        TestProperty property = make();
        property.setDefaults();
        property.set(QStringLiteral("Width"), 1024);
        // Runs after the file is written and before it is verified. The planted text parses
        // without error and differs just in Width, 1 instead of 1024, so the check has to compare
        // values and not merely read the file.
        property.fnAfterWrite = [](const QString &written) {
            writeBytes(written, "#Main window setting\r\nWidth=1\r\n_VERSION=1.01\r\n");
        };
        EXPECT_FALSE(property.saveProperty());
        if (c.withBackup) {
            // The old value 800 is back, neither the 1024 that was to be saved nor the planted 1.
            EXPECT_EQ(readBytes(file()), kMainWindow);
            EXPECT_EQ(readBytes(bak()), kMainWindow);
        } else {
            // With nothing to go back to, a missing file is preferred to one with wrong values.
            EXPECT_FALSE(QFileInfo::exists(file()));
        }
        EXPECT_EQ(i_oPresenter.messages(), QStringList{text("Cannot save %1.", file())});
    }
}

TEST_F(AbTextPropertyTest, LoadRecoversFromTheBackup)
{
    struct Case {
        const char *name;
        QByteArray fileContent;  // empty: no file
    };
    const std::vector<Case> cases = {
        {"UnreadableFile", "Width=\\uZZZZ\r\n"},
        {"MissingFile", QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case ends with a restored file at this path, so the missing-file case has to
        // delete it.
        QFile::remove(file());
        i_oPresenter.forget();
        if (!c.fileContent.isEmpty())
            writeBytes(file(), c.fileContent);
        writeBytes(bak(), kMainWindow);
        TestProperty property = make();
        EXPECT_TRUE(property.loadProperty());
        EXPECT_EQ(property.getInteger(QStringLiteral("Width")), 800);
        EXPECT_EQ(readBytes(file()), kMainWindow);
        // The backup is tried before the user is asked, so a recovery that works raises no
        // question.
        EXPECT_TRUE(i_oPresenter.questions().isEmpty());
        if (!c.fileContent.isEmpty()) {
            EXPECT_EQ(i_oPresenter.messages(), QStringList{text("Restored %1.", file())});
        }
    }
}

// A file cut short or emptied looks like another program's file (no "_VERSION"); with a backup
// that reads completely it is damage, restored from the backup, and nothing of it stays.
TEST_F(AbTextPropertyTest, DamagedFileIsRestoredFromAGoodBackup)
{
    // Empty content means an empty file here, unlike in the test above, where it means no file. In
    // CutShortBeforeTheVersion the rest "Width=8" still parses as a plausible value, so a reader
    // that trusted it would return 8 instead of 800.
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"Emptied", QByteArray()},
        {"CutShortBeforeTheVersion", "#Main window setting\r\nStray=1\r\nWidth=8"},
        {"HeaderOnly", "#Main window setting\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        i_oPresenter.forget();
        writeBytes(file(), c.content);
        writeBytes(bak(), kMainWindow);
        TestProperty property = make();
        EXPECT_TRUE(property.loadProperty());
        EXPECT_EQ(property.getInteger(QStringLiteral("Width")), 800);
        // Stray is a complete line of the damaged file. Its absence shows that the table is
        // emptied before the backup is read into it.
        EXPECT_FALSE(property.containsKey(QStringLiteral("Stray")));
        EXPECT_EQ(readBytes(file()), kMainWindow);
        EXPECT_EQ(readBytes(bak()), kMainWindow);
        EXPECT_EQ(i_oPresenter.messages(), QStringList{text("Restored %1.", file())});
    }
}

// A file cut at any length, also inside a value after "_VERSION" or just after a line end, is
// damage while the backup is complete: every cut loads the backup's values and the backup stays
// as it was. Without a backup a cut file that still holds "_VERSION" is all there is.
TEST_F(AbTextPropertyTest, FileCutAtAnyLengthLoadsTheBackupsValues)
{
    TestProperty saved = make();
    saved.setDefaults();
    saved.set(QStringLiteral("Width"), 1024);
    // The non-ASCII letter and, below, the backslashes of a path make the cuts also pass through
    // text that needs care in the file format.
    saved.set(QStringLiteral("Title"), QStringLiteral("Fenster \u00fc: 1"));
    // Lower-case keys sort after "_VERSION".
    saved.set(QStringLiteral("recent"), QStringLiteral("C:\\Jobs\\a.ps"));
    saved.set(QStringLiteral("zoom"), 1.5);
    ASSERT_TRUE(saved.saveProperty());
    const QByteArray whole = readBytes(file());
    ASSERT_EQ(readBytes(bak()), whole);
    // Without keys after _VERSION each cut would lose the version or part of it, and the test
    // would not show that damage is found when the version is intact.
    ASSERT_GT(whole.indexOf("zoom"), whole.indexOf("_VERSION"));
    // Starts with an empty file and stops one byte short of the whole one.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        writeBytes(file(), whole.left(length));
        TestProperty property = make();
        EXPECT_TRUE(property.loadProperty());
        EXPECT_TRUE(property.getProperty().equals(saved.getProperty()));
        EXPECT_EQ(readBytes(file()), whole);
        // Later rounds depend on this: the backup is not written anew, so one bad cut copied over
        // it would spoil those that follow.
        EXPECT_EQ(readBytes(bak()), whole);
    }

    QFile::remove(bak());
    // The file ends in "zoom=1.5" and a two-byte line end, so dropping three bytes leaves
    // "zoom=1.".
    const QByteArray cut = whole.left(whole.size() - 3);
    writeBytes(file(), cut);
    TestProperty alone = make();
    // The version is still there and no backup contradicts the file, so the cut value is accepted
    // as it stands.
    EXPECT_TRUE(alone.loadProperty());
    EXPECT_EQ(alone.getString(QStringLiteral("zoom")), QStringLiteral("1."));
}

// A file or backup that is there but cannot be opened or read (a folder in its place, a read
// that fails) is an error through the retry question, never a start from defaults, and nothing
// is saved over it until it reads again.
TEST_F(AbTextPropertyTest, UnreadableFileAndBackupAreAnErrorAndNeverWrittenOver)
{
    // Reading this process's memory from address 0 fails with an I/O error, also for root.
    const QString failingRead = QStringLiteral("/proc/self/mem");
    struct Case {
        const char *name;
        bool folderInPlace;  // else a link to a file whose read fails
        bool withBackup;
        std::vector<int> answers;
        bool repairAtFirstQuestion;
    };
    const Case cases[] = {
        {"ReadFailsForBoth", false, true, {MsgIssue::NO_OPTION}, false},
        {"ReadFailsNoBackup", false, false, {MsgIssue::NO_OPTION}, false},
        {"OpenFailsForBoth", true, true, {MsgIssue::NO_OPTION}, false},
        {"RetriedAfterRepair", false, true, {MsgIssue::YES_OPTION}, true},
    };
    const QString question = text("Cannot read %1.", file()) + QStringLiteral("\nRetry?");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left a folder or a link, and they need different calls:
        // QFile::remove() does not delete a folder.
        QDir(file()).removeRecursively();
        QDir(bak()).removeRecursively();
        QFile::remove(file());
        QFile::remove(bak());
        auto plant = [&](const QString &at) {
            // The inner folder keeps the planted one from being empty, so a plain removal of an
            // empty folder could not clear it away.
            if (c.folderInPlace)
                ASSERT_TRUE(QDir().mkpath(at + QStringLiteral("/inside")));
            else
                ASSERT_TRUE(QFile::link(failingRead, at));
        };
        plant(file());
        if (c.withBackup)
            plant(bak());
        textproptest::ScriptedPresenter presenter;
        presenter.answerWith(c.answers);
        // The repair happens while the question is open, so the answer yes leads to a read that
        // succeeds.
        presenter.onQuestion([&](int index) {
            if (index == 0 && c.repairAtFirstQuestion) {
                // The link has to go first. A plain write would follow it to its target instead of
                // creating a file here.
                QFile::remove(file());
                writeBytes(file(), kMainWindow);
            }
        });
        TestProperty property = make();
        EXPECT_EQ(property.loadProperty(), c.repairAtFirstQuestion);
        EXPECT_EQ(presenter.questions(), QStringList{question});
        // Starting from defaults would report this message. It must not appear, because the stored
        // settings may still be intact behind the read error.
        EXPECT_FALSE(presenter.messages().contains(text("Initialised %1.", file())));
        if (c.repairAtFirstQuestion) {
            EXPECT_EQ(property.getInteger(QStringLiteral("Width")), 800);
            continue;
        }
        EXPECT_TRUE(presenter.messages().contains(text("Cannot read %1.", file())));
        EXPECT_EQ(property.getProperty().size(), 0);

        // The failed load left the table empty, so it is filled to give the save something to
        // write.
        property.setDefaults();
        // The save has a problem of its own to ask about, so it needs a new answer.
        presenter.answerWith({MsgIssue::NO_OPTION});
        EXPECT_FALSE(property.saveProperty());
        const QFileInfo fileInfo(file());
        // The planted link or folder is still in place, so the save neither replaced nor removed
        // what it could not read.
        EXPECT_TRUE(c.folderInPlace ? fileInfo.isDir() : fileInfo.isSymLink());
        if (c.withBackup) {
            const QFileInfo bakInfo(bak());
            EXPECT_TRUE(c.folderInPlace ? bakInfo.isDir() : bakInfo.isSymLink());
        }
    }
    QFile::remove(file());
    QFile::remove(bak());
}

// When the restore itself fails, the load fails with nothing of the damaged file in the table,
// and the damaged file never replaces the good backup, not even by the next save's first step.
TEST_F(AbTextPropertyTest, FileThatDoesNotReadCompletelyNeverReplacesAGoodBackup)
{
    // The cut falls inside the key Width and no version follows, while Stray=1 is a complete line
    // that could leak into the table.
    const QByteArray damaged = "#Main window setting\r\nStray=1\r\nWid";
    writeBytes(file(), damaged);
    writeBytes(bak(), kMainWindow);
    TestProperty property = make();
    // Reading the backup still works; just the copy that would put it back in place of the file
    // fails.
    failCopies(true);
    EXPECT_FALSE(property.loadProperty());
    failCopies(false);
    EXPECT_EQ(property.getProperty().size(), 0);

    // Returns true although nothing is copied: keeping the good backup in place of a damaged file
    // counts as success.
    EXPECT_TRUE(property.backupProperty());
    EXPECT_EQ(readBytes(bak()), kMainWindow);

    property.setDefaults();
    property.set(QStringLiteral("Width"), 900);
    // Looks at the backup in the middle of the save, when the new file is written but not yet
    // verified. It must still hold the old good content, since that is what a failed verification
    // would bring back.
    property.fnAfterWrite = [this](const QString &) { EXPECT_EQ(readBytes(bak()), kMainWindow); };
    ASSERT_TRUE(property.saveProperty());
    // Once the save has succeeded the backup is refreshed with the new value.
    EXPECT_TRUE(readBytes(bak()).contains("Width=900"));
}

// Any answer but no, closing the question included, reads again; no falls back to defaults.
TEST_F(AbTextPropertyTest, ReadRetryQuestionRepeatsUntilNo)
{
    struct Case {
        const char *name;
        std::vector<int> answers;
        int repairAtQuestion;  // -1: the file stays unreadable
        int expectedQuestions;
        int expectedWidth;
    };
    // In RepairedWhileAsking the first question is closed and the second read fails too. The file
    // is repaired during question 1, counted from 0, and yes then reads 640, which makes two
    // questions.
    const std::vector<Case> cases = {
        {"NoAtOnceGivesDefaults", {MsgIssue::NO_OPTION}, -1, 1, 800},
        {"ClosedAndYesRepeat",
         {MsgIssue::CLOSED_OPTION, MsgIssue::YES_OPTION, MsgIssue::NO_OPTION}, -1, 3, 800},
        {"RepairedWhileAsking", {MsgIssue::CLOSED_OPTION, MsgIssue::YES_OPTION}, 1, 2, 640},
    };
    const QString question = text("Cannot read %1.", file()) + QStringLiteral("\nRetry?");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        textproptest::ScriptedPresenter presenter;
        presenter.answerWith(c.answers);
        presenter.onQuestion([&](int index) {
            // With repairAtQuestion at -1 this is never true, so the file stays unreadable to the
            // end.
            if (index == c.repairAtQuestion)
                writeBytes(file(), "Width=640\r\n_VERSION=1.01\r\n");
        });
        // A usable backup would be restored without asking, and no question would appear.
        QFile::remove(bak());
        writeBytes(file(), "Width=\\u12\r\n");
        TestProperty property = make();
        // The load reports success even when it ended in defaults, so the return value does not
        // tell the two apart. The Initialised message does.
        EXPECT_TRUE(property.loadProperty());
        // Builds a list with the same question repeated, which checks the number and the text in
        // one comparison.
        EXPECT_EQ(presenter.questions(), QStringList(c.expectedQuestions, question));
        EXPECT_EQ(property.getInteger(QStringLiteral("Width")), c.expectedWidth);
        EXPECT_EQ(property.getString(QStringLiteral("_VERSION")), QStringLiteral("1.01"));
        const bool initialised = c.repairAtQuestion < 0;
        EXPECT_EQ(presenter.messages().contains(text("Initialised %1.", file())), initialised);
        // The fallback is not written; the file stays as it was until the next save.
        if (initialised) {
            EXPECT_EQ(readBytes(file()), QByteArray("Width=\\u12\r\n"));
        }
    }
}

TEST_F(AbTextPropertyTest, RestoredCopyAlsoUnreadableFallsBackToDefaults)
{
    // Both texts break the escape rule, so the restore can copy the backup but the copy does not
    // read any better.
    writeBytes(file(), "Width=\\uZZZZ\r\n");
    writeBytes(bak(), "Width=\\uQQQQ\r\n");
    TestProperty property = make();
    // Set before the load to show that this fallback adds defaults to the table without clearing
    // it. A refused load, in contrast, leaves the table empty.
    property.set(QStringLiteral("Height"), 600);
    EXPECT_TRUE(property.loadProperty());
    EXPECT_EQ(property.getInteger(QStringLiteral("Width")), 800);
    EXPECT_EQ(property.getInteger(QStringLiteral("Height")), 600);
    EXPECT_TRUE(i_oPresenter.questions().isEmpty());
    // Restored is not reported, since the copy that was put back turned out to be unreadable.
    EXPECT_EQ(i_oPresenter.messages(), QStringList{text("Initialised %1.", file())});
}

TEST_F(AbTextPropertyTest, LoadRefusals)
{
    struct Case {
        const char *name;
        QByteArray content;  // empty: neither file nor backup
        QString rejectReason;
        QString expectedWarning;
    };
    const QString read = text("Cannot read %1.", file());
    const std::vector<Case> cases = {
        {"NeitherFileNorBackup", QByteArray(), QString(), read},
        {"NoVersionKey", "Width=5\r\n", QString(), read + QStringLiteral("\nWritten by OtherRip.")},
        {"ClassCheckRejects", kMainWindow, QStringLiteral("Profile gone."),
         read + QStringLiteral("\nProfile gone.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        // No case may have a backup: with a good one, a file without _VERSION would be treated as
        // damage and restored instead of refused.
        QFile::remove(bak());
        i_oPresenter.forget();
        if (!c.content.isEmpty())
            writeBytes(file(), c.content);
        TestProperty property = make();
        // Empty in the first two cases, so the class's own check refuses just the last one, whose
        // file is otherwise complete.
        property.sRejectReason = c.rejectReason;
        EXPECT_FALSE(property.loadProperty());
        EXPECT_EQ(i_oPresenter.messages(), QStringList{c.expectedWarning});
        // Nothing of a refused file stays in the table; nothing is written.
        EXPECT_EQ(property.getProperty().size(), 0);
        if (!c.content.isEmpty()) {
            EXPECT_EQ(readBytes(file()), c.content);
        }
    }
}

TEST_F(AbTextPropertyTest, VersionChangeRunsItsStepsAndWritesBack)
{
    struct Case {
        const char *name;
        QByteArray content;
        QStringList expectedSteps;
    };
    // The steps are chosen by the stored version alone: from 1.00 both 1.01 and 1.02 run, although
    // the class itself is at 1.01. They also turn the old key W into Width. A file from 2.00 needs
    // no step but is still written back as 1.01.
    const std::vector<Case> cases = {
        {"OlderRunsEveryLaterStep", "W=1024\r\n_VERSION=1.00\r\n", {"1.01", "1.02"}},
        {"NewerIsRewrittenToo", "Width=1024\r\n_VERSION=2.00\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file(), c.content);
        // With the old backup gone, the one compared below must have been written by this load.
        QFile::remove(bak());
        TestProperty property = make();
        EXPECT_TRUE(property.loadProperty());
        EXPECT_EQ(property.sStep_l, c.expectedSteps);
        const QByteArray expected = "#Main window setting\r\nWidth=1024\r\n_VERSION=1.01\r\n";
        // No save is called here. The load itself writes the upgraded table, to the file and to
        // the backup.
        EXPECT_EQ(readBytes(file()), expected);
        EXPECT_EQ(readBytes(bak()), expected);
    }
}

// A copy that fails while a backup is refreshed or restored is reported and never taken for
// success.
TEST_F(AbTextPropertyTest, FailedBackupCopiesAreReported)
{
    // Both paths are later filled in by one arg() call, which does not look for placeholders
    // inside the text it has just inserted.
    const QString copyFailed = QStringLiteral("Cannot copy %1 to %2.");
    {
        SCOPED_TRACE("SaveCannotKeepThePreviousContent");
        writeBytes(file(), kMainWindow);
        // Without a backup the save has to copy the present file first, and that is the copy made
        // to fail.
        QFile::remove(bak());
        i_oPresenter.forget();
        failCopies(true);
        TestProperty property = make();
        property.setDefaults();
        property.set(QStringLiteral("Width"), 1);
        EXPECT_FALSE(property.saveProperty());
        failCopies(false);
        // The save stops at the failed copy, before it writes, so the old content is not lost
        // without a backup.
        EXPECT_EQ(readBytes(file()), kMainWindow);
        // The cause is reported first and the failed save second.
        EXPECT_EQ(i_oPresenter.messages(),
                  (QStringList{copyFailed.arg(file(), bak()), text("Cannot save %1.", file())}));
    }
    {
        SCOPED_TRACE("RestoreFromBackupFails");
        writeBytes(file(), "Width=\\uZZZZ\r\n");
        writeBytes(bak(), "Width=640\r\n_VERSION=1.01\r\n");
        i_oPresenter.forget();
        failCopies(true);
        // Only the restore fails: the unreadable file must still not replace the good backup.
        i_oPresenter.onMessage([this](const QString &) { failCopies(false); });
        TestProperty property = make();
        EXPECT_TRUE(property.loadProperty());
        // Left in place, the handler would switch copying back on at the first message of the next
        // block, which needs it to fail.
        i_oPresenter.onMessage({});
        failCopies(false);
        // The default 800, not the backup's 640: after a failed restore the backup's values are
        // not used.
        EXPECT_EQ(property.getInteger(QStringLiteral("Width")), 800);
        EXPECT_EQ(readBytes(bak()), QByteArray("Width=640\r\n_VERSION=1.01\r\n"));
        const QStringList shown = i_oPresenter.messages();
        EXPECT_TRUE(shown.contains(copyFailed.arg(bak(), file())));
        EXPECT_TRUE(shown.contains(text("Initialised %1.", file())));
        EXPECT_FALSE(shown.contains(text("Restored %1.", file())));
    }
    {
        SCOPED_TRACE("ExplicitBackupFails");
        writeBytes(file(), kMainWindow);
        QFile::remove(bak());
        failCopies(true);
        TestProperty property = make();
        // Here the file is good and the copy really was due, so its failure is returned as false.
        EXPECT_FALSE(property.backupProperty());
        failCopies(false);
        EXPECT_FALSE(QFileInfo::exists(bak()));
    }
}

TEST_F(AbTextPropertyTest, WriteRetryQuestionRepeatsUntilNo)
{
    struct Case {
        const char *name;
        std::vector<int> answers;
        bool repaired;
        bool expected;
        QStringList expectedMessages;
    };
    const QString save = text("Cannot save %1.", file());
    const QString question = save + QStringLiteral("\nRetry?");
    // The warning follows just the answer no. Closing the question writes again, and since the
    // folder is gone by then, that run ends without a message.
    const std::vector<Case> cases = {
        {"NoGivesUpWithAWarning", {MsgIssue::NO_OPTION}, false, false, {save}},
        {"ClosedWritesAgain", {MsgIssue::CLOSED_OPTION}, true, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        textproptest::ScriptedPresenter presenter;
        presenter.answerWith(c.answers);
        // A folder where the file belongs makes every write fail until it is gone.
        QFile::remove(file());
        QFile::remove(bak());
        ASSERT_TRUE(QDir().mkpath(file()));
        presenter.onQuestion([&](int) {
            if (c.repaired)
                QDir(file()).removeRecursively();
        });
        TestProperty property = make();
        property.setDefaults();
        EXPECT_EQ(property.saveProperty(), c.expected);
        EXPECT_EQ(presenter.questions(), QStringList{question});
        EXPECT_EQ(presenter.messages(), c.expectedMessages);
        if (c.expected) {
            EXPECT_EQ(readBytes(file()), kMainWindow);
        }
        // Without this the folder of the first case would stay, as QFile::remove() at the start of
        // the next one cannot delete it.
        QDir(file()).removeRecursively();
    }
}

TEST_F(AbTextPropertyTest, RemoveBackupDeletesOnlyTheBackup)
{
    TestProperty property = make();
    // There is no backup yet, and having nothing to delete counts as success.
    EXPECT_TRUE(property.removeBackup());
    property.setDefaults();
    ASSERT_TRUE(property.saveProperty());
    ASSERT_TRUE(QFileInfo::exists(bak()));
    EXPECT_TRUE(property.removeBackup());
    EXPECT_FALSE(QFileInfo::exists(bak()));
    EXPECT_TRUE(QFileInfo::exists(file()));
}

TEST_F(AbTextPropertyTest, TypedGettersParseOnEveryCall)
{
    TestProperty property = make();
    // The values are stored as texts so that the getters have to parse them, including texts no
    // typed setter would write.
    property.set(QStringLiteral("Int"), QStringLiteral("12"));
    property.set(QStringLiteral("Neg"), QStringLiteral("-7"));
    property.set(QStringLiteral("Text"), QStringLiteral("twelve"));
    property.set(QStringLiteral("Big"), QStringLiteral("4294967296"));
    property.set(QStringLiteral("Blank"), QStringLiteral(" 5"));
    property.set(QStringLiteral("Real"), QStringLiteral("2.5E3"));
    property.set(QStringLiteral("Upper"), QStringLiteral("TrUe"));
    property.set(QStringLiteral("Yes"), QStringLiteral("yes"));
    struct Case {
        const char *key;
        int integer;
        qint64 longValue;
        double doubleValue;
        bool boolean;
    };
    // A text that does not parse gives 0 and not an error. "4294967296" is one more than 32 bits
    // can hold, so the int getter returns 0 while the long getter returns the number. "2.5E3" is a
    // number just for the floating-point getters, and the boolean getter takes "true" in any
    // letter case but not "yes".
    const std::vector<Case> cases = {
        {"Int", 12, 12, 12.0, false},
        {"Neg", -7, -7, -7.0, false},
        {"Text", 0, 0, 0.0, false},
        {"Big", 0, 4294967296LL, 4294967296.0, false},
        {"Blank", 0, 0, 5.0, false},  // Double.parseDouble trims, Integer.parseInt does not
        {"Real", 0, 0, 2500.0, false},
        {"Upper", 0, 0, 0.0, true},
        {"Yes", 0, 0, 0.0, false},
        {"Missing", 0, 0, 0.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(property.getInteger(key), c.integer);
        EXPECT_EQ(property.getLong(key), c.longValue);
        EXPECT_EQ(property.getDouble(key), c.doubleValue);
        EXPECT_EQ(property.getFloat(key), float(c.doubleValue));
        EXPECT_EQ(property.getBoolean(key), c.boolean);
    }
    // A missing text is null, which lets a caller tell it from a stored empty one. The numeric
    // getters cannot make that difference, as both give 0.
    EXPECT_TRUE(property.getString(QStringLiteral("Missing")).isNull());
    EXPECT_FALSE(property.getDate(QStringLiteral("Text")).isValid());
    EXPECT_FALSE(property.getDate(QStringLiteral("Missing")).isValid());
}

TEST_F(AbTextPropertyTest, TypedSettersStoreJavaTexts)
{
    TestProperty property = make();
    struct Case {
        const char *name;
        std::function<void(const QString &key)> store;
        QString expected;
    };
    // Doubles follow Java's rule: plain digits from 0.001 up to but not including 10 million,
    // otherwise an exponent, so 0.0001 becomes "1.0E-4" and 1.5e7 becomes "1.5E7". A whole number
    // keeps ".0". The float 0.1 has to be formatted as a float, because widened to double it would
    // show its rounding error.
    const std::vector<Case> cases = {
        {"True", [&](const QString &k) { property.set(k, true); }, "true"},
        {"False", [&](const QString &k) { property.set(k, false); }, "false"},
        {"Int", [&](const QString &k) { property.set(k, -42); }, "-42"},
        {"Long", [&](const QString &k) { property.set(k, qint64(1) << 40); }, "1099511627776"},
        {"DoubleTenth", [&](const QString &k) { property.set(k, 0.1); }, "0.1"},
        {"DoubleSmall", [&](const QString &k) { property.set(k, 0.0001); }, "1.0E-4"},
        {"DoubleWhole", [&](const QString &k) { property.set(k, 1.0); }, "1.0"},
        {"DoubleLarge", [&](const QString &k) { property.set(k, 1.5e7); }, "1.5E7"},
        {"FloatQuarter", [&](const QString &k) { property.set(k, 0.25f); }, "0.25"},
        {"FloatTenth", [&](const QString &k) { property.set(k, 0.1f); }, "0.1"},
        {"DoubleNaN", [&](const QString &k) { property.set(k, std::nan("")); }, "NaN"},
        {"Text", [&](const QString &k) { property.set(k, "a b"); }, "a b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString key = QString::fromLatin1(c.name);
        c.store(key);
        EXPECT_EQ(property.getString(key), c.expected);
    }
    EXPECT_TRUE(std::isnan(property.getDouble(QStringLiteral("DoubleNaN"))));
    // The short text "0.1" reads back as exactly the same float, so nothing is lost by storing so
    // few digits.
    EXPECT_EQ(property.getFloat(QStringLiteral("FloatTenth")), 0.1f);

    const QDateTime when(QDate(2026, 12, 14), QTime(6, 54, 21));
    property.set(QStringLiteral("When"), when);
    // Compares the date that was read with the one that was set, so the stored text can be in any
    // form that keeps whole seconds.
    EXPECT_EQ(property.getDate(QStringLiteral("When")), when);
}

// countingSync() is a plain function and cannot capture anything, so its count lives in static
// storage and has to be set to 0 before use.
int &syncCount()
{
    static int c_nSyncs = 0;
    return c_nSyncs;
}

// Returns 0, the success value of fsync(), without syncing, so the save carries on as if the data
// had reached the disk.
int countingSync(int)
{
    ++syncCount();
    return 0;
}

// A save that replaces the file gives it a new inode, so a write shows even where the bytes come
// out the same. A file that cannot be examined gives 0.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A save of the table the file and its backup already hold writes nothing and waits for no
// disk; any difference, in memory or on the disk, is written as ever.
TEST_F(AbTextPropertyTest, SavingWhatIsStoredWritesNothingAndAnyChangeIsWritten)
{
    struct Case {
        const char *name;
        // Run between the first save and the second; the property is the one saved.
        std::function<void(TestProperty &, const QString &file, const QString &bak)> between;
        bool written;
    };
    // A change is judged by the table at the time of the save, so Width set to 1024 and back to
    // 800 writes nothing. In "file cut short" both copies lose their last three bytes and end in
    // "_VERSION=1.0". They still match each other, so comparing the two files alone would miss the
    // damage.
    const Case cases[] = {
        {"unchanged", [](TestProperty &, const QString &, const QString &) {}, false},
        {"loaded again as stored",
         [](TestProperty &property, const QString &, const QString &) {
             ASSERT_TRUE(property.loadProperty());
         },
         false},
        {"value changed",
         [](TestProperty &property, const QString &, const QString &) {
             property.set(QStringLiteral("Width"), 1024);
         },
         true},
        {"value set and set back",
         [](TestProperty &property, const QString &, const QString &) {
             property.set(QStringLiteral("Width"), 1024);
             property.set(QStringLiteral("Width"), 800);
         },
         false},
        {"file changed by another writer",
         [](TestProperty &, const QString &file, const QString &) {
             writeBytes(file, "#Main window setting\r\nWidth=640\r\n_VERSION=1.01\r\n");
         },
         true},
        {"backup gone",
         [](TestProperty &, const QString &, const QString &bak) { QFile::remove(bak); }, true},
        {"file cut short",
         [](TestProperty &, const QString &file, const QString &bak) {
             writeBytes(file, kMainWindow.left(kMainWindow.size() - 3));
             writeBytes(bak, kMainWindow.left(kMainWindow.size() - 3));
         },
         true},
        {"saved first inside a batch that is still open", nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file());
        QFile::remove(bak());
        TestProperty property = make();
        property.setDefaults();
        property.set(QStringLiteral("Width"), 800);
        {
            std::optional<foundation::DurableFile::SyncBatch> batch;
            // An empty function marks the case in which the first save happens inside a batch. The
            // optional creates the batch for that case alone, and the inner block ends it before
            // the second save.
            if (!c.between)
                batch.emplace();
            ASSERT_TRUE(property.saveProperty());
            if (c.between)
                c.between(property, file(), bak());
            // Committed after the first save, yet the second save is still expected to write: what
            // was saved while the batch was open does not count as stored.
            if (batch) {
                ASSERT_TRUE(batch->commit());
            }
        }
        // Taken after the change between the two saves, so a file rewritten by that step is not
        // mistaken for a write by the save.
        const ino_t before = inodeOf(file());
        syncCount() = 0;
        const auto previous = foundation::DurableFile::setSyncForTest(&countingSync);
        // The result is kept and checked later, so the real sync function is back in place before
        // a check can end the test.
        const bool saved = property.saveProperty();
        foundation::DurableFile::setSyncForTest(previous);
        EXPECT_TRUE(saved);
        // Two independent signs have to agree: the file was replaced, and a sync was asked for.
        EXPECT_EQ(inodeOf(file()) != before, c.written);
        EXPECT_EQ(syncCount() > 0, c.written);
        EXPECT_EQ(readBytes(file()), readBytes(bak()));
        TestProperty reread = make();
        ASSERT_TRUE(reread.loadProperty());
        // Whether or not the second save wrote, the file must now give the same table as the one
        // in memory.
        EXPECT_TRUE(reread.equals(&property));
    }
}

TEST_F(AbTextPropertyTest, CopiesClonesAndComparison)
{
    TestProperty source = make();
    source.setDefaults();
    // Path and version differ from those of the source, so the checks after copy() can show that
    // they were taken over.
    TestProperty target(path(QStringLiteral("Other.properties")), QStringLiteral("9.99"), "x");

    EXPECT_THROW(
        {
            try {
                source.copy(nullptr);
            } catch (const std::logic_error &error) {
                EXPECT_STREQ(error.what(), "BUG(Null copy)");
                // Thrown on so that EXPECT_THROW sees the exception after its text has been
                // checked.
                throw;
            }
        },
        std::logic_error);
    // It has the same path as the source but another class, and the class is what copy() objects
    // to.
    textproptest::TestAutoSaveProperty other(file());
    EXPECT_THROW(
        {
            try {
                source.copy(&other);
            } catch (const std::logic_error &error) {
                EXPECT_STREQ(error.what(), "BUG(Different copy)");
                throw;
            }
        },
        std::logic_error);

    // The copy runs from the object it is called on into its argument: target takes on the path of
    // source.
    source.copy(&target);
    EXPECT_EQ(target.getPath(), file());
    EXPECT_TRUE(target.equals(&source));
    source.set(QStringLiteral("Shared"), 1);
    EXPECT_TRUE(target.containsKey(QStringLiteral("Shared")));  // one table from now on

    // Unlike copy(), clone() gives the new object a table of its own, so the key Own set below
    // does not appear in the source.
    const std::unique_ptr<AbTextProperty> copy = source.clone();
    EXPECT_TRUE(copy->equals(&source));
    copy->set(QStringLiteral("Own"), 2);
    EXPECT_FALSE(source.containsKey(QStringLiteral("Own")));
    EXPECT_FALSE(copy->equals(&source));
    // Comparing with null is allowed and gives false, whereas copying to null throws.
    EXPECT_FALSE(source.equals(nullptr));
    EXPECT_FALSE(source.equals(&other));
}

} // namespace
} // namespace kelp::settings
