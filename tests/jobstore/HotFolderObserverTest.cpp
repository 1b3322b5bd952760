// One hot folder's watcher: which files become jobs and when (each after a grace of its own),
// what is ignored or refused and said once, what waits for room in the job list, and that the
// end of watching deletes nothing. The observer mostly scans on the test's thread here; the
// clock never sleeps but moves on.
#include "HotFolderTestSupport.h"

#include "jobstore/IfSpoolStarter.h"

#include "foundation/logging/AppStat.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <fcntl.h>
#include <map>
#include <thread>
#include <unistd.h>

namespace kelp::jobstore {
namespace {

using hottest::HotFolderFixture;

// Looks at what another thread changes every millisecond until done answers true; false once
// the program stood still.
bool pollWhileMoving(const std::function<bool()> &done)
{
    return test::waitMoving([&](int ms) {
        for (int waited = 0; waited < ms && !done(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    });
}

class HotFolderObserverTest : public HotFolderFixture {
protected:
    HotFolderObserverTest()
    {
        i_pHot = std::make_shared<settings::PropHotFolder>(1);
        i_pHot->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR), hotDir("Banner"));
        i_pHot->set(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION),
                    QStringLiteral("Banner"));
        i_pHot->set(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD), 2);
        QDir().mkpath(hotDir("Banner"));
        // The usual words, and one that is no valid expression (skipped with a log line).
        i_pEnv->setIgnoreHotDetectionWords(std::make_shared<settings::XmlEnv::WordSet>(
            settings::XmlEnv::WordSet{QStringLiteral("^AI Temp"), QStringLiteral("\\.tmp$"),
                                      QStringLiteral("^\\."), QStringLiteral("([")}));
    }

    std::unique_ptr<HotFolderObserver> observe()
    {
        return std::make_unique<HotFolderObserver>(
            4, 1, [hot = i_pHot](int number) { return number == 1 ? hot : nullptr; });
    }
    QString inFolder(const QString &name) const { return hotDir("Banner") + QLatin1Char('/') + name; }
    void drop(const QString &name, const QByteArray &bytes = QByteArray("%!PS\n"),
              qint64 ageMs = -1)
    {
        jobstoretest::JobStoreFixture::writeFile(inFolder(name), bytes);
        if (ageMs >= 0) {
            QFile file(inFolder(name));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs),
                                         QFileDevice::FileModificationTime));
        }
    }
    // Drops files spacing ms apart on the test clock, the later ones while the watcher sleeps,
    // and watches once: each is handed on after its whole grace from when it came and at most
    // slack ms later.
    void dropSpacedAndCheckGraces(const QString &prefix, int files, qint64 spacing, qint64 slack)
    {
        const qint64 started = i_oClock.now();
        std::map<QString, qint64> closed;
        int next = 0;
        const auto dropDue = [&](qint64 upTo) {
            for (; next < files && started + next * spacing <= upTo; ++next) {
                const QString name =
                    prefix + QStringLiteral("%1.ps").arg(next, 2, 10, QLatin1Char('0'));
                drop(name);
                closed[name] = i_oClock.now();
            }
        };
        auto observer = observe();
        dropDue(started);
        i_oClock.fnWhileSleeping = [&](qint64, qint64 to) { dropDue(to); };
        observer->notifyWatchRequested();
        observer->notifyStart();
        i_oClock.fnWhileSleeping = nullptr;

        const auto calls = i_oSpool.calls();
        ASSERT_EQ(calls.size(), size_t(files));
        for (const auto &call : calls) {
            const QString name = QFileInfo(call.sPath).fileName();
            SCOPED_TRACE(name.toStdString());
            EXPECT_GE(call.iAt - closed[name], HotFolderObserver::GRACE_MSEC);
            EXPECT_LE(call.iAt - closed[name], HotFolderObserver::GRACE_MSEC + slack);
        }
        observer->setStop();
        observer->notifyStop();
    }
    QStringList spooledNames()
    {
        QStringList names;
        for (const auto &call : i_oSpool.calls())
            names.append(QFileInfo(call.sPath).fileName());
        names.sort();
        return names;
    }

    std::shared_ptr<settings::PropHotFolder> i_pHot;
};

