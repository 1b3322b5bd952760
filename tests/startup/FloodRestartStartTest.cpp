// A flood of files in the demo's hot folder across kills and a full disk: the program started
// again and again on one demo installation, each start in a process of its own. Two starts are
// killed while the hot folder's files are being taken in, one runs out of disk room in the
// middle of its intakes and spools, and the last start takes in what is left. Every dropped
// file is then either a listed job holding the file whole or whole in its hot folder, and
// nothing beside the installation changed.
#include "DemoProgramTest.h"

#include "foundation/monitors/DiskStatControler.h"
#include "foundation/files/DurableFile.h"
#include "jobstore/JobDir.h"
#include "shell/AbJobTableModel.h"
#include "shell/JobInfo.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <map>

#include <unistd.h>

namespace kelp::startuptest {
namespace {

// Where one start writes what it saw, the installation and stores it starts on, and how it
// runs: "killed" (the test kills it), "full" (the disk fills up under its intakes) or "last".
constexpr const char *FLOOD_RECORD = "KELP_FLOOD_RECORD";
constexpr const char *FLOOD_DEMO = "KELP_FLOOD_DEMO";
constexpr const char *FLOOD_STORES = "KELP_FLOOD_STORES";
constexpr const char *FLOOD_RUN = "KELP_FLOOD_RUN";
// The test that makes one such start.
constexpr const char *FLOOD_ONE_START =
    "FloodRestartStartTest.DISABLED_OneStartOfTheKeptInstallation";

constexpr int FLOOD = 200;

QString floodName(int i)
{
    return QStringLiteral("flood-%1.ps").arg(i, 3, 10, QLatin1Char('0'));
}

// Each file its own bytes, so a file swapped for another or cut short shows.
QByteArray floodBytes(int i)
{
    return "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n% " + floodName(i).toUtf8()
        + "\n0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";
}

bool dropFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        && file.write(bytes) == bytes.size();
}

// The disk of the "full" start: it fills up once that many taken files' origin notes are on
// it, while more intakes and spools are under way. From then on no free space is read and every
// sync of a written file fails; before, the room is plenty.
struct FillingDisk {
    static constexpr int NOTES_BEFORE_FULL = 12;
    static inline std::atomic<int> iNotes{0};
    static inline std::atomic<bool> bFull{false};

    static int sync(int fd)
    {
        if (bFull)
            return ENOSPC;
        const QString path = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
        if (QFileInfo(path).fileName().startsWith(QLatin1String("TakenFrom.json"))
            && ++iNotes > NOTES_BEFORE_FULL) {
            bFull = true;
            return ENOSPC;
        }
        return ::fdatasync(fd) == 0 ? 0 : errno;
    }
    static std::int64_t freeSpace(const QString &)
    {
        return bFull ? 0 : std::int64_t(1) << 40;
    }
};

class FloodRestartStartTest : public DemoProgramTest {
protected:
    QString hotFolder() const { return demo() + QStringLiteral("/Hot/Demo"); }

    // The dropped files standing in the hot folder.
    int floodInHotFolder() const
    {
        return int(QDir(hotFolder()).entryList({QStringLiteral("flood-*.ps")}, QDir::Files).size());
    }

    // The listed jobs of dropped files: the file name, then whether the job holds the file
    // whole (its path otherwise).
    QStringList listedFlood() const
    {
        QStringList listed;
        const int column = i_pList->findColumn(QString::fromLatin1(shell::JobInfo::FILE));
        for (int row = 0; row < i_pList->rowCount(); ++row) {
            const QString name = i_pList->getValueAt(row, column).toString();
            const std::optional<shell::JobInfo> job = i_pList->getJob(row);
            if (!name.startsWith(QLatin1String("flood-")) || !job)
                continue;
            const std::shared_ptr<jobstore::JobDir> dir = i_pStore->getJobDir(job->getSubDir());
            const QString input = dir ? dir->getInputFilePath() : QString();
            const bool whole = test::readAll(input) == floodBytes(name.mid(6, 3).toInt());
            listed << name + QLatin1Char('\t')
                    + (whole ? QStringLiteral("whole") : QStringLiteral("not whole: ") + input);
        }
        return listed;
    }

