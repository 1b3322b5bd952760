// Loading of bean-XML documents: decode retries, restore from the backup, the retry question
// with the XML lock released, refused classes, upgrades, creation by name and the read-back check.
#include "XmlPropertyTestSupport.h"

#include "settings/XmlExceptionHandler.h"

#include "foundation/values/BOOLEAN.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace kelp::settings::xmlproptest {
namespace {

using foundation::MsgIssue;
using textproptest::readBytes;
using textproptest::writeBytes;

// Puts hand-made files and backups on disk, loads them through AccessXml and checks the decoded
// document together with what the load left behind: retry lines, questions, messages and the bytes
// of both files. Taken together, the cases fix the order of a load: a series of decode attempts on
// the file, then the backup if there is one, otherwise a question to the operator, and null with
// the read warning when nothing helps. A load can also write, since upgrades, conversions and a
// refreshed backup reach the disk. The lock tests depend on getXmlLock giving the same lock for
// the same path and on that lock belonging to one thread at a time.
class AccessXmlTest : public XmlFixture {
protected:
    // Collects the retry lines of all files loaded so far, not of one load; a test with several
    // files has to filter them.
    QStringList loadRetries() const
    {
        return i_pLog->linesStartingWith(QStringLiteral("XML load retry"));
    }
    // Describes one series, counted from 1. A load that goes through several series is expected as
    // several of these lists joined together.
    static QStringList expectedRetries(int count, const QString &path)
    {
        QStringList lines;
        for (int n = 1; n <= count; ++n)
            lines.append(QStringLiteral("XML load retry (%1) [%2].").arg(n).arg(path));
        return lines;
    }
};

// A file the decoder cannot use, with a good backup beside it, is replaced by the backup after
// ten logged attempts, without a question.
TEST_F(AccessXmlTest, UndecodableFileWithBackupIsRestoredWithoutAsking)
{
    const QByteArray good = documentXml(QStringLiteral("1.03"), QStringLiteral("kept"));
    // Each content fails for a different reason: the XML breaks off, the class name is unknown,
    // the class is known but is no document, or there is nothing to parse.
    const struct {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"unregistered class", documentXml(QStringLiteral("1.03"), QStringLiteral("x"),
                                           QStringLiteral("rip.properties.Missing"))},
        {"registered class that is no document",
         documentXml(QString(), QString(), QStringLiteral("rip.properties.Plain"))},
        {"empty file", QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("Probe_%1.xml").arg(&c - cases));
        writeBytes(file, c.content);
        writeBytes(AbXmlProperty::bakPathOf(file), good);
        i_oPresenter.forget();

        std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(file);

        ASSERT_NE(probe(document), nullptr);
        EXPECT_EQ(probe(document)->sName, QStringLiteral("kept"));
        // The broken file itself is replaced on disk, so the next load finds a good one.
        EXPECT_EQ(readBytes(file), good);
        EXPECT_TRUE(i_oPresenter.questions().isEmpty());
        EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Restored %1.").arg(file)});
        // The log still holds the lines of earlier rounds; filtering by the full path keeps those
        // of this file.
        EXPECT_EQ(i_pLog->linesStartingWith(QStringLiteral("XML load retry")).filter(file),
                  expectedRetries(AccessXml::MAX_LOAD_RETRY, file));
    }
}

TEST_F(AccessXmlTest, OnlyTheBackupIsCopiedBackAndLoaded)
{
    const QString file = path(QStringLiteral("Probe.xml"));
    const QByteArray good = documentXml(QStringLiteral("1.03"), QStringLiteral("saved"));
    writeBytes(AbXmlProperty::bakPathOf(file), good);

    std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(file);

    ASSERT_NE(probe(document), nullptr);
    EXPECT_EQ(probe(document)->sName, QStringLiteral("saved"));
    EXPECT_EQ(readBytes(file), good);
    // A missing file goes straight to the backup: there is nothing to decode, so no attempt is
    // counted.
    EXPECT_TRUE(loadRetries().isEmpty());
    EXPECT_TRUE(i_oPresenter.questions().isEmpty());
}