struct ScanCase {
    const char *name;
    std::vector<std::pair<const char *, qint64>> files;  // name, age in ms of an empty file (-1: content)
    QStringList spooled;
    int advices;
};

TEST_F(HotFolderObserverTest, ScanHandsOnCompleteWantedFilesAfterTheirGrace)
{
    const std::vector<ScanCase> cases{
        {"OneFile", {{"a.ps", -1}}, {"a.ps"}, 0},
        {"ThreeFiles", {{"a.ps", -1}, {"b.eps", -1}, {"c.pdf", -1}}, {"a.ps", "b.eps", "c.pdf"}, 0},
        {"DefaultIgnoreWords",
         {{"AI Temp1.ps", -1}, {".hidden", -1}, {"x.tmp", -1}, {"tmpfile.ps", -1}},
         {"tmpfile.ps"}, 3},
        {"OldEmptyFileDoesNotBlock", {{"empty.ps", 120000}, {"a.ps", -1}}, {"a.ps"}, 0},
        {"YoungEmptyFileHoldsTheScan", {{"empty.ps", 10000}, {"a.ps", -1}}, {}, 0},
        {"EmptyFolder", {}, {}, 0},
        // The copy of a file going back from its job: never taken, said or marked, and an
        // empty one just made holds nothing up.
        {"AGiveBacksCopyIsNoClientsFile",
         {{".kelp-back.20240131_142501_007.Ab12Cd", -1}, {"a.ps", -1}}, {"a.ps"}, 0},
        {"AGiveBacksNewCopyHoldsNothing",
         {{".kelp-back.20240131_142501_007.Ef34Gh", 10000}, {"a.ps", -1}}, {"a.ps"}, 0},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(hotDir("Banner")).removeRecursively();
        QDir().mkpath(hotDir("Banner"));
        QDir().mkpath(inFolder(QStringLiteral("sub")));
        for (const auto &[file, age] : c.files)
            drop(QString::fromLatin1(file), age < 0 ? QByteArray("%!PS\n") : QByteArray(), age);
        const size_t callsBefore = i_oSpool.calls().size();
        i_oWindow.take();
        const qint64 started = i_oClock.now();
        auto observer = observe();
        QStringList spooled;
        const auto calls = i_oSpool.calls();
        for (size_t i = callsBefore; i < calls.size(); ++i) {
            spooled.append(QFileInfo(calls[i].sPath).fileName());
            EXPECT_EQ(calls[i].iPrinter, 4);
            EXPECT_EQ(calls[i].iMethod, 2);
            EXPECT_EQ(calls[i].sCondition, QStringLiteral("Banner"));
            EXPECT_FALSE(calls[i].bCopy);
            // Not before the grace of its own, nor a second one later.
            EXPECT_GE(calls[i].iAt - started, HotFolderObserver::GRACE_MSEC);
            EXPECT_LE(calls[i].iAt - started, HotFolderObserver::GRACE_MSEC);
        }
        spooled.sort();
        EXPECT_EQ(spooled, c.spooled);
        EXPECT_EQ(i_oWindow.shown().filter(QStringLiteral("advice:")).size(), c.advices);
        // A second scan says nothing again and takes nothing twice.
        observer->inspectFolder();
        EXPECT_EQ(i_oWindow.shown().filter(QStringLiteral("advice:")).size(), c.advices);
        EXPECT_EQ(i_oSpool.calls().size(), callsBefore + c.spooled.size());
    }
}

TEST_F(HotFolderObserverTest, DetectedFileIsLoggedAndLeavesTheFolder)
{
    drop(QStringLiteral("a.ps"));
    auto observer = observe();
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("a.ps"))));
    EXPECT_TRUE(QFile::exists(takenDir() + QStringLiteral("/a.ps")));
    EXPECT_TRUE(i_pCapture->lines().contains(QStringLiteral("Hot Folder [Banner]-[a.ps] : Detected")));
    EXPECT_EQ(i_oWindow.shown().filter(QStringLiteral("advice:")).size(), 0);
}

