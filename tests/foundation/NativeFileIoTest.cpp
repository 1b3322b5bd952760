/*
 * Exercises NativeFileIo on real files, folders, locks and a share table, checking return codes
 * together with what is left on disk. The fixture points the installation folder and the share
 * table into its own directory through environment variables, and records what the main window is
 * shown so that reported failures can be counted. A folder watch blocks its caller, so it runs on
 * a thread of its own and calls an observer that records events under a mutex. The test thread
 * waits for the start event before it touches the folder, then waits on the recorded state,
 * requests a stop and reads the watch's result.
 */
#include "foundation/native/NativeFileIo.h"

#include "foundation/values/BOOLEAN.h"
#include "foundation/values/INTEGER.h"
#include "foundation/native/IfNativeObserver.h"

#include "LoggingTestSupport.h"
#include "NativeTestSupport.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace kelp::foundation {
namespace {

using nativetest::EnvGuard;
using nativetest::NativeDirGuard;
using nativetest::RecordingMainWindow;
using nativetest::ScopedMainWindow;
using servicetest::readJson;

constexpr int OK = AbRipNativeParent::NATIVE_SUCCESS;
constexpr int FAILED = AbRipNativeParent::NATIVE_FAILED;
// Every wait on another thread ends with the outcome, or once the program stood still
// (test::waitMoving).
template <class Future> bool readyWhileMoving(Future &future)
{
    // Waits in slices of the given milliseconds and reports whether the result arrived. The future
    // is not consumed, so the caller can still call get() afterwards.
    return test::waitMoving([&](int ms) {
        return future.wait_for(std::chrono::milliseconds(ms)) == std::future_status::ready;
    });
}

class NativeFileIoTest : public logtest::SeamFixture {
protected:
    // The paths can use i_oDir because the base class is built before these members. The failure
    // switches start empty, so calls behave normally unless a test says otherwise.
    NativeFileIoTest()
        : i_oFail("KELP_VEX_FAIL", QString()), i_oFailFile("KELP_VEX_FAIL_FILE", QString()),
          i_oInstall("KELP_INSTALL_DIR", i_oDir.path() + QStringLiteral("/install")),
          i_oShares("KELP_SHARES", i_oDir.path() + QStringLiteral("/shares.json")),
          i_oMainWindowGuard(&i_oMainWindow)
    {
    }

    // Joins without normalising, so a spelling such as "src/../src/a.txt" reaches the tested call
    // unchanged.
    QString path(const QString &relative) const { return i_oDir.path() + '/' + relative; }