    // One start, as the run asks.
    void runAndRecord(const QString &record, const QString &run)
    {
        // The operator gives up on a save the full disk refuses rather than trying for ever.
        if (run == QLatin1String("full"))
            i_pPresenter->answerNoWhile([] { return bool(FillingDisk::bFull); });
        started();
        if (HasFatalFailure())
            return;
        QFile out(record);
        if (run == QLatin1String("killed")) {
            // Running until killed; the test watches the hot folder.
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write("started");
            return;
        }
        if (run == QLatin1String("full")) {
            // The disk filled up under the intakes: what was under way has ended.
            ASSERT_TRUE(test::waitUntil([] { return FillingDisk::bFull && idle(); }))
                << test::str(said());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write("full");
            return;
        }
        // The last start: every file a listed job or in its hot folder (a file being taken in
        // is neither yet), and the hot folder left only with what the full job list has no
        // room for. The spools behind the jobs are not waited for: a job is listed once made.
        ASSERT_TRUE(test::waitUntil([&] {
            const int inHot = floodInHotFolder();
            return listedFlood().size() + inHot == FLOOD
                && (inHot == 0 || !i_pStore->checkJobCount());
        })) << test::str(said()) << "\nlisted " << listedFlood().size() << ", in the hot folder "
            << floodInHotFolder();
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(listedFlood().join(u'\n').toUtf8());
    }

    QProcessEnvironment startEnvironment(const QString &record, const QString &run) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(FLOOD_RECORD), record);
        env.insert(QString::fromLatin1(FLOOD_DEMO), demo());
        env.insert(QString::fromLatin1(FLOOD_STORES), i_oStore.path());
        env.insert(QString::fromLatin1(FLOOD_RUN), run);
        return env;
    }

    // A start killed once at least taken more of the dropped files left the hot folder.
    void killedStart(int start, int taken)
    {
        const QString record = i_oRecords->filePath(QStringLiteral("flood-%1.txt").arg(start));
        QProcess program;
        program.setProcessEnvironment(startEnvironment(record, QStringLiteral("killed")));
        program.setProcessChannelMode(QProcess::MergedChannels);
        const int before = floodInHotFolder();
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_also_run_disabled_tests"),
                       QStringLiteral("--gtest_filter=%1")
                           .arg(QString::fromLatin1(FLOOD_ONE_START))});
        const bool taking = test::waitUntil([&] {
            return floodInHotFolder() <= before - taken || program.state() == QProcess::NotRunning;
        });
        const bool running = program.state() == QProcess::Running;
        if (running)
            ::kill(pid_t(program.processId()), SIGKILL);
        program.waitForFinished(START_BOUND_MS);
        const QString output = QString::fromLocal8Bit(program.readAll());
        EXPECT_TRUE(taking && running)
            << "start " << start << " took no files or ended by itself:\n"
            << test::str(output);
    }

    // Every file below folder by its path inside it, with a digest of its bytes.
    static std::map<QString, QByteArray> filesBelow(const QString &folder)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.emplace(QDir(folder).relativeFilePath(path),
                          QCryptographicHash::hash(test::readAll(path),
                                                   QCryptographicHash::Sha256));
        }
        return files;
    }

    // After a start that did not end by itself: every dropped file still whole somewhere in
    // the installation (in its hot folder, a job folder or the error folder).
    void expectEveryFileKept(int start)
    {
        std::map<QString, int> copies;
        for (const auto &[path, digest] : filesBelow(demo())) {
            const QString name = path.section(u'/', -1);
            if (name.startsWith(QLatin1String("flood-"))
                && digest == QCryptographicHash::hash(floodBytes(name.mid(6, 3).toInt()),
                                                      QCryptographicHash::Sha256))
                ++copies[name];
        }
        QStringList notOnce;
        for (int i = 0; i < FLOOD; ++i)
            if (copies[floodName(i)] != 1)
                notOnce << QStringLiteral("%1 (%2 whole)")
                               .arg(floodName(i))
                               .arg(copies[floodName(i)]);
        EXPECT_TRUE(notOnce.isEmpty())
            << "after start " << start << ", not whole once: " << test::str(notOnce.join(u' '));
    }

    // Made by the test that starts the program, not by the starts it kills (which could not
    // remove them).
    std::optional<QTemporaryDir> i_oRecords;
    // The folder the installation is made in, with a file of its own beside it.
    std::optional<QTemporaryDir> i_oBeside;
};