TEST_F(HotFolderObserverTest, StopDeletesNothingThatWasNotTaken)
{
    i_oSpool.fnRefuse = [](const QString &path) { return path.endsWith(QLatin1String("refused.ps")); };
    drop(QStringLiteral("x.tmp"));
    drop(QStringLiteral("refused.ps"));
    auto observer = observe();
    EXPECT_EQ(spooledNames(), QStringList{"refused.ps"});
    EXPECT_EQ(i_oWindow.shown(),
              QStringList({QStringLiteral("advice:") + text("EJ1_HOT014_IGNORE", {"x.tmp"})
                               + QStringLiteral(" <-- [\\.tmp$]"),
                           QStringLiteral("warning:") + text("EJ1_HOT014_IGNORE", {"refused.ps"})}));
    // Refused once per watching period: not handed on, not warned again.
    observer->inspectFolder();
    EXPECT_EQ(i_oSpool.calls().size(), 1u);
    EXPECT_EQ(i_oWindow.shown().size(), 2);

    // A file still being copied in waits for its writer.
    const int writer = ::open(inFolder(QStringLiteral("copying.ps")).toLocal8Bit().constData(),
                              O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "%!PS\n", 5), 5);
    observer->inspectFolder();
    EXPECT_EQ(i_oSpool.calls().size(), 1u);

    // The watch as it runs when a stop was asked for at once.
    observer->notifyWatchRequested();
    observer->setStop();
    observer->notifyStart();
    EXPECT_TRUE(observer->queryStop());
    observer->notifyStop();
    observer->waitStop();
    for (const char *name : {"x.tmp", "refused.ps", "copying.ps"})
        EXPECT_TRUE(QFile::exists(inFolder(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(i_pCapture->lines().filter(QStringLiteral(": Deleted")).isEmpty());
    EXPECT_TRUE(i_oWindow.shown().contains(QStringLiteral("info:") + text("IJ1_HOT016_STOP", {"Banner"})));

    // Once the writer closes it, the next watching period takes it, and tries the refused file
    // once more.
    ::close(writer);
    auto next = observe();
    EXPECT_EQ(spooledNames(), QStringList({"copying.ps", "refused.ps", "refused.ps"}));
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("refused.ps"))));
}

TEST_F(HotFolderObserverTest, FileInUseWaitsForItsWriter)
{
    drop(QStringLiteral("a.ps"));
    drop(QStringLiteral("b.ps"));
    const int writer = ::open(inFolder(QStringLiteral("a.ps")).toLocal8Bit().constData(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // Whatever the listing order, a.ps is not taken while open and b.ps does not wait for it.
    auto observer = observe();
    EXPECT_EQ(spooledNames(), QStringList{"b.ps"});
    ::close(writer);
    observer->inspectFolder();
    EXPECT_EQ(spooledNames(), QStringList({"a.ps", "b.ps"}));
}

TEST_F(HotFolderObserverTest, NothingIsTakenWhileFinishingOrShortOfDiskSpace)
{
    drop(QStringLiteral("a.ps"));
    foundation::AppStat::getInstance().setFinalizing(true);
    auto observer = observe();
    foundation::AppStat::getInstance().setFinalizing(false);
    EXPECT_TRUE(i_oSpool.calls().empty());
    EXPECT_TRUE(i_oWindow.shown().isEmpty());
    // Before the engine has installed its spool start (and with no intake in its place) the
    // file waits: nothing is refused.
    ASSERT_EQ(IfSpoolStarter::getInstance(), nullptr);
    HotFolderIntake::setInstance(nullptr);
    observer->inspectFolder();
    HotFolderIntake::setInstance(&i_oSpool);
    EXPECT_TRUE(i_oWindow.shown().isEmpty());
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("a.ps"))));

    foundation::DiskStatControler::setFreeSpaceReader([](const QString &) -> std::int64_t { return 0; });
    foundation::DiskStatControler::disposeInstance();
    observer->inspectFolder();
    observer->inspectFolder();
    EXPECT_TRUE(i_oSpool.calls().empty());
    // Both warnings on each scan, and the file is not marked.
    EXPECT_EQ(i_oWindow.shown().filter(text("EJ1_HOT014_IGNORE", {"a.ps"})).size(), 2);
    EXPECT_EQ(i_oWindow.shown().size(), 4);

    foundation::DiskStatControler::setFreeSpaceReader(
        [](const QString &) -> std::int64_t { return std::int64_t(1) << 50; });
    foundation::DiskStatControler::disposeInstance();
    observer->inspectFolder();
    EXPECT_EQ(spooledNames(), QStringList{"a.ps"});
}