    // Creates missing parent folders first. A failed ASSERT here leaves this helper but not the
    // calling test, which carries on with the failure recorded. The file is closed, and its
    // content flushed, when the function returns.
    void write(const QString &relative, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Content of a file, or "<none>" when it does not exist.
    QByteArray content(const QString &relative) const
    {
        QFile file(path(relative));
        // The marker keeps a missing file apart from an empty one. A file that exists but cannot
        // be opened gives the marker too.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    NativeDirGuard i_oNativeDir;
    EnvGuard i_oFail;
    EnvGuard i_oFailFile;
    EnvGuard i_oInstall;
    EnvGuard i_oShares;
    RecordingMainWindow i_oMainWindow;
    // Declared after the window it points to, so it is built later and destroyed earlier.
    ScopedMainWindow i_oMainWindowGuard;
};

// Each row runs one call on a freshly built tree, then checks the result, the files it names, the
// empty folder and whether the user was told.
TEST_F(NativeFileIoTest, CopyMoveAndRemoveWorkOnRealFiles)
{
    struct Case {
        const char *sName;
        std::function<int(NativeFileIo &)> fnRun;
        int iResult;
        // Expected contents afterwards, "<none>" for a missing file.
        std::vector<std::pair<QString, QByteArray>> oAfter;
        // True for the rows that must leave the folder "empty" alone; the row that removes it
        // overrides this with false.
        bool bEmptyStays = true;
    };
    const Case cases[] = {
        {"CopyToNewTarget", [&](NativeFileIo &io) {
             return io.copyFile(path("src/a.txt"), path("dst/a.txt"), true); },
         OK, {{"src/a.txt", "source"}, {"dst/a.txt", "source"}}},
        {"CopyReplacesWithFlag", [&](NativeFileIo &io) {
             return io.copyFile(path("src/a.txt"), path("dst/old.txt"), true); },
         OK, {{"dst/old.txt", "source"}}},
        {"CopyKeepsExistingTargetWithoutFlag", [&](NativeFileIo &io) {
             // Without the flag an existing target is a failure, and its old content must survive.
             return io.copyFile(path("src/a.txt"), path("dst/old.txt"), false); },
         FAILED, {{"dst/old.txt", "old"}}},
        {"CopyOntoItselfLeavesTheFileWhole", [&](NativeFileIo &io) {
             // Two spellings of one file. Comparing the paths as text would miss this, and opening
             // the target for writing would then empty the source before it was read.
             return io.copyFile(path("src/a.txt"), path("src/../src/a.txt"), true); },
         FAILED, {{"src/a.txt", "source"}}},
        {"CopyOfMissingSourceFails", [&](NativeFileIo &io) {
             // A failed copy must not leave an empty target behind.
             return io.copyFile(path("src/none.txt"), path("dst/none.txt"), true); },
         FAILED, {{"dst/none.txt", "<none>"}}},
        {"CopyOfFolderFails", [&](NativeFileIo &io) {
             return io.copyFile(path("src"), path("dst/src"), true); },
         FAILED, {{"dst/src", "<none>"}}},
        {"MoveToNewName", [&](NativeFileIo &io) {
             return io.moveFile(path("src/a.txt"), path("dst/b.txt"), true); },
         OK, {{"src/a.txt", "<none>"}, {"dst/b.txt", "source"}}},
        {"MoveReplacesWithFlag", [&](NativeFileIo &io) {
             return io.moveFile(path("src/a.txt"), path("dst/old.txt"), true); },
         OK, {{"src/a.txt", "<none>"}, {"dst/old.txt", "source"}}},
        {"MoveKeepsBothWithoutFlag", [&](NativeFileIo &io) {
             // A refused move must neither replace the target nor remove the source.
             return io.moveFile(path("src/a.txt"), path("dst/old.txt"), false); },
         FAILED, {{"src/a.txt", "source"}, {"dst/old.txt", "old"}}},
        {"MoveOfMissingSourceFails", [&](NativeFileIo &io) {
             return io.moveFile(path("src/none.txt"), path("dst/none.txt"), true); },
         FAILED, {{"dst/none.txt", "<none>"}}},
        {"RemoveFile", [&](NativeFileIo &io) { return io.removeFile(path("src/a.txt")); },
         OK, {{"src/a.txt", "<none>"}}},
        {"RemoveMissingFileFails", [&](NativeFileIo &io) {
             // Removing something that is not there counts as a failure, not as work already done.
             return io.removeFile(path("src/none.txt")); }, FAILED, {}},
        {"RemoveFileRefusesAFolder", [&](NativeFileIo &io) {
             return io.removeFile(path("src")); }, FAILED, {{"src/a.txt", "source"}}},
        {"RemoveEmptyFolder", [&](NativeFileIo &io) {
             return io.removeDirectory(path("empty")); }, OK, {}, false},
        {"RemoveFolderKeepsAFullOne", [&](NativeFileIo &io) {
             // Removal is not recursive: a folder with content is refused and its file stays.
             return io.removeDirectory(path("src")); }, FAILED, {{"src/a.txt", "source"}}},
    };
    NativeFileIo &io = NativeFileIo::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // Earlier rows move, replace or delete these files, so both trees are rebuilt. Otherwise
        // the outcome of a row would depend on its position in the table.
        QDir(path("src")).removeRecursively();
        QDir(path("dst")).removeRecursively();
        write("src/a.txt", "source");
        write("dst/old.txt", "old");
        QDir().mkpath(path("empty"));
        QDir().mkpath(path("dst"));
        // The window's record grows from row to row, so a row is judged by whether it added to the
        // list.
        const QStringList shownBefore = i_oMainWindow.shown();
        EXPECT_EQ(c.fnRun(io), c.iResult);
        for (const auto &[file, expected] : c.oAfter)
            EXPECT_EQ(content(file), expected) << file.toStdString();
        EXPECT_EQ(QFileInfo::exists(path("empty")), c.bEmptyStays);
        // A failure is reported, a success is not.
        EXPECT_EQ(i_oMainWindow.shown().size() > shownBefore.size(), c.iResult != OK);
    }
}

TEST_F(NativeFileIoTest, ACopyKeepsTheSourcesModificationTime)
{
    write("a.txt", "source");
    QFile source(path("a.txt"));
    ASSERT_TRUE(source.open(QIODevice::ReadWrite));
    // Three days back, so a copy stamped with the current time cannot match by chance.
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    ASSERT_TRUE(source.setFileTime(past, QFileDevice::FileModificationTime));
    // Closed before copying, so that the new time is in place when the copy reads it.
    source.close();
    ASSERT_EQ(NativeFileIo::getInstance().copyFile(path("a.txt"), path("b.txt"), true), OK);
    // Compares the two files with each other and not with `past`, because a file system may store
    // times more coarsely than the clock gives them.
    EXPECT_EQ(QFileInfo(path("b.txt")).lastModified(), QFileInfo(path("a.txt")).lastModified());
}

TEST_F(NativeFileIoTest, DiskFiguresComeFromTheDriveOfThePath)
{
    NativeFileIo &io = NativeFileIo::getInstance();
    const qint64 total = io.getDiskSpace(i_oDir.path());
    const qint64 free = io.getDiskFreeSpace(i_oDir.path());
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    // Free space can change between calls on a live drive, so it is held to a range and not to a
    // value.
    EXPECT_LE(free, total);
    // A folder not made yet lies on the drive of its nearest existing parent.
    EXPECT_EQ(io.getDiskSpace(path("not/made/yet")), total);
}

TEST_F(NativeFileIoTest, VersionsComeFromTheResourceBesideTheFile)
{
    struct Case {
        const char *sName;
        QByteArray sResource;  // empty: no resource file
        bool bFileExists;
        int iResult;
        // Left at zeros in the failing rows, where it is not compared.
        std::array<int, 4> aVersion;
    };
    // Exactly four numbers are accepted, with a trailing newline allowed. Each has to fit 16 bits,
    // so 65535 is the largest possible value and 65536 fails. A version resource without the file
    // it belongs to is refused as well.
    const Case cases[] = {
        {"FourNumbers", "1.2.30.4\n", true, OK, {1, 2, 30, 4}},
        {"NoResource", "", true, FAILED, {}},
        {"ThreeNumbers", "1.2.3", true, FAILED, {}},
        {"NumberAbove16Bits", "1.2.3.65536", true, FAILED, {}},
        {"NotANumber", "1.2.x.4", true, FAILED, {}},
        {"ResourceOfAMissingFile", "1.2.3.4", false, FAILED, {}},
    };
    NativeFileIo &io = NativeFileIo::getInstance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // Clears both files so that a resource from the previous row cannot answer for this one.
        // Removing a file that is absent merely returns false.
        QFile::remove(path("Driver.dll"));
        QFile::remove(path("Driver.dll.version"));
        if (c.bFileExists)
            write("Driver.dll", "binary");
        if (!c.sResource.isEmpty())
            write("Driver.dll.version", c.sResource);
        // A value that no valid version holds, so a box that was written to can be noticed.
        INTEGER v1(-7), v2(-7), v3(-7), v4(-7);
        EXPECT_EQ(io.getVersionInfo(path("Driver.dll"), v1, v2, v3, v4), c.iResult);
        if (c.iResult == OK) {
            EXPECT_EQ((std::array<int, 4>{v1.intValue(), v2.intValue(), v3.intValue(),
                                          v4.intValue()}),
                      c.aVersion);
        } else {
            // The boxes keep what they held.
            EXPECT_EQ(v1.intValue() + v2.intValue() + v3.intValue() + v4.intValue(), -28);
        }
    }
}

TEST_F(NativeFileIoTest, TheWindowsFolderIsMadeInTheInstallation)
{
    // The test does not create this folder, so its existence afterwards is the work of the call.
    // The place follows from KELP_INSTALL_DIR, set by the fixture.
    const QString windows = NativeFileIo::getInstance().getWindowsDir();
    EXPECT_EQ(windows, path("install/Windows"));
    EXPECT_TRUE(QFileInfo(windows).isDir());
}

TEST_F(NativeFileIoTest, SharesAreRecordedInTheTable)
{
    NativeFileIo &io = NativeFileIo::getInstance();
    QDir().mkpath(path("hot/Printer 01"));
    const QString folder = path("hot/Printer 01");
    ASSERT_EQ(io.addShareFolder(folder, "Hot01", "Hot folder of printer 1"), OK);
    BOOLEAN sharing;
    // Asks with a detour through ".." and a trailing slash, so the lookup must compare folders and
    // not spellings.
    ASSERT_EQ(io.isSharing(path("hot/../hot/Printer 01/"), sharing), OK);
    EXPECT_TRUE(sharing.booleanValue());
    const QJsonObject recorded = readJson(path("shares.json"))["shares"].toObject()["Hot01"]
                                     .toObject();
    // The table holds the canonical path, with symbolic links resolved, which may differ from the
    // text passed in.
    EXPECT_EQ(recorded["path"].toString(), QFileInfo(folder).canonicalFilePath());
    EXPECT_EQ(recorded["comment"].toString(), "Hot folder of printer 1");

    struct Refused {
        const char *sName;
        QString sFolder;
        QString sShare;
    };
    // Each row has a single reason for refusal. "HOT01" collides with the recorded "Hot01" because
    // share names are compared without regard to case.
    const Refused refused[] = {
        {"NameInUseIgnoringCase", folder, "HOT01"},
        {"EmptyName", folder, ""},
        {"DotDot", folder, ".."},
        {"SlashInName", folder, "a/b"},
        {"BackslashInName", folder, "a\\b"},
        {"ControlCharacter", folder, QString("a") + QChar(9)},
        {"FolderMissing", path("hot/none"), "Hot02"},
    };
    // Taken after the one accepted share. Comparing whole file contents shows that a refused call
    // left the table exactly as it was, formatting included.
    const QByteArray before = kelp::test::readAll(path("shares.json"));
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.sName);
        EXPECT_EQ(io.addShareFolder(r.sFolder, r.sShare, ""), FAILED);
    }
    EXPECT_EQ(kelp::test::readAll(path("shares.json")), before);

    EXPECT_EQ(io.removeShareFolder("Nope"), FAILED);
    // Removal ignores case as well, so "hot01" finds "Hot01".
    EXPECT_EQ(io.removeShareFolder("hot01"), OK);
    ASSERT_EQ(io.isSharing(folder, sharing), OK);
    // The same box held true before, so this also shows that the call writes a negative answer.
    EXPECT_FALSE(sharing.booleanValue());
}

