// What a save leaves on disk for text settings files and bean-XML documents alike: a failed sync
// fails the save and keeps the previous file, saves inside a batch are synced at its commit, and
// temporary files a killed process left beside a file are removed at its next save or load.
#include "TestSupport.h"
#include "XmlPropertyTestSupport.h"

#include "settings/AccessXml.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/files/DurableFile.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace kelp::settings {
namespace {

using textproptest::readBytes;
using textproptest::TestProperty;
using textproptest::writeBytes;
using xmlproptest::ProbeDocument;

// The two kinds of settings files, driven through the calls the program makes.
struct Kind {
    const char *name;
    const char *file;
    // Saves the value into the file; true when the save reported success.
    std::function<bool(const QString &path, const QString &value)> save;
    // Loads the file; the value read, or a null text.
    std::function<QString(const QString &path)> load;
};

const Kind kKinds[] = {
    {"TextFile", "Main.properties",
     [](const QString &path, const QString &value) {
         TestProperty property(path, QStringLiteral("1.01"));
         property.setDefaults();
         property.set(QStringLiteral("Name"), value);
         return property.saveProperty();
     },
     [](const QString &path) {
         TestProperty property(path, QStringLiteral("1.01"));
         return property.loadProperty() ? property.getString(QStringLiteral("Name")) : QString();
     }},
    {"XmlDocument", "AppEnv.xml",
     [](const QString &path, const QString &value) {
         ProbeDocument document;
         document.setDefaults();
         document.sName = value;
         return document.saveProperty(path);
     },
     [](const QString &path) {
         const std::unique_ptr<ProbeDocument> document =
             AccessXml::loadPropertyAs<ProbeDocument>(path);
         return document ? document->getName() : QString();
     }},
};

class DurableSaveTest : public xmlproptest::XmlFixture {
protected:
    QStringList envFiles() const
    {
        QStringList names = QDir(path(QString())).entryList(QDir::Files);
        names.sort();
        return names;
    }
};

int failingSync(int)
{
    return EIO;
}

TEST_F(DurableSaveTest, FailedSyncFailsTheSaveAndKeepsThePreviousFile)
{
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString file = path(QString::fromLatin1(kind.file));
        ASSERT_TRUE(kind.save(file, QStringLiteral("first")));
        const QByteArray before = readBytes(file);
        i_oPresenter.forget();

        const auto previous = foundation::DurableFile::setSyncForTest(&failingSync);
        const bool saved = kind.save(file, QStringLiteral("second"));
        foundation::DurableFile::setSyncForTest(previous);

        EXPECT_FALSE(saved);
        EXPECT_EQ(i_oPresenter.messages(),
                  QStringList{QStringLiteral("Cannot save %1.").arg(file)});
        EXPECT_EQ(readBytes(file), before);
        EXPECT_EQ(kind.load(file), QStringLiteral("first"));
        EXPECT_EQ(envFiles(), (QStringList{QString::fromLatin1(kind.file),
                                           QString::fromLatin1(kind.file) + QStringLiteral(".bak")}));
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".bak"));
    }
}

// The files each data sync was asked for, by the path its descriptor names.
QStringList &syncedPaths()
{
    static QStringList c_sPath_l;
    return c_sPath_l;
}