TEST_F(HotFolderObserverTest, WatchedFolderTakesADroppedFileAndStopsPromptly)
{
    ASSERT_TRUE(controler().addFolder(1, 1, 0, QStringLiteral("Live"), QStringLiteral("Live")));
    ASSERT_TRUE(controler().isWatching(1));
    const qint64 dropped = i_oClock.now();
    jobstoretest::JobStoreFixture::writeFile(hotDir("Live") + QStringLiteral("/a.ps"),
                                             QByteArray("%!PS\n"));
    ASSERT_TRUE(i_oSpool.waitForCalls(1))
        << i_oWindow.shown().join(QLatin1Char('|')).toStdString()
        << i_oOperator.shown().join(QLatin1Char('|')).toStdString();
    const hottest::SpoolCall call = i_oSpool.calls().front();
    EXPECT_EQ(call.iPrinter, 1);
    EXPECT_EQ(call.sPath, hotDir("Live") + QStringLiteral("/a.ps"));
    EXPECT_EQ(call.iMethod, 0);
    EXPECT_EQ(call.sCondition, QStringLiteral("Live"));
    EXPECT_FALSE(call.bCopy);
    EXPECT_GE(call.iAt - dropped, HotFolderObserver::GRACE_MSEC);
    EXPECT_TRUE(i_pCapture->lines().contains(QStringLiteral("Hot Folder [Live]-[a.ps] : Detected")));

    controler().stopAllFolder();
    EXPECT_FALSE(controler().isWatching(1));
    // With the switch off, stopping does nothing and starting leaves the folder unwatched.
    controler().setMonitoring(false);
    EXPECT_TRUE(controler().startAllFolder());
    EXPECT_FALSE(controler().isWatching(1));
    controler().setMonitoring(true);
    EXPECT_TRUE(controler().startAllFolder());
    EXPECT_TRUE(controler().isWatching(1));
    controler().stopAllFolder();
    EXPECT_FALSE(controler().isWatching(1));
}

TEST_F(HotFolderObserverTest, StopDuringTheGraceEndsTheWatchAndLeavesTheFileWaiting)
{
    ASSERT_TRUE(controler().addFolder(1, 1, 0, QStringLiteral("Live"), QStringLiteral("Live")));
    i_oClock.bHoldUntilStopped = true;
    jobstoretest::JobStoreFixture::writeFile(hotDir("Live") + QStringLiteral("/a.ps"),
                                             QByteArray("%!PS\n"));
    // The watcher's scan is now in its grace; the stop must not wait for it to run out.
    ASSERT_TRUE(pollWhileMoving([&] { return !i_oClock.sleeps().empty(); }));
    controler().stopAllFolder();
    EXPECT_FALSE(controler().isWatching(1));
    EXPECT_TRUE(i_oSpool.calls().empty());
    EXPECT_TRUE(QFile::exists(hotDir("Live") + QStringLiteral("/a.ps")));

    // The next start takes it.
    i_oClock.bHoldUntilStopped = false;
    ASSERT_TRUE(controler().startAllFolder());
    EXPECT_EQ(i_oSpool.calls().size(), 1u);
}

