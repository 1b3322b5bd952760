// The bean-XML document base: the save with its backup, retries and read-back check, the
// version bookkeeping, copy and comparison.
#include "XmlPropertyTestSupport.h"

#include "settings/DocumentBounds.h"
#include "settings/XmlExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace kelp::settings::xmlproptest {
namespace {

using foundation::MsgIssue;
using textproptest::readBytes;
using textproptest::writeBytes;

// Runs saves, copies and comparisons of ProbeDocument objects on real files and judges them from
// outside: by the bytes of the file and its backup, the messages and questions the presenter
// recorded, and the retry lines in the log. Failures are provoked from within the save, through a
// hook on the document, a counter of encode failures or a switch that makes file copies fail. What
// one save leaves in the presenter, the log and the switches stays there for the next, so tests
// with several saves forget messages, cut off older log lines or reset the switch at the right
// moment.
class AbXmlPropertyTest : public XmlFixture {
protected:
    static std::unique_ptr<ProbeDocument> document(const QString &name)
    {
        auto probe = std::make_unique<ProbeDocument>();
        // Defaults go in before the name, so that they cannot overwrite the name the caller asked
        // for. No path is set here: a test passes one to saveProperty or assigns i_sMyFullPath.
        probe->setDefaults();
        probe->sName = name;
        return probe;
    }
    // Returns the retry lines of the whole log so far; a looping test has to cut off those of
    // earlier rounds.
    QStringList saveRetries() const
    {
        return i_pLog->linesStartingWith(QStringLiteral("XML save retry"));
    }
    static QStringList expectedRetries(int count, const QString &path)
    {
        QStringList lines;
        // Numbering starts at 1, so a count of 2 gives lines (1) and (2), and a count of 0 gives
        // an empty list. The number is filled in before the path, so a percent sign in the path is
        // not taken for a place marker.
        for (int n = 1; n <= count; ++n)
            lines.append(QStringLiteral("XML save retry (%1) [%2].").arg(n).arg(path));
        return lines;
    }
};

TEST_F(AbXmlPropertyTest, SaveCreatesTheFolderWritesAndLeavesAnEqualBackup)
{
    // Nothing in the test creates Jobs or 0001, so the save has to make both levels.
    const QString file = i_oDir.path() + QStringLiteral("/Jobs/0001/Probe.xml");
    std::unique_ptr<ProbeDocument> first = document(QStringLiteral("one"));
    ASSERT_TRUE(first->saveProperty(file));
    EXPECT_EQ(readBytes(AbXmlProperty::bakPathOf(file)), readBytes(file));
    // Spells the name out, which ties bakPathOf to the .bak suffix; the comparison above would
    // hold with any other suffix.
    EXPECT_TRUE(QFile::exists(i_oDir.path() + QStringLiteral("/Jobs/0001/Probe.xml.bak")));

    std::unique_ptr<ProbeDocument> second = document(QStringLiteral("two"));
    ASSERT_TRUE(second->saveProperty(file));
    EXPECT_TRUE(readBytes(file).contains("<string>two</string>"));
    // The backup follows the newest successful save: after the second one it holds "two" as well,
    // not the "one" that was replaced.
    EXPECT_EQ(readBytes(AbXmlProperty::bakPathOf(file)), readBytes(file));

    std::unique_ptr<AbXmlProperty> loaded = AccessXml::loadProperty(file);
    ASSERT_NE(probe(loaded), nullptr);
    EXPECT_TRUE(loaded->equals(second.get()));
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// Another writer changes the file between the write and its read-back: with a backup the
// previous content comes back; without one a sound document the other writer left stays (it may
// be the only copy of that document) and only one that cannot be read is removed; either way the
// save fails.
TEST_F(AbXmlPropertyTest, ReadBackMismatchRestoresTheBackupOrRemovesOnlyAnUnreadableFile)
{
    // Decodes without trouble but carries another name than the saved document, so only a
    // comparison of content can notice it.
    const QByteArray sound = documentXml(QStringLiteral("1.03"), QStringLiteral("spoiled"));
    // Breaks off in the middle of an attribute, so no parser can finish it.
    const QByteArray unreadable = "<?xml version=\"1.0\"?><java><object class=";
    struct Case {
        const char *name;
        bool hadFile;
        QByteArray spoiled;
    };
    for (const Case &c : {Case{"over an existing file", true, sound},
                          Case{"new file, another writer's sound document", false, sound},
                          Case{"new file, an unreadable one", false, unreadable}}) {
        SCOPED_TRACE(c.name);
        const bool hadFile = c.hadFile;
        const QByteArray spoiled = c.spoiled;
        const auto spoil = [spoiled](const QString &written) { writeBytes(written, spoiled); };
        // Turns the case name into a file name of its own, for example
        // new_file_an_unreadable_one.xml, so no round meets a file or backup of another.
        const QString file =
            path(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'))
                     .remove(QLatin1Char(',')).remove(QLatin1Char('\'')) + QStringLiteral(".xml"));
        QByteArray previous;
        if (hadFile) {
            ASSERT_TRUE(document(QStringLiteral("before"))->saveProperty(file));
            previous = readBytes(file);
        }
        // Drops the messages of the preparing save and of earlier rounds, so the list checked
        // below belongs to the failing save alone.
        i_oPresenter.forget();
        std::unique_ptr<ProbeDocument> changed = document(QStringLiteral("after"));
        changed->fnAfterWrite = spoil;

        EXPECT_FALSE(changed->saveProperty(file));

        EXPECT_EQ(i_oPresenter.messages(),
                  QStringList{QStringLiteral("Cannot save %1.").arg(file)});
        if (hadFile) {
            EXPECT_EQ(readBytes(file), previous);
            // The backup must be untouched too: had it been refreshed before the read-back, it
            // would now hold the spoiled bytes.
            EXPECT_EQ(readBytes(AbXmlProperty::bakPathOf(file)), previous);
        } else if (spoiled == sound) {
            EXPECT_EQ(readBytes(file), sound);
        } else {
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

// A document larger than any sound one of its kind is not written: a first save leaves no file,
// a save over an earlier one leaves that file and its backup as they were, byte for byte, and
// the operator is told once, without a question (asking again cannot make it smaller).
TEST_F(AbXmlPropertyTest, AFailedSaveKeepsWhatWasThere)
{
    // The name alone has one character more than the limit has bytes, so the document is too large
    // whatever the tags add.
    const QString huge(int(DocumentBounds::MAX_DOCUMENT_BYTES) + 1, QLatin1Char('x'));
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier save" : "first save");
        const QString file = path(earlier ? QStringLiteral("Earlier.xml") : QStringLiteral("First.xml"));
        QByteArray before;
        if (earlier) {
            ASSERT_TRUE(document(QStringLiteral("small"))->saveProperty(file));
            before = readBytes(file);
        }
        i_oPresenter.forget();
        std::unique_ptr<ProbeDocument> large = document(huge);
        EXPECT_FALSE(large->saveProperty(file));
        EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot save %1.").arg(file)});
        // The pattern takes in each name that starts with the document's own, so a leftover beside
        // Earlier.xml or Earlier.xml.bak would show up as an extra entry.
        EXPECT_EQ(QDir(QFileInfo(file).absolutePath())
                      .entryList({QFileInfo(file).fileName() + QLatin1Char('*')}, QDir::Files),
                  earlier ? QStringList({QFileInfo(file).fileName(),
                                         QFileInfo(file).fileName() + QStringLiteral(".bak")})
                          : QStringList())
            << "no temporary is left either";
        if (earlier) {
            EXPECT_EQ(readBytes(file), before);
            EXPECT_EQ(readBytes(AbXmlProperty::bakPathOf(file)), before);
        }
        EXPECT_EQ(large->sName, huge) << "the document in memory is unchanged";
    }
}

// Ten failed encodes log ten numbered lines, then the operator is asked with the lock free;
// any answer but no starts a new series counted from 1.
TEST_F(AbXmlPropertyTest, EncodeRetriesAskAndRepeatUntilNo)
{
    // The failures are spent across the questions: 15 means ten, a yes, five more and then a
    // successful encode; 12 means ten, a closed dialog and two more. With 10 and a no, the save
    // stops before the encode that would have worked.
    const struct {
        const char *name;
        int failures;
        std::vector<int> answers;
        bool saved;
        int questions;
    } cases[] = {
        {"one failure", 1, {}, true, 0},
        {"yes then success", 15, {MsgIssue::YES_OPTION}, true, 1},
        {"closed then success", 12, {MsgIssue::CLOSED_OPTION}, true, 1},
        {"no", 10, {MsgIssue::NO_OPTION}, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("Retry_%1.xml").arg(&c - cases));
        std::unique_ptr<ProbeDocument> probeDoc = document(QStringLiteral("r"));
        switches().iEncodeFailures = c.failures;
        i_oPresenter.forget();
        i_oPresenter.answerWith(c.answers);
        bool lockFree = true;
        i_oPresenter.onQuestion([&](int) {
            // The lock is recursive and would let its own holder in again, so only a try from
            // another thread shows whether it is free.
            std::thread other([&] {
                auto &lock = XmlExceptionHandler::getInstance().getXmlLock(file);
                const bool free = lock.try_lock();
                if (free)
                    lock.unlock();
                lockFree = lockFree && free;
            });
            // Joining inside the callback settles lockFree before the question returns, so the two
            // threads do not touch it at the same time.
            other.join();
        });
        const int before = saveRetries().size();

        EXPECT_EQ(probeDoc->saveProperty(file), c.saved);

        switches().iEncodeFailures = 0;
        EXPECT_EQ(i_oPresenter.questions().size(), c.questions);
        // Stays at its initial true when no question comes up, as in the first case; the count of
        // questions above covers that.
        EXPECT_TRUE(lockFree);
        QStringList expected = expectedRetries(std::min(c.failures, 10), file);
        if (c.failures > 10)
            expected += expectedRetries(c.failures - 10, file);
        EXPECT_EQ(saveRetries().mid(before), expected);
        if (c.saved) {
            EXPECT_TRUE(i_oPresenter.messages().isEmpty());
            EXPECT_EQ(readBytes(AbXmlProperty::bakPathOf(file)), readBytes(file));
        } else {
            EXPECT_EQ(i_oPresenter.messages(),
                      QStringList{QStringLiteral("Cannot save %1.").arg(file)});
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

TEST_F(AbXmlPropertyTest, SaveWithoutPathFails)
{
    std::unique_ptr<ProbeDocument> probeDoc = document(QStringLiteral("p"));
    // Without an argument the document's own path is used. It is empty here, hence the message
    // with nothing between the space and the full stop.
    EXPECT_FALSE(probeDoc->saveProperty());
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot save .")});
}

// A backup that cannot be refreshed is reported and the save does not count as done.
TEST_F(AbXmlPropertyTest, FailedBackupCopyFailsTheSave)
{
    const QString file = path(QStringLiteral("Bak.xml"));
    ASSERT_TRUE(document(QStringLiteral("first"))->saveProperty(file));
    i_oPresenter.forget();
    // Switched on only after the first save, which needs a working copy for its own backup.
    failCopies(true);

    EXPECT_FALSE(document(QStringLiteral("second"))->saveProperty(file));

    // Reset before the checks, because a failing ASSERT leaves the test at once and would skip it.
    failCopies(false);
    const QStringList messages = i_oPresenter.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot copy %1").arg(file)));
    EXPECT_EQ(messages[1], QStringLiteral("Cannot save %1.").arg(file));
    // A save reported as failed must not leave the new content in the file.
    EXPECT_TRUE(readBytes(file).contains("<string>first</string>"));
}

TEST_F(AbXmlPropertyTest, CopyEqualsAndClone)
{
    std::unique_ptr<ProbeDocument> source = document(QStringLiteral("s"));
    // Gives the source a path, so the comparison of paths below is not one of two empty strings.
    source->i_sMyFullPath = path(QStringLiteral("S.xml"));
    ProbeDocument target;
    source->copy(&target);
    EXPECT_EQ(target.get_VERSION(), QStringLiteral("1.03"));
    EXPECT_EQ(target.getXmlPath(), source->getXmlPath());
    // Copying a document onto itself has to leave its content intact.
    source->copy(source.get());
    EXPECT_EQ(source->sName, QStringLiteral("s"));

    const struct {
        const char *name;
        std::function<void()> call;
        const char *what;
    } bugs[] = {
        {"null", [&] { source->copy(nullptr); }, "BUG(Null copy)"},
        {"other class",
         [&] {
             // Adds nothing to ProbeDocument and converts to it freely, so the refusal shows that
             // copy wants the same class and not merely a compatible one.
             struct Other : ProbeDocument {
             } other;
             source->copy(&other);
         },
         "BUG(Different copy)"},
    };
    for (const auto &c : bugs) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Without this line a call that throws nothing would pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const std::logic_error &e) {
            EXPECT_STREQ(e.what(), c.what);
        }
    }

    EXPECT_TRUE(ProbeDocument().equals(std::make_unique<ProbeDocument>().get()));
    EXPECT_FALSE(ProbeDocument().equals(nullptr));
    std::unique_ptr<AbXmlProperty> clone = source->clone();
    EXPECT_TRUE(clone->equals(source.get()));
    EXPECT_EQ(clone->getXmlPath(), source->getXmlPath());
}

TEST_F(AbXmlPropertyTest, RemoveBackupWithoutBackupSucceeds)
{
    std::unique_ptr<ProbeDocument> probeDoc = document(QStringLiteral("b"));
    probeDoc->i_sMyFullPath = path(QStringLiteral("NoBak.xml"));
    // No backup exists yet: having nothing to remove counts as success.
    EXPECT_TRUE(probeDoc->removeBackup());

    // Uses the path assigned above, the counterpart of the save without a path.
    ASSERT_TRUE(probeDoc->saveProperty());
    ASSERT_TRUE(QFile::exists(probeDoc->getBakPath()));
    EXPECT_TRUE(probeDoc->removeBackup());
    EXPECT_FALSE(QFile::exists(probeDoc->getBakPath()));
    EXPECT_TRUE(QFile::exists(probeDoc->getXmlPath()));
}

} // namespace
} // namespace kelp::settings::xmlproptest