int recordingSync(int fd)
{
    syncedPaths().append(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    return 0;
}

TEST_F(DurableSaveTest, SavesInABatchAreSyncedAtItsCommit)
{
    for (const bool failing : {false, true}) {
        for (const Kind &kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + (failing ? " failing sync" : ""));
            const QString file = path(QString::fromLatin1(kind.file));
            syncedPaths().clear();
            const auto previous = foundation::DurableFile::setSyncForTest(&recordingSync);
            std::optional<foundation::DurableFile::SyncBatch> batch(std::in_place);
            // The file and its backup copy are in place and read back before the commit, and
            // nothing has waited for the disk yet.
            ASSERT_TRUE(kind.save(file, QStringLiteral("batched")));
            EXPECT_EQ(kind.load(file), QStringLiteral("batched"));
            EXPECT_EQ(syncedPaths(), QStringList());
            if (failing)
                foundation::DurableFile::setSyncForTest(&failingSync);
            QString error;
            const bool committed = batch->commit(&error);
            foundation::DurableFile::setSyncForTest(previous);
            batch.reset();

            const QString bak = file + QStringLiteral(".bak");
            if (failing) {
                EXPECT_FALSE(committed) << "a sync that failed fails the commit";
                EXPECT_TRUE(error.contains(file)) << test::str(error);
            } else {
                EXPECT_TRUE(committed) << test::str(error);
                QStringList synced = syncedPaths();
                synced.sort();
                EXPECT_EQ(synced, (QStringList{QFileInfo(file).canonicalFilePath(),
                                               QFileInfo(bak).canonicalFilePath()}));
                EXPECT_EQ(readBytes(bak), readBytes(file));
            }
            EXPECT_EQ(envFiles(), (QStringList{QString::fromLatin1(kind.file),
                                               QString::fromLatin1(kind.file) + QStringLiteral(".bak")}));
            QFile::remove(file);
            QFile::remove(bak);
        }
    }
    // Outside a batch a save syncs at once again.
    syncedPaths().clear();
    const auto previous = foundation::DurableFile::setSyncForTest(&recordingSync);
    ASSERT_TRUE(kKinds[0].save(path(QString::fromLatin1(kKinds[0].file)), QStringLiteral("x")));
    foundation::DurableFile::setSyncForTest(previous);
    EXPECT_FALSE(syncedPaths().isEmpty());
}

// A sync that waits until every sync of its round is waiting beside it (or ten seconds have
// passed), keeping the most it saw at once; files named "bad*" fail.
struct SideBySide {
    std::atomic<int> nInside{0};
    std::atomic<int> nMost{0};
    std::atomic<int> nDone{0};
    int nRound = 0;
};

SideBySide &sideBySide()
{
    static SideBySide c_oSide;
    return c_oSide;
}