TEST_F(NativeFileIoTest, AFileIsInUseWhileAnotherDescriptorLocksIt)
{
    write("job.ps", "%!PS");
    // The lock calls below are plain POSIX and need the path in the file system's encoding.
    const QByteArray file = QFile::encodeName(path("job.ps"));
    NativeFileIo &io = NativeFileIo::getInstance();
    EXPECT_FALSE(io.isUsing(path("job.ps")));
    // A missing file counts as not in use; it is not an error here.
    EXPECT_FALSE(io.isUsing(path("missing.ps")));

    struct Case {
        const char *sName;
        // Places one kind of lock on the descriptor and tells whether it was obtained.
        std::function<bool(int)> fnLock;
    };
    const Case cases[] = {
        {"RecordLockOfOpenFileDescription", [](int fd) {
             // Zeroing matters: a length of 0 locks to the end of the file, and this command
             // requires the process field to be 0. The lock belongs to the open file description,
             // so it conflicts even within one process.
             struct flock lock {};
             lock.l_type = F_WRLCK;
             lock.l_whence = SEEK_SET;
             return ::fcntl(fd, F_OFD_SETLK, &lock) == 0; }},
        {"ProcessRecordLock", [](int fd) {
             // This lock belongs to the process, so an ordinary record-lock request from the same
             // process would meet no conflict; isUsing has to notice it all the same. It is also a
             // shared lock, which conflicts with a write lock but not with another read lock.
             struct flock lock {};
             lock.l_type = F_RDLCK;
             lock.l_whence = SEEK_SET;
             return ::fcntl(fd, F_SETLK, &lock) == 0; }},
        {"WholeFileLock", [](int fd) { return ::flock(fd, LOCK_SH | LOCK_NB) == 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        // Opened for reading and writing, because a write record lock needs a writable descriptor
        // and a read lock a readable one. A new descriptor per row keeps the locks apart, since
        // closing it releases them.
        const int fd = ::open(file.constData(), O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(c.fnLock(fd));
        EXPECT_TRUE(io.isUsing(path("job.ps")));
        ::close(fd);
        EXPECT_FALSE(io.isUsing(path("job.ps")));
    }
}

// Records the watch protocol; every wait on it is bounded.
class WatchObserver final : public IfNativeObserver {
public:
    // What the watch thread saw during one inspectFolder call. It is captured at once because the
    // files may have changed by the time the test looks.
    struct Inspection {
        bool bSyncSeen;  // whether the test's sync marker existed
        QByteArray sContent;  // the watched file's content at that moment
    };

    // For tests that follow the events and the result but not the content of a file.
    WatchObserver() = default;
    WatchObserver(QString file, QString sync) : i_sFile(std::move(file)), i_sSync(std::move(sync))
    {
    }

    void notifyStart() override { _add(QStringLiteral("start")); }
    void inspectFolder() override
    {
        // The disk is read before the lock is taken, so a slow read does not hold up the test
        // thread.
        QFile file(i_sFile);
        Inspection seen{QFileInfo::exists(i_sSync),
                        file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
        std::scoped_lock guard(i_oLock);
        // The snapshot and its event are added under one lock, so a waiting test sees both or
        // neither.
        i_oInspection_l.push_back(seen);
        i_sEvent_l.append(QStringLiteral("inspect"));
        i_oChanged.notify_all();
    }
    // Called on the watch thread; the flag it reads is set by the test through requestStop.
    bool queryStop() override
    {
        std::scoped_lock guard(i_oLock);
        return i_bStop;
    }
    void notifyStop() override { _add(QStringLiteral("stop")); }

    // Sets the flag without waking anyone. The watch ends when it next asks queryStop, so the
    // caller still has to wait for the result.
    void requestStop()
    {
        std::scoped_lock guard(i_oLock);
        i_bStop = true;
    }
    // Waits until the condition on the recorded state holds (checked under the lock); false
    // when the bound ran out.
    bool waitFor(const std::function<bool()> &condition)
    {
        // The wait releases this lock while it sleeps and holds it again whenever the condition
        // runs. A condition must therefore read the members directly: calling events() or
        // inspections() from it would lock the same mutex twice.
        std::unique_lock guard(i_oLock);
        return test::waitMoving([&](int ms) {
            return i_oChanged.wait_for(guard, std::chrono::milliseconds(ms), condition);
        });
    }
    bool waitStarted()
    {
        return waitFor([this] { return i_sEvent_l.contains(QStringLiteral("start")); });
    }
    bool waitInspections(std::size_t count)
    {
        // At least the count, since one change in the folder may lead to more than one inspection.
        return waitFor([this, count] { return i_oInspection_l.size() >= count; });
    }
    // Waits for an inspection that saw the watched file with this content.
    bool waitContent(const QByteArray &content)
    {
        // Searches all snapshots and not just the latest, because a further inspection may already
        // have followed the wanted one.
        return waitFor([this, &content] {
            return std::any_of(i_oInspection_l.begin(), i_oInspection_l.end(),
                               [&](const Inspection &seen) { return seen.sContent == content; });
        });
    }
    std::vector<Inspection> inspections()
    {
        std::scoped_lock guard(i_oLock);
        // Returns a copy, so the caller can loop over it while the watch thread goes on adding.
        return i_oInspection_l;
    }
    QStringList events()
    {
        std::scoped_lock guard(i_oLock);
        return i_sEvent_l;
    }

private:
    void _add(const QString &event)
    {
        std::scoped_lock guard(i_oLock);
        i_sEvent_l.append(event);
        i_oChanged.notify_all();
    }

    // Constant after construction, which is why inspectFolder may read both paths without the
    // lock.
    const QString i_sFile;
    const QString i_sSync;
    // Guards the events, the inspections and the stop flag, which the watch thread and the test
    // thread share.
    std::mutex i_oLock;
    std::condition_variable i_oChanged;
    QStringList i_sEvent_l;
    std::vector<Inspection> i_oInspection_l;
    bool i_bStop = false;
};

// One watch on its own thread, stopped and joined at the end whatever happened.
class Watch {
public:
    // The observer is kept by reference and used from the other thread, so it must outlive this
    // object. Declaring it before the Watch in a test gives that order.
    Watch(const QString &folder, WatchObserver &observer) : i_oObserver(observer)
    {
        // The folder is captured by value, because callers pass temporaries that are gone once the
        // constructor has returned.
        i_oResult = std::async(std::launch::async, [folder, &observer] {
            return NativeFileIo::getInstance().folderWatching(folder, &observer);
        });
    }
    ~Watch()
    {
        // Requested before waiting, or the wait would have no end when a failed ASSERT leaves a
        // test early.
        i_oObserver.requestStop();
        // The future is no longer valid once result() has taken its value, and waiting on it then
        // would be undefined.
        if (i_oResult.valid())
            i_oResult.wait();
    }
    // The watch's result once it has ended; nullopt while it still runs after the bound.
    std::optional<int> result()
    {
        // Checked before get(), which would block without a limit. Call result() once per watch,
        // since get() uses up the future.
        if (!readyWhileMoving(i_oResult))
            return std::nullopt;
        return i_oResult.get();
    }
    bool isRunning()
    {
        // A wait of zero seconds just polls.
        return i_oResult.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }

private:
    WatchObserver &i_oObserver;
    std::future<int> i_oResult;
};

TEST_F(NativeFileIoTest, AFileReachesTheObserverOnceItIsClosed)
{
    const QString hot = path("hot");
    QDir().mkpath(hot);
    WatchObserver observer(hot + "/job.ps", hot + "/sync");
    Watch watch(hot, observer);
    // A change made before the watch is up could go unnoticed, so nothing is touched until the
    // start event is in.
    ASSERT_TRUE(observer.waitStarted());

    // Created and written but still open: no inspection; the sync folder's creation is the
    // first thing the observer may hear of.
    QFile file(hot + "/job.ps");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%!PS\n");
    // Pushes the bytes out of Qt's buffer, so the file really is written to while it stays open.
    file.flush();
    // Creating the folder is a change the watch does report. An inspection set off earlier by the
    // open file would have found no marker and recorded bSyncSeen as false.
    ASSERT_TRUE(QDir().mkdir(hot + "/sync"));
    ASSERT_TRUE(observer.waitInspections(1));
    for (const auto &seen : observer.inspections())
        EXPECT_TRUE(seen.bSyncSeen);

    file.write("showpage\n");
    file.close();
    // The complete text, with both lines, can be seen only in an inspection after the second
    // write.
    EXPECT_TRUE(observer.waitContent("%!PS\nshowpage\n"));

    // A file moved in counts as well.
    write("elsewhere.ps", "%!PS");
    // Earlier steps caused an unknown number of inspections, so the test waits for one beyond the
    // current count. The file was written outside the watched folder, which leaves the rename as
    // the change to notice.
    const std::size_t before = observer.inspections().size();
    ASSERT_TRUE(QFile::rename(path("elsewhere.ps"), hot + "/moved.ps"));
    EXPECT_TRUE(observer.waitInspections(before + 1));

    observer.requestStop();
    EXPECT_EQ(watch.result(), std::optional<int>(OK));
    const QStringList events = observer.events();
    EXPECT_EQ(events.value(0), "start");
    // The list is read after the result has arrived, so the watch has finished and "stop" must be
    // its last entry.
    EXPECT_EQ(events.value(events.size() - 1), "stop");
}

TEST_F(NativeFileIoTest, AWatchEndsWithAFailureWhenItCannotBeginOrTheFolderGoes)
{
    {
        WatchObserver observer;
        Watch watch(path("missing"), observer);
        // No stop was requested: the watch fails by itself because the folder does not exist.
        // "start" is missing from the events for the same reason.
        EXPECT_EQ(watch.result(), std::optional<int>(FAILED));
        // The observer still learns that the watch is over.
        EXPECT_EQ(observer.events(), QStringList{"stop"});
    }
    {
        QDir().mkpath(path("going"));
        WatchObserver observer;
        Watch watch(path("going"), observer);
        // Makes sure the folder disappears from under a running watch. Removed earlier, it would
        // repeat the case above.
        ASSERT_TRUE(observer.waitStarted());
        ASSERT_TRUE(QDir(path("going")).removeRecursively());
        EXPECT_EQ(watch.result(), std::optional<int>(FAILED));
        EXPECT_TRUE(observer.events().endsWith("stop"));
    }
}

TEST_F(NativeFileIoTest, TwoWatchesBlockWhileOtherCallsStillRun)
{
    QDir().mkpath(path("hot1"));
    QDir().mkpath(path("hot2"));
    write("src.txt", "data");
    WatchObserver first;
    WatchObserver second;
    Watch watch1(path("hot1"), first);
    Watch watch2(path("hot2"), second);
    ASSERT_TRUE(first.waitStarted());
    ASSERT_TRUE(second.waitStarted());

    // From a third thread, with both watchers blocked in the library.
    auto copy = std::async(std::launch::async, [&] {
        // Had a blocked watch held a lock shared by the whole library, this copy could not finish
        // before the watches were stopped.
        return NativeFileIo::getInstance().copyFile(path("src.txt"), path("copy.txt"), true);
    });
    // A bounded wait, so a blocked copy fails the test here and not in an endless get().
    ASSERT_TRUE(readyWhileMoving(copy));
    EXPECT_EQ(copy.get(), OK);
    EXPECT_EQ(content("copy.txt"), "data");
    // Both watches must still be running, or the copy would not have shown that the calls overlap.
    EXPECT_TRUE(watch1.isRunning());
    EXPECT_TRUE(watch2.isRunning());

    first.requestStop();
    second.requestStop();
    EXPECT_EQ(watch1.result(), std::optional<int>(OK));
    EXPECT_EQ(watch2.result(), std::optional<int>(OK));
}

// An observer that throws is reported and ends the watch instead of running it forever.
TEST_F(NativeFileIoTest, AnObserverThatThrowsEndsTheWatch)
{
    class Throwing final : public IfNativeObserver {
    public:
        // Written by the watch thread and read by the test thread, hence atomic.
        std::atomic<bool> bStopped{false};
        void notifyStart() override {}
        void inspectFolder() override {}
        // Throws at the question the watch asks to learn whether to stop, so it never receives an
        // answer.
        bool queryStop() override { throw std::runtime_error("observer broke"); }
        void notifyStop() override { bStopped = true; }
    } observer;
    // Started directly because Watch accepts just a WatchObserver, which this observer is not.
    auto watch = std::async(std::launch::async, [&] {
        return NativeFileIo::getInstance().folderWatching(i_oDir.path(), &observer);
    });
    ASSERT_TRUE(readyWhileMoving(watch));
    // The exception does not reach the future, where get() would throw it again. The watch returns
    // OK and still calls notifyStop.
    EXPECT_EQ(watch.get(), OK);
    EXPECT_TRUE(observer.bStopped);
}

} // namespace
} // namespace kelp::foundation