TEST_F(AccessXmlTest, NeitherFileNorBackupGivesNullAndTheReadWarning)
{
    const QString file = path(QStringLiteral("Absent.xml"));

    EXPECT_EQ(AccessXml::loadProperty(file), nullptr);

    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot read %1.").arg(file)});
    EXPECT_TRUE(i_oPresenter.questions().isEmpty());
    // The failed load must not leave an empty file behind that a later load would take for a
    // broken document.
    EXPECT_FALSE(QFile::exists(file));
}

// Without a backup the operator is asked; any answer but no runs ten more attempts, and the
// question is asked with the XML lock free for other threads.
TEST_F(AccessXmlTest, RetryQuestionRepeatsOnAnyAnswerButNoAndLeavesTheLockFree)
{
    const QString file = path(QStringLiteral("Broken.xml"));
    writeBytes(file, QByteArrayLiteral("<java><object class="));
    // The first three answers each start another series, and only the last one ends the load,
    // which makes four questions in all.
    i_oPresenter.answerWith({MsgIssue::YES_OPTION, MsgIssue::CLOSED_OPTION, MsgIssue::CANCEL_OPTION,
                             MsgIssue::NO_OPTION});
    std::vector<bool> lockFree;
    i_oPresenter.onQuestion([&](int) {
        bool free = false;
        // Tried from a second thread, since a recursive lock would admit the thread that holds it
        // and hide a lock that was kept.
        std::thread other([&] {
            auto &lock = XmlExceptionHandler::getInstance().getXmlLock(file);
            free = lock.try_lock();
            if (free)
                lock.unlock();
        });
        other.join();
        // Adds one entry per question, so the list compared below also shows how often the
        // callback ran.
        lockFree.push_back(free);
    });

    EXPECT_EQ(AccessXml::loadProperty(file), nullptr);

    const QString question =
        MsgIssue::concat(QStringLiteral("Cannot read %1.").arg(file), QStringLiteral("Retry?"));
    EXPECT_EQ(i_oPresenter.questions(), QStringList(4, question));
    EXPECT_EQ(lockFree, std::vector<bool>(4, true));
    // Four full series, each counted from 1 again, and not one series numbered through.
    EXPECT_EQ(loadRetries(), expectedRetries(AccessXml::MAX_LOAD_RETRY, file) +
                                 expectedRetries(AccessXml::MAX_LOAD_RETRY, file) +
                                 expectedRetries(AccessXml::MAX_LOAD_RETRY, file) +
                                 expectedRetries(AccessXml::MAX_LOAD_RETRY, file));
    // The plain warning comes once, after the final no; the repeated questions are recorded
    // separately.
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot read %1.").arg(file)});
}

// A caller that already holds the document's XML lock (one level or more) does not keep it over the
// question: every level is released for the other threads and taken back afterwards.
TEST_F(AccessXmlTest, QuestionFreesEveryLevelOfTheXmlLockTheCallerHolds)
{
    const QString file = path(QStringLiteral("Held.xml"));
    writeBytes(file, QByteArrayLiteral("<java><object class="));
    auto &lock = XmlExceptionHandler::getInstance().getXmlLock(file);
    // Tells whether a thread other than the caller could take the lock now, and gives it back at
    // once if it could. The join makes the result final before it is returned.
    auto freeForOthers = [&lock] {
        bool free = false;
        std::thread other([&] {
            free = lock.try_lock();
            if (free)
                lock.unlock();
        });
        other.join();
        return free;
    };
    // Two levels are the telling case: a load that unlocked only once would leave one level held,
    // and the other thread would still be kept out.
    for (const int levels : {1, 2}) {
        SCOPED_TRACE(levels);
        std::vector<bool> freeAtQuestion;
        // No answer is queued, and the single entry expected below shows that the load ends after
        // one question.
        i_oPresenter.onQuestion([&](int) { freeAtQuestion.push_back(freeForOthers()); });
        for (int i = 0; i < levels; ++i)
            lock.lock();
        EXPECT_EQ(AccessXml::loadProperty(file), nullptr);
        // The load must take back exactly as many levels as it released; otherwise the unlocks
        // below would not match the locks above.
        EXPECT_EQ(lock.heldLevels(), levels);
        EXPECT_FALSE(freeForOthers());
        // Brings the lock back to unheld, so the next round starts from zero levels.
        for (int i = 0; i < levels; ++i)
            lock.unlock();
        EXPECT_EQ(freeAtQuestion, std::vector<bool>{true});
    }
}