int sideBySideSync(int fd)
{
    SideBySide &side = sideBySide();
    const int inside = ++side.nInside;
    int most = side.nMost.load();
    while (inside > most && !side.nMost.compare_exchange_weak(most, inside)) {
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (side.nMost.load() < side.nRound && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    const QString name =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget()).fileName();
    --side.nInside;
    ++side.nDone;
    return name.startsWith(QStringLiteral("bad")) ? EIO : 0;
}

TEST_F(DurableSaveTest, ARoundsSyncsWaitSideBySideRoundAfterRound)
{
    // The files of one commit wait for the disk at the same time, on threads that serve one
    // round after another; a failed sync fails only the commit of its own round.
    const auto previous = foundation::DurableFile::setSyncForTest(&sideBySideSync);
    struct Round {
        int files;
        bool failing;
    };
    for (const Round round : {Round{6, false}, Round{3, false}, Round{8, true}, Round{6, false}}) {
        SCOPED_TRACE(round.files);
        SideBySide &side = sideBySide();
        side.nMost = 0;
        side.nDone = 0;
        side.nRound = round.files;
        foundation::DurableFile::SyncBatch batch;
        QStringList files;
        for (int n = 0; n < round.files; ++n) {
            const bool bad = round.failing && n == round.files - 1;
            files.append(path(QStringLiteral("%1%2.txt").arg(bad ? "bad" : "good").arg(n)));
            ASSERT_TRUE(foundation::DurableFile::write(files.last(), QByteArray("x")));
        }
        QString error;
        const bool committed = batch.commit(&error);
        EXPECT_EQ(committed, !round.failing) << test::str(error);
        if (round.failing) {
            EXPECT_TRUE(error.contains(files.last())) << test::str(error);
        }
        EXPECT_EQ(side.nDone.load(), round.files);
        EXPECT_EQ(side.nMost.load(), round.files) << "every sync of the round waited at once";
        for (const QString &file : std::as_const(files))
            QFile::remove(file);
    }
    foundation::DurableFile::setSyncForTest(previous);
}

TEST_F(DurableSaveTest, TemporariesOfAKilledSaveGoAtTheNextSaveOrLoad)
{
    // A load inside a leftover scope (the start-up listing) whose folder the scope read before,
    // for another file, still removes them.
    enum class Mode { Save, Load, LoadInScope };
    for (const Mode mode : {Mode::Save, Mode::Load, Mode::LoadInScope}) {
        for (const Kind &kind : kKinds) {
            SCOPED_TRACE(std::string(kind.name) + " mode " + std::to_string(int(mode)));
            const QString name = QString::fromLatin1(kind.file);
            const QString file = path(name);
            ASSERT_TRUE(kind.save(file, QStringLiteral("kept")));
            // Temporaries of the file and of its backup copy; the others are not ours.
            const QStringList strangers{name + QStringLiteral(".tmp"),
                                        name + QStringLiteral(".Ab12C"),
                                        name + QStringLiteral(".Ab12C-")};
            for (const QString &leftover :
                 {name + QStringLiteral(".Ab12Cd"), name + QStringLiteral(".bak.zZ9yY8")})
                writeBytes(path(leftover), "half");
            for (const QString &stranger : strangers)
                writeBytes(path(stranger), "other");

            std::optional<foundation::DurableFile::LeftoverScope> scope;
            if (mode == Mode::LoadInScope) {
                scope.emplace();
                foundation::DurableFile::removeLeftovers(path(QStringLiteral("Other.xml")));
            }
            if (mode == Mode::Save)
                EXPECT_TRUE(kind.save(file, QStringLiteral("kept")));
            else
                EXPECT_EQ(kind.load(file), QStringLiteral("kept"));

            QStringList expected = strangers + QStringList{name, name + QStringLiteral(".bak")};
            if (mode == Mode::LoadInScope) {
                // What appears after the scope read the folder is a save still being written,
                // never a leftover: it stays.
                const QString writing = name + QStringLiteral(".Wr1te9");
                writeBytes(path(writing), "being written");
                EXPECT_EQ(kind.load(file), QStringLiteral("kept"));
                expected.append(writing);
            }
            scope.reset();
            expected.sort();
            EXPECT_EQ(envFiles(), expected);
            for (const QString &each : expected)
                QFile::remove(path(each));
        }
    }
}

TEST_F(DurableSaveTest, TheCleanUpBesideALiveSaveLeavesItsTemporariesAlone)
{
    // A listing's load removes what killed saves left while another thread saves the same file:
    // the temporaries of the save (its own and its backup copy's) are live, never leftovers.
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const QString file = path(QString::fromLatin1(kind.file));
        const QString bak = file + QStringLiteral(".bak");
        ASSERT_TRUE(kind.save(file, QStringLiteral("first")));
        std::atomic<bool> saving{true};
        std::atomic<int> cleanUps{0};
        std::thread cleaner([&] {
            while (saving.load()) {
                const foundation::DurableFile::LeftoverScope scope;
                foundation::DurableFile::removeLeftovers(file, bak);
                ++cleanUps;
            }
        });
        int failed = 0;
        int rounds = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        for (; rounds < 150 && std::chrono::steady_clock::now() < end; ++rounds)
            if (!kind.save(file, QStringLiteral("v%1").arg(rounds)))
                ++failed;
        saving = false;
        cleaner.join();
        EXPECT_EQ(failed, 0) << "of " << rounds << " saves beside " << cleanUps.load()
                             << " clean-ups";
        EXPECT_EQ(kind.load(file), QStringLiteral("v%1").arg(rounds - 1));
        const QStringList left = envFiles();
        EXPECT_EQ(left, (QStringList{QString::fromLatin1(kind.file),
                                     QString::fromLatin1(kind.file) + QStringLiteral(".bak")}));
        for (const QString &each : left)
            QFile::remove(path(each));
    }
}