// Clients that reopen their file and append to it every second, for longer than a grace: each
// file is handed on whole, a grace after its last change, however the scans fall.
TEST_F(HotFolderObserverTest, FileStillBeingAppendedToWaitsUntilItStopsForAWholeGrace)
{
    constexpr int appendSeconds = 10;
    const QStringList appended{QStringLiteral("b.ps"), QStringLiteral("c.ps"), QStringLiteral("d.ps")};
    std::map<QString, QByteArray> written;
    const qint64 started = i_oClock.now();
    qint64 lastAppend = started;
    const auto append = [&](int second) {
        for (const QString &name : appended) {
            const QByteArray line = "%% line " + QByteArray::number(second) + '\n';
            QFile file(inFolder(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write(line);
            written[name] += line;
        }
    };
    append(0);
    drop(QStringLiteral("a.ps"));
    i_oClock.fnWhileSleeping = [&](qint64 from, qint64 to) {
        for (qint64 second = (from - started) / 1000 + 1; second <= (to - started) / 1000; ++second) {
            if (second > appendSeconds)
                break;
            append(int(second));
            lastAppend = started + second * 1000;
        }
    };
    // The first scan when the folder is made, then the watch's own, which lasts while files
    // are within their grace.
    auto observer = observe();
    observer->notifyWatchRequested();
    observer->notifyStart();
    i_oClock.fnWhileSleeping = nullptr;

    EXPECT_EQ(spooledNames(), QStringList({"a.ps", "b.ps", "c.ps", "d.ps"}));
    for (const auto &call : i_oSpool.calls()) {
        const QString name = QFileInfo(call.sPath).fileName();
        SCOPED_TRACE(name.toStdString());
        if (!appended.contains(name))
            continue;
        EXPECT_EQ(call.oContent, written[name]) << "taken before its writer was done";
        EXPECT_GE(call.iAt - lastAppend, HotFolderObserver::GRACE_MSEC);
        EXPECT_LE(call.iAt - lastAppend, HotFolderObserver::GRACE_MSEC + HotFolderObserver::SAMPLE_MSEC);
    }
    observer->setStop();
    observer->notifyStop();
}

// Files closed one after another while earlier ones are within their grace: each is handed on
// at the end of its own grace, not after a second one.
TEST_F(HotFolderObserverTest, FilesClosedDuringAGraceAreHandedOnAfterTheirOwn)
{
    dropSpacedAndCheckGraces(QStringLiteral("burst"), 12, 330, HotFolderObserver::SAMPLE_MSEC);
}

// Files dropped while the watcher sleeps between its looks: the new name wakes it, so each
// file's grace starts about when it came (a look's gap later), not at the next sample up to
// SAMPLE_MSEC late. The clock sleeps in slices here, as the real one does.
TEST_F(HotFolderObserverTest, AFileDroppedBetweenLooksStartsItsGraceWhenItComes)
{
    constexpr int slice = 5;
    i_oClock.iSliceMsec = slice;
    // Not a multiple of the sample, so a file that waited for it would be seen late.
    dropSpacedAndCheckGraces(QStringLiteral("come"), 6, 97,
                             HotFolderObserver::CHANGE_LOOK_MSEC + 2 * slice);
}

// The job list is full: the files wait in the folder unmarked and unwarned (one notice), are
// handed on as soon as a job has left, and the end of watching leaves them where they are.
TEST_F(HotFolderObserverTest, FilesWithoutRoomWaitForAJobToLeaveAndAreNeverDeleted)
{
    i_oSpool.iRoom = 2;
    for (int i = 0; i < 5; ++i)
        drop(QStringLiteral("f%1.ps").arg(i));
    auto observer = observe();
    EXPECT_EQ(i_oSpool.calls().size(), 2u);
    const QString held = QStringLiteral("warning:") + text("EJ1_HOT024_HOLD", {"Banner"});
    EXPECT_EQ(i_oWindow.shown(), QStringList{held});
    observer->inspectFolder();
    EXPECT_EQ(i_oSpool.calls().size(), 2u);
    EXPECT_EQ(i_oWindow.shown(), QStringList{held});

    // A job leaves: one more file goes at once (its grace is long over), the others still wait.
    const qint64 left = i_oClock.now();
    i_oSpool.iRoom = 1;
    observer->inspectFolder();
    ASSERT_EQ(i_oSpool.calls().size(), 3u);
    EXPECT_EQ(i_oSpool.calls().back().iAt, left);
    EXPECT_EQ(QDir(hotDir("Banner")).entryList(QDir::Files).size(), 2);

    observer->notifyWatchRequested();
    observer->setStop();
    observer->notifyStart();
    observer->notifyStop();
    observer->waitStop();
    EXPECT_EQ(QDir(hotDir("Banner")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(i_oWindow.shown().filter(QStringLiteral("warning:")), QStringList{held});

    // The next watching period takes them once there is room.
    i_oSpool.iRoom = -1;
    auto next = observe();
    EXPECT_EQ(spooledNames(), QStringList({"f0.ps", "f1.ps", "f2.ps", "f3.ps", "f4.ps"}));
    EXPECT_TRUE(QDir(hotDir("Banner")).entryList(QDir::Files).isEmpty());
}

// While watched, a full job list keeps the watcher looking for room: the files go once a job
// has left, without any change in the folder or a call from outside.
TEST_F(HotFolderObserverTest, WatcherHandsOnWaitingFilesOnceAJobLeaves)
{
    ASSERT_TRUE(controler().addFolder(1, 1, 0, QStringLiteral("Live"), QStringLiteral("Live")));
    i_oSpool.iRoom = 0;
    for (int i = 0; i < 3; ++i)
        jobstoretest::JobStoreFixture::writeFile(hotDir("Live") + QStringLiteral("/f%1.ps").arg(i),
                                                 QByteArray("%!PS\n"));
    const QString held = QStringLiteral("warning:") + text("EJ1_HOT024_HOLD", {"Live"});
    ASSERT_TRUE(pollWhileMoving([&] { return i_oWindow.shown().contains(held); }))
        << i_oWindow.shown().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(i_oSpool.calls().empty());

    i_oSpool.iRoom = 3;
    ASSERT_TRUE(i_oSpool.waitForCalls(3));
    EXPECT_EQ(i_oWindow.shown().filter(QStringLiteral("warning:")), QStringList{held});
    controler().stopAllFolder();
    EXPECT_EQ(QDir(takenDir()).entryList(QDir::Files).size(), 3);
}

// Stopping while watchers scan, over and over: the controller drops each observer only once
// its watch has let go of it (the thread checker's build runs this too).
TEST_F(HotFolderObserverTest, RepeatedStopsWhileScanningLeaveNoWatcherBehind)
{
    constexpr int folders = 4;
    constexpr int rounds = 50;
    for (int f = 1; f <= folders; ++f) {
        const QString name = QStringLiteral("Round%1").arg(f);
        ASSERT_TRUE(controler().addFolder(1, f, 0, name, name));
    }
    int dropped = 0;
    for (int round = 0; round < rounds; ++round) {
        if (round > 0) {
            ASSERT_TRUE(controler().startAllFolder());
        }
        // Something to scan when the stop comes.
        for (int f = 1; f <= folders; ++f, ++dropped)
            jobstoretest::JobStoreFixture::writeFile(
                hotDir(QStringLiteral("Round%1").arg(f)) + QStringLiteral("/r%1.ps").arg(round),
                QByteArray("%!PS\n"));
        controler().stopAllFolder();
        for (int f = 1; f <= folders; ++f)
            ASSERT_FALSE(controler().isWatching(f));
    }
    // Every file was taken once or is still waiting.
    std::map<QString, int> taken;
    for (const auto &call : i_oSpool.calls())
        ++taken[call.sPath];
    int waiting = 0;
    for (int f = 1; f <= folders; ++f)
        waiting += int(QDir(hotDir(QStringLiteral("Round%1").arg(f))).entryList(QDir::Files).size());
    EXPECT_EQ(int(taken.size()) + waiting, dropped);
    for (const auto &[path, count] : taken)
        EXPECT_EQ(count, 1) << path.toStdString();
}

} // namespace
} // namespace kelp::jobstore