// The backup is undecodable as well: the load ends with the read warning, not in a loop.
TEST_F(AccessXmlTest, UndecodableBackupEndsTheLoad)
{
    const QString file = path(QStringLiteral("Both.xml"));
    writeBytes(file, QByteArrayLiteral("<java>"));
    writeBytes(AbXmlProperty::bakPathOf(file), QByteArrayLiteral("<java><object"));

    EXPECT_EQ(AccessXml::loadProperty(file), nullptr);

    // Having a backup rules out the question, even when that backup turns out to be useless.
    EXPECT_TRUE(i_oPresenter.questions().isEmpty());
    EXPECT_EQ(i_oPresenter.messages(), QStringList{QStringLiteral("Cannot read %1.").arg(file)});
    // One series for the file and one more after the backup was copied over it.
    EXPECT_EQ(loadRetries().size(), 2 * AccessXml::MAX_LOAD_RETRY);
}

// A backup that cannot be copied back is reported and never treated as restored.
TEST_F(AccessXmlTest, FailedRestoreCopyIsReportedAndNotCountedAsSuccess)
{
    const QString file = path(QStringLiteral("NoCopy.xml"));
    writeBytes(file, QByteArrayLiteral("<java>"));
    // The backup itself is good, so the copy is the only thing that can fail.
    writeBytes(AbXmlProperty::bakPathOf(file), documentXml(QStringLiteral("1.03"), "b"));
    failCopies(true);

    EXPECT_EQ(AccessXml::loadProperty(file), nullptr);

    // Reset before the checks, as a failing ASSERT would leave the test with copies still switched
    // off.
    failCopies(false);
    const QStringList messages = i_oPresenter.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Cannot copy ")));
    EXPECT_EQ(messages[1], QStringLiteral("Cannot read %1.").arg(file));
    // The failed copy leaves the file's own bytes alone, broken as they are.
    EXPECT_EQ(readBytes(file), QByteArrayLiteral("<java>"));
}

TEST_F(AccessXmlTest, UnknownPropertyLoadsWithoutRetry)
{
    const QString file = path(QStringLiteral("Extra.xml"));
    QByteArray xml = documentXml(QStringLiteral("1.03"), QStringLiteral("n"));
    // Adds a property that ProbeDocument does not have, just before the object is closed. The
    // match needs a space in front of the closing tag, so it depends on the layout documentXml
    // writes.
    xml.replace(" </object>", "  <void property=\"gone\">\n   <int>3</int>\n  </void>\n </object>");
    writeBytes(file, xml);

    std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(file);

    ASSERT_NE(probe(document), nullptr);
    EXPECT_EQ(probe(document)->sName, QStringLiteral("n"));
    // An unknown property is skipped and not counted as a decode error, so the first attempt
    // succeeds.
    EXPECT_TRUE(loadRetries().isEmpty());
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

// Older documents run their due steps and are written back with the class version; a failing
// step keeps the stored version; a current document is not rewritten, only backed up.
TEST_F(AccessXmlTest, UpgradeStepsAndWriteBack)
{
    // From 1.01 both steps are due, from 1.02 only the last. 1.20 lies above the class version: no
    // step runs, yet the document is set to 1.03 and written. With failing steps both are still
    // tried and the file is written, but it keeps 1.01.
    const struct {
        const char *stored;
        bool stepFails;
        QStringList steps;
        const char *version;
        bool rewritten;
    } cases[] = {
        {"1.01", false, {"1.02", "1.03"}, "1.03", true},
        {"1.02", false, {"1.03"}, "1.03", true},
        {"1.20", false, {}, "1.03", true},
        {"1.01", true, {"1.02", "1.03"}, "1.01", true},
        {"1.03", false, {}, "1.03", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.stepFails ? " failing" : ""));
        // Fresh switches also empty the list of recorded steps, which would otherwise carry over
        // from the previous round.
        switches() = ProbeSwitches();
        switches().bStepFails = c.stepFails;
        const QString file = path(QStringLiteral("Up_%1.xml").arg(&c - cases));
        const QByteArray stored = documentXml(QString::fromLatin1(c.stored), QString());
        writeBytes(file, stored);

        std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(file);

        ASSERT_NE(probe(document), nullptr);
        EXPECT_EQ(switches().sStep_l, c.steps);
        EXPECT_EQ(document->get_VERSION(), QString::fromLatin1(c.version));
        EXPECT_EQ(readBytes(file) != stored, c.rewritten);
        // No backup was put there beforehand, so it comes from the load itself, even in the last
        // case, where the file is not rewritten.
        EXPECT_EQ(readBytes(AbXmlProperty::bakPathOf(file)), readBytes(file));
        // After a successful upgrade the version found in the file is kept as the previous one,
        // for example 1.01 beside the new 1.03.
        if (c.rewritten && !c.stepFails) {
            EXPECT_EQ(document->getPreVersion(), QString::fromLatin1(c.stored));
        }
    }
}