TEST_F(DurableSaveTest, AScopeReadsAFolderOnceForItsNamesAndItsLeftovers)
{
    using Scope = foundation::DurableFile::LeftoverScope;
    const QString folder = QFileInfo(path(QStringLiteral("Doc.xml"))).absolutePath();
    writeBytes(path(QStringLiteral("Doc.xml")), "doc");
    writeBytes(path(QStringLiteral("Doc.xml.Ab12Cd")), "half");
    EXPECT_EQ(Scope::folderNames(folder), std::nullopt) << "no scope, no names";
    {
        const Scope scope;
        std::optional<QStringList> names = Scope::folderNames(folder);
        ASSERT_TRUE(names.has_value());
        names->sort();
        EXPECT_EQ(*names,
                  (QStringList{QStringLiteral("Doc.xml"), QStringLiteral("Doc.xml.Ab12Cd")}));
        EXPECT_EQ(Scope::folderNames(folder + QStringLiteral("/missing")), std::nullopt);
        // The leftover clean-up of the same scope uses that read: the temporary it found goes,
        // one made after it (a save being written) stays.
        writeBytes(path(QStringLiteral("Doc.xml.Wr1te9")), "being written");
        foundation::DurableFile::removeLeftovers(path(QStringLiteral("Doc.xml")));
    }
    EXPECT_EQ(envFiles(),
              (QStringList{QStringLiteral("Doc.xml"), QStringLiteral("Doc.xml.Wr1te9")}));
}

TEST_F(DurableSaveTest, AScopeTellsWhatAnEntryIsFromItsReadAndLearnsWhatThisProcessChanges)
{
    using Scope = foundation::DurableFile::LeftoverScope;
    using Entry = Scope::Entry;
    using foundation::FileOperation;
    foundation::AbExceptionHandler &handler = foundation::SimpleExceptionHandler::getInstance();
    const auto at = [this](const char *name) { return path(QString::fromLatin1(name)); };
    writeBytes(at("Doc.xml"), "doc");
    const QByteArray big(40000, 'b');
    writeBytes(at("Big.bin"), big);
    ASSERT_TRUE(QDir().mkpath(at("Sub")));
    ASSERT_TRUE(QFile::link(at("Doc.xml"), at("Link.xml")));
    EXPECT_EQ(Scope::entryOf(at("Doc.xml")), std::nullopt) << "no scope, no answer";
    {
        const Scope scope;
        EXPECT_EQ(Scope::knownEntryOf(at("Doc.xml")), std::nullopt) << "folder not read yet";
        struct Found {
            const char *name;
            std::optional<Entry> entry;
        };
        // A link is for the caller to follow.
        for (const Found &found : {Found{"Doc.xml", Entry::File}, Found{"Sub", Entry::Folder},
                                   Found{"None.xml", Entry::Missing}, Found{"Link.xml", {}},
                                   Found{"Sub/None.xml", Entry::Missing}})
            EXPECT_EQ(Scope::entryOf(at(found.name)), found.entry) << found.name;
        EXPECT_EQ(Scope::knownEntryOf(at("Doc.xml")), Entry::File);
        // A file the read knows is read whole, small or larger than one read takes.
        EXPECT_EQ(FileOperation::readWholeFile(at("Doc.xml")), QByteArray("doc"));
        EXPECT_EQ(FileOperation::readWholeFile(at("Big.bin")), big);
        foundation::BOOLEAN exists;
        ASSERT_TRUE(FileOperation::isExist(at("None.xml"), exists, handler));
        EXPECT_FALSE(exists.booleanValue());

        // Written behind the read by plain file calls (another process, the RIP engine's
        // writer): never answered as missing.
        writeBytes(at("Late.xml"), "late");
        EXPECT_NE(Scope::entryOf(at("Late.xml")), Entry::Missing);
        EXPECT_NE(Scope::knownEntryOf(at("Late.xml")), Entry::Missing);
        ASSERT_TRUE(FileOperation::isExist(at("Late.xml"), exists, handler));
        EXPECT_TRUE(exists.booleanValue());

        // What this process makes, copies or removes through its file helpers, the scope learns.
        struct Change {
            const char *name;
            std::function<bool()> make;
            const char *entryName;
            std::optional<Entry> after;
        };
        const Change changes[] = {
            {"DurableWrite",
             [&] { return foundation::DurableFile::write(at("New.xml"), "new"); }, "New.xml",
             Entry::File},
            {"Copy", [&] { return FileOperation::copyFile(at("Doc.xml"), at("Copy.xml")); },
             "Copy.xml", Entry::File},
            {"Remove", [&] { return FileOperation::removePaths(at("Doc.xml"), handler); },
             "Doc.xml", Entry::Missing},
            {"MakeFolders", [&] { return FileOperation::makeDirs(at("Made/Deeper"), handler); },
             "Made", Entry::Folder},
            // The read of a removed folder is forgotten: it cannot be read any more.
            {"RemoveFolder", [&] { return FileOperation::removePaths(at("Sub"), handler); },
             "Sub/None.xml", std::nullopt},
        };
        for (const Change &change : changes) {
            SCOPED_TRACE(change.name);
            ASSERT_TRUE(change.make());
            EXPECT_EQ(Scope::entryOf(at(change.entryName)), change.after);
        }
        EXPECT_EQ(Scope::entryOf(at("Sub")), Entry::Missing);
    }
    EXPECT_EQ(Scope::entryOf(at("New.xml")), std::nullopt) << "the reads end with the scope";
}