TEST_F(FloodRestartStartTest, EveryDroppedFileIsAWholeJobOrWholeInItsHotFolder)
{
    i_oRecords.emplace();
    i_oBeside.emplace();
    ASSERT_TRUE(dropFile(i_oBeside->filePath(QStringLiteral("own.txt")), "not the program's"));
    const std::map<QString, QByteArray> beside = filesBelow(i_oBeside->path());
    i_sKeptDemo = i_oBeside->filePath(QStringLiteral("Kelp"));
    i_oInstall.set(i_sKeptDemo);
    makeDemoInstallation(demo());
    if (HasFatalFailure())
        return;
    for (int i = 0; i < FLOOD; ++i)
        ASSERT_TRUE(dropFile(hotFolder() + QLatin1Char('/') + floodName(i), floodBytes(i)));

    killedStart(1, 30);
    expectEveryFileKept(1);
    if (HasFailure())
        return;
    const QString full = i_oRecords->filePath(QStringLiteral("flood-2.txt"));
    EXPECT_EQ(runOneStart(FLOOD_ONE_START, startEnvironment(full, QStringLiteral("full")), full, 2),
              QStringList{QStringLiteral("full")});
    expectEveryFileKept(2);
    if (HasFailure())
        return;
    killedStart(3, 20);
    expectEveryFileKept(3);
    if (HasFailure())
        return;
    const QString last = i_oRecords->filePath(QStringLiteral("flood-4.txt"));
    const QStringList listed =
        runOneStart(FLOOD_ONE_START, startEnvironment(last, QStringLiteral("last")), last, 4);
    if (HasFailure())
        return;

    // Whether each job held its file whole was read by the last start itself, before its end
    // cancelled the spools still under way.
    std::map<QString, QString> jobs;
    for (const QString &line : listed) {
        const QString name = line.section(u'\t', 0, 0);
        EXPECT_TRUE(jobs.emplace(name, line.section(u'\t', 1)).second)
            << test::str(name) << " is listed twice";
    }
    const std::map<QString, QByteArray> installed = filesBelow(demo());
    for (int i = 0; i < FLOOD; ++i) {
        const QString name = floodName(i);
        SCOPED_TRACE(test::str(name));
        const QString inHot = hotFolder() + QLatin1Char('/') + name;
        const auto job = jobs.find(name);
        const bool listedJob = job != jobs.end();
        EXPECT_NE(listedJob, QFileInfo::exists(inHot))
            << "a listed job: " << listedJob << ", in the hot folder: " << QFileInfo::exists(inHot);
        if (listedJob) {
            EXPECT_EQ(test::str(job->second), "whole");
        } else if (QFileInfo::exists(inHot)) {
            EXPECT_EQ(test::readAll(inHot), floodBytes(i));
        }
        if (!HasFailure())
            continue;
        // Where the file is, to tell what went wrong.
        for (const auto &[path, digest] : installed)
            if (path.endsWith(QLatin1Char('/') + name))
                ADD_FAILURE() << "found at " << test::str(path);
        return;
    }
    std::map<QString, QByteArray> besideNow = filesBelow(i_oBeside->path());
    std::erase_if(besideNow, [](const auto &file) { return file.first.startsWith(u"Kelp/"); });
    EXPECT_EQ(besideNow, beside);
}

// One start of the program on the installation the test above kept, run by that test in a
// process of its own; skipped in a plain run of the suite.
TEST_F(FloodRestartStartTest, DISABLED_OneStartOfTheKeptInstallation)
{
    const QString record = qEnvironmentVariable(FLOOD_RECORD);
    ASSERT_FALSE(record.isEmpty());
    adoptInstallation(qEnvironmentVariable(FLOOD_DEMO), qEnvironmentVariable(FLOOD_STORES));
    // The fixture's own folders go unused here; a killed start would leave them behind.
    i_oDemo.remove();
    i_oStore.remove();
    program::ProgramWiring::install();
    const QString run = qEnvironmentVariable(FLOOD_RUN);
    if (run == QLatin1String("full")) {
        foundation::DurableFile::setSyncForTest(&FillingDisk::sync);
        foundation::DiskStatControler::setFreeSpaceReader(&FillingDisk::freeSpace);
    }
    startProgram({}, [&] {
        runAndRecord(record, run);
        if (run != QLatin1String("killed") || HasFatalFailure())
            QCoreApplication::exit(0);
    });
}

} // namespace
} // namespace kelp::startuptest
