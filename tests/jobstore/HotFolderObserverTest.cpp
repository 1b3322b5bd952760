// One hot folder's watcher: which files become jobs and when, what is ignored or refused and
// said once, what the clean-up at the end of watching removes and what it leaves for the next
// start. The observer scans on the test's thread here; the clock never sleeps.
#include "HotFolderTestSupport.h"

#include "foundation/AppStat.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace kelp::jobstore {
namespace {

using hottest::HotFolderFixture;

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
    int sleeps;
    int advices;
};

TEST_F(HotFolderObserverTest, ScanHandsOnCompleteWantedFilesAfterOneGrace)
{
    const std::vector<ScanCase> cases{
        {"OneFile", {{"a.ps", -1}}, {"a.ps"}, 1, 0},
        {"ThreeFilesOneSleep", {{"a.ps", -1}, {"b.eps", -1}, {"c.pdf", -1}},
         {"a.ps", "b.eps", "c.pdf"}, 1, 0},
        {"DefaultIgnoreWords",
         {{"AI Temp1.ps", -1}, {".hidden", -1}, {"x.tmp", -1}, {"tmpfile.ps", -1}},
         {"tmpfile.ps"}, 1, 3},
        {"OldEmptyFileDoesNotBlock", {{"empty.ps", 120000}, {"a.ps", -1}}, {"a.ps"}, 1, 0},
        {"YoungEmptyFileHoldsTheScan", {{"empty.ps", 10000}, {"a.ps", -1}}, {}, 0, 0},
        {"EmptyFolder", {}, {}, 0, 0},
    };
    for (const ScanCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(hotDir("Banner")).removeRecursively();
        QDir().mkpath(hotDir("Banner"));
        QDir().mkpath(inFolder(QStringLiteral("sub")));
        for (const auto &[file, age] : c.files)
            drop(QString::fromLatin1(file), age < 0 ? QByteArray("%!PS\n") : QByteArray(), age);
        const size_t callsBefore = i_oSpool.calls().size();
        const size_t sleepsBefore = i_oClock.sleeps().size();
        i_oWindow.take();
        auto observer = observe();
        QStringList spooled;
        const auto calls = i_oSpool.calls();
        for (size_t i = callsBefore; i < calls.size(); ++i) {
            spooled.append(QFileInfo(calls[i].sPath).fileName());
            EXPECT_EQ(calls[i].iPrinter, 4);
            EXPECT_EQ(calls[i].iMethod, 2);
            EXPECT_EQ(calls[i].sCondition, QStringLiteral("Banner"));
            EXPECT_FALSE(calls[i].bCopy);
        }
        spooled.sort();
        EXPECT_EQ(spooled, c.spooled);
        const auto sleeps = i_oClock.sleeps();
        EXPECT_EQ(int(sleeps.size() - sleepsBefore), c.sleeps);
        for (size_t i = sleepsBefore; i < sleeps.size(); ++i)
            EXPECT_EQ(sleeps[i], HotFolderObserver::SCAN_SLEEP_MSEC);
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

TEST_F(HotFolderObserverTest, StopRemovesOnlyIgnoredAndRefusedFiles)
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

    // A file still being copied in waits for the next start.
    const int writer = ::open(inFolder(QStringLiteral("copying.ps")).toLocal8Bit().constData(),
                              O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "%!PS\n", 5), 5);
    observer->inspectFolder();
    EXPECT_EQ(i_oSpool.calls().size(), 1u);

    observer->notifyWatchRequested();
    observer->notifyStart();
    observer->setStop();
    EXPECT_TRUE(observer->queryStop());
    observer->notifyStop();
    observer->waitStop();
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("x.tmp"))));
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("refused.ps"))));
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("copying.ps"))));
    EXPECT_TRUE(i_pCapture->lines().contains(QStringLiteral("Hot Folder [Banner]-[x.tmp] : Deleted")));
    EXPECT_TRUE(i_oWindow.shown().contains(QStringLiteral("info:") + text("IJ1_HOT016_STOP", {"Banner"})));

    // Once the writer closes it, the next watching period takes it.
    ::close(writer);
    auto next = observe();
    EXPECT_EQ(spooledNames(), QStringList({"copying.ps", "refused.ps"}));
}

TEST_F(HotFolderObserverTest, FileInUseIsSkippedFirstAndEndsTheScanLater)
{
    drop(QStringLiteral("a.ps"));
    drop(QStringLiteral("b.ps"));
    const int writer = ::open(inFolder(QStringLiteral("a.ps")).toLocal8Bit().constData(), O_WRONLY);
    ASSERT_GE(writer, 0);
    // Whatever the listing order: a file in use is passed over while nothing was handed on,
    // and ends the scan after that. Either way a.ps is not taken while open.
    auto observer = observe();
    EXPECT_FALSE(spooledNames().contains(QStringLiteral("a.ps")));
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
    // Before the engine has installed its spool start the file waits: nothing is refused.
    IfSpoolStarter::setInstance(nullptr);
    observer->inspectFolder();
    IfSpoolStarter::setInstance(&i_oSpool);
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
    jobstoretest::JobStoreFixture::writeFile(hotDir("Live") + QStringLiteral("/a.ps"),
                                             QByteArray("%!PS\n"));
    ASSERT_TRUE(i_oSpool.waitForCalls(1, std::chrono::seconds(20)))
        << i_oWindow.shown().join(QLatin1Char('|')).toStdString()
        << i_oOperator.shown().join(QLatin1Char('|')).toStdString();
    const hottest::SpoolCall call = i_oSpool.calls().front();
    EXPECT_EQ(call.iPrinter, 1);
    EXPECT_EQ(call.sPath, hotDir("Live") + QStringLiteral("/a.ps"));
    EXPECT_EQ(call.iMethod, 0);
    EXPECT_EQ(call.sCondition, QStringLiteral("Live"));
    EXPECT_FALSE(call.bCopy);
    EXPECT_EQ(i_oClock.sleeps(), std::vector<int>{HotFolderObserver::SCAN_SLEEP_MSEC});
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (i_oClock.sleeps().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_FALSE(i_oClock.sleeps().empty());
    controler().stopAllFolder();
    EXPECT_FALSE(controler().isWatching(1));
    EXPECT_TRUE(i_oSpool.calls().empty());
    EXPECT_TRUE(QFile::exists(hotDir("Live") + QStringLiteral("/a.ps")));

    // The next start takes it.
    i_oClock.bHoldUntilStopped = false;
    ASSERT_TRUE(controler().startAllFolder());
    EXPECT_EQ(i_oSpool.calls().size(), 1u);
}

} // namespace
} // namespace kelp::jobstore