TEST_F(DurableSaveTest, AScopeAnswersForPlainAbsolutePathsAndLeavesEveryOtherSpellingToTheCaller)
{
    using Scope = foundation::DurableFile::LeftoverScope;
    using Entry = Scope::Entry;
    const QString folder = QFileInfo(path(QStringLiteral("Doc.xml"))).absolutePath();
    const QString last = QFileInfo(folder).fileName();
    writeBytes(path(QStringLiteral("Doc.xml")), "doc");
    writeBytes(path(QStringLiteral(".Doc")), "dot");
    writeBytes(path(QStringLiteral("..Doc")), "dots");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Sub")));
    const Scope scope;
    struct Case {
        QString path;
        std::optional<Entry> entry;
    };
    const Case cases[] = {
        {folder + QStringLiteral("/Doc.xml"), Entry::File},
        {folder + QStringLiteral("/.Doc"), Entry::File},
        {folder + QStringLiteral("/..Doc"), Entry::File},
        {folder + QStringLiteral("/Sub"), Entry::Folder},
        {folder + QStringLiteral("/Doc.xml."), Entry::Missing},
        // Another spelling of a path is for the caller to look at, never answered from a read.
        {folder + QStringLiteral("/./Doc.xml"), std::nullopt},
        {folder + QStringLiteral("//Doc.xml"), std::nullopt},
        {folder + QStringLiteral("/Sub/../Doc.xml"), std::nullopt},
        {folder + QStringLiteral("/../") + last + QStringLiteral("/Doc.xml"), std::nullopt},
        {folder + QStringLiteral("/Sub/"), std::nullopt},
        {folder + QStringLiteral("/Sub/."), std::nullopt},
        {folder + QStringLiteral("/Sub/.."), std::nullopt},
        {QStringLiteral("Doc.xml"), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Scope::entryOf(c.path), c.entry) << c.path.toStdString();
}

} // namespace
} // namespace kelp::settings