TEST_F(AccessXmlTest, ProfileCodeConversionWritesTheDocumentBack)
{
    switches().bConvert = true;
    const QString file = path(QStringLiteral("Codes.xml"));
    // The stored version is already the current one, so only the conversion can be the reason for
    // writing.
    writeBytes(file, documentXml(QStringLiteral("1.03"), QStringLiteral("c")));

    std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(file);

    ASSERT_NE(probe(document), nullptr);
    // The file held "c" before the load, so this value must come from the conversion and must have
    // reached the disk.
    EXPECT_TRUE(readBytes(file).contains("<string>new</string>"));
}

TEST_F(AccessXmlTest, NewPropertyByNameGetsDefaultsOrIsRefused)
{
    std::unique_ptr<AbXmlProperty> document = AccessXml::newProperty(QStringLiteral("XmlProbe"));
    ASSERT_NE(probe(document), nullptr);
    EXPECT_EQ(probe(document)->sName, QStringLiteral("plain"));
    EXPECT_EQ(document->get_VERSION(), QStringLiteral("1.03"));

    // Refused are an unknown name, a registered class that is no document, an empty name and a
    // name that already carries its package, since only the short class name is accepted.
    for (const char *name : {"Missing", "Plain", "", "rip.properties.XmlProbe"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AccessXml::newProperty(QString::fromLatin1(name)), nullptr);
    }
}

TEST_F(AccessXmlTest, EqualsPropertyComparesTheDecodedFile)
{
    const QString file = path(QStringLiteral("Cmp.xml"));
    writeBytes(file, documentXml(QStringLiteral("1.03"), QStringLiteral("same")));
    ProbeDocument document;
    // Version and name are matched to the file, so the name changed further down is the only
    // difference.
    document.set_VERSION(QStringLiteral("1.03"));
    document.sName = QStringLiteral("same");
    EXPECT_TRUE(AccessXml::equalsProperty(file, document));

    document.sName = QStringLiteral("other");
    EXPECT_FALSE(AccessXml::equalsProperty(file, document));

    writeBytes(file, QByteArrayLiteral("<java"));
    // The matching name is put back first, so the false result can only come from the undecodable
    // file.
    document.sName = QStringLiteral("same");
    EXPECT_FALSE(AccessXml::equalsProperty(file, document));
}

TEST_F(AccessXmlTest, HandlerIgnoresMissingPropertiesAndKeepsOtherReports)
{
    XmlExceptionHandler &handler = XmlExceptionHandler::getInstance();
    // The handler is shared by the whole process, so a report this thread left earlier would spoil
    // the first check.
    handler.clearException();
    handler.exceptionThrown(
        std::make_exception_ptr(XmlExceptionHandler::MethodNotFound("setGone")));
    EXPECT_FALSE(handler.getException());

    handler.exceptionThrown(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_TRUE(handler.getException());
    // A report belongs to the thread that met it: another thread neither sees nor clears it.
    bool seenElsewhere = true;
    // The flag starts as true, so the thread must really have run and found nothing. It is joined
    // at once, before the flag is read.
    std::thread([&] {
        seenElsewhere = bool(handler.getException());
        handler.clearException();
    }).join();
    EXPECT_FALSE(seenElsewhere);
    EXPECT_TRUE(handler.getException());
    handler.clearException();
    EXPECT_FALSE(handler.getException());
}

// One document's XML lock holds back the loads of that document only: another document loads
// meanwhile, and the held one loads once the lock is let go.
TEST_F(AccessXmlTest, DocumentLockHoldsBackOnlyThatDocument)
{
    XmlExceptionHandler &handler = XmlExceptionHandler::getInstance();
    const QString held = path(QStringLiteral("Held.xml"));
    QString other;
    // Two paths may share one lock object, so names are tried until one has a different lock from
    // the held document. The empty name at the start forces at least one pass.
    for (int n = 0; other.isEmpty() || &handler.getXmlLock(other) == &handler.getXmlLock(held); ++n)
        other = path(QStringLiteral("Other_%1.xml").arg(n));
    writeBytes(held, documentXml(QStringLiteral("1.03"), QStringLiteral("held")));
    writeBytes(other, documentXml(QStringLiteral("1.03"), QStringLiteral("other")));
    auto nameOf = [](const QString &file) {
        // Forced onto a thread of its own, because the recursive lock would let the holding thread
        // straight through. The path is captured by value, as the task may outlive the reference
        // passed in.
        return std::async(std::launch::async, [file] {
            std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(file);
            return probe(document) ? probe(document)->sName : QString();
        });
    };

    std::unique_lock<foundation::RecursiveLock> lock(handler.getXmlLock(held));
    std::future<QString> heldName = nameOf(held);
    std::future<QString> otherName = nameOf(other);
    // Waits for readiness before calling get, which would block without limit if the other
    // document were held back too.
    ASSERT_TRUE(test::waitMoving([&](int ms) {
        return otherName.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    }));
    EXPECT_EQ(otherName.get(), QStringLiteral("other"));
    // A blocked load can only be shown by its absence: after 200 ms there is still no result.
    EXPECT_EQ(heldName.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Must come before get on the held load, which cannot finish while this thread keeps the lock.
    lock.unlock();
    EXPECT_EQ(heldName.get(), QStringLiteral("held"));
}

// Loads of good documents on several threads, while other threads keep failing to decode broken
// files: each load sees only its own errors, so none of the good ones retries.
TEST_F(AccessXmlTest, ConcurrentLoadsKeepTheirOwnErrors)
{
    constexpr int c_documents = 8;
    constexpr int c_rounds = 40;
    const QString broken = path(QStringLiteral("Broken.xml"));
    writeBytes(broken, QByteArrayLiteral("<java><object class="));
    QStringList files;
    for (int n = 0; n < c_documents; ++n) {
        files.append(path(QStringLiteral("Good_%1.xml").arg(n)));
        writeBytes(files.last(), documentXml(QStringLiteral("1.03"), QString::number(n)));
    }
    // Serves only as the other side of the comparison; the broken file can equal no document, so a
    // true result counts as an error.
    ProbeDocument reference;
    std::atomic<bool> loading{true};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < 2; ++n) {
        // These two threads produce decode errors for as long as the good loads run. They use
        // equalsProperty because it answers false without retry lines or messages, which would
        // upset the checks at the end.
        threads.emplace_back([&] {
            while (loading)
                if (AccessXml::equalsProperty(broken, reference))
                    ++wrong;
        });
    }
    std::vector<std::thread> loaders;
    for (int n = 0; n < c_documents; ++n) {
        // The index is captured by value, since the loop moves on while the thread runs; each
        // loader stays with its own file.
        loaders.emplace_back([&, n] {
            for (int round = 0; round < c_rounds; ++round) {
                // Reading through at does not detach the list, so the loaders can share it without
                // a lock.
                std::unique_ptr<AbXmlProperty> document = AccessXml::loadProperty(files.at(n));
                // The name equals the file's number, so a document mixed up with another thread's
                // is caught as well as a failed load.
                if (!probe(document) || probe(document)->sName != QString::number(n))
                    ++wrong;
            }
        });
    }
    // The loaders are joined first, so the failing decodes go on until the last good load is done;
    // only then is the flag cleared to end the other threads.
    for (std::thread &loader : loaders)
        loader.join();
    loading = false;
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(wrong, 0);
    // A single line here would mean that a good load had taken another thread's error for its own.
    EXPECT_TRUE(loadRetries().isEmpty());
    EXPECT_TRUE(i_oPresenter.messages().isEmpty());
}

} // namespace
} // namespace kelp::settings::xmlproptest
