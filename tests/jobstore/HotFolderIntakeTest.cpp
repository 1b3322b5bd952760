// A hot folder's watcher handing its files to the job store's real intake: which names and
// kinds of file become jobs (with their bytes and names as dropped) and which stay in the
// folder with a message, and the order the jobs of one look get their keys in. The watcher
// scans on the test's thread with a clock that never sleeps; the intakes run side by side on
// the watcher's own threads.
#include "HotFolderTestSupport.h"
#include "IntakeTestSupport.h"

#include "jobmodel/XmlSpool.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <optional>

namespace kelp::jobstore {
namespace {

constexpr int HotIntakeCL = foundation::MethodLiteral::IDX_COLOR;

// The job store's making of jobs as its own intake runs it (without an engine to start their
// spools), recording each job's key by the file it was made from. beforeIntake runs on the
// intake's thread before the store is asked.
class StoreSpool final : public HotFolderIntake {
public:
    explicit StoreSpool(std::shared_ptr<jobmodel::PropCondition> condition)
        : i_pCondition(std::move(condition))
    {
    }
    bool takeFile(int printerNo, const QString &inputPath, int, const QString &, bool copy,
                  IntakeTurn::Seat seat) override
    {
        if (fnBeforeIntake)
            fnBeforeIntake(inputPath);
        foundation::STRING key;
        const bool made = ClDirControler::getInstance().createJob(printerNo, inputPath, key,
                                                                  i_pCondition.get(), copy, seat);
        std::scoped_lock lock(i_oLock);
        if (made)
            i_oKey_m[QFileInfo(inputPath).fileName()] = key.getString();
        return made;
    }
    bool hasRoom(int) override { return ClDirControler::getInstance().checkJobCount(); }
    // As the engine's spool start: room for as many intakes at once as a look runs.
    int queryRoomLeft(int method) override { return hasRoom(method) ? 8 : 0; }
    std::map<QString, QString> keys()
    {
        std::scoped_lock lock(i_oLock);
        return i_oKey_m;
    }

    std::function<void(const QString &)> fnBeforeIntake;

private:
    std::shared_ptr<jobmodel::PropCondition> i_pCondition;
    std::mutex i_oLock;
    std::map<QString, QString> i_oKey_m;
};

class HotFolderIntakeTest : public intaketest::StoreFixture {
protected:
    HotFolderIntakeTest()
        : i_oTables(i_oDir.path()),
          i_oDisk(i_oDir.path()),
          i_oSpool(makeCondition(QStringLiteral("Banner"), 1)),
          i_pPrevClock(HotFolderObserver::setClock(&i_oClock)),
          i_pPrevSpool(HotFolderIntake::setInstance(&i_oSpool))
    {
        addPrinter(1, QStringLiteral("010501"));
        // The program's own texts, so a message shows the name it was given.
        test::copyProgramTexts(i_oDir.path());
        foundation::MsgLocalizer::resetForTest();
        foundation::IfMainWindowHolder::setInstance(&i_oWindow);
        i_pHot = std::make_shared<settings::PropHotFolder>(1);
        i_pHot->set(QString::fromLatin1(settings::PropHotFolder::KEY_HOT_DIR), folder());
        i_pHot->set(QString::fromLatin1(settings::PropHotFolder::KEY_CONDITION),
                    QStringLiteral("Banner"));
        i_pHot->set(QString::fromLatin1(settings::PropHotFolder::KEY_METHOD), HotIntakeCL);
        QDir().mkpath(folder());
        QDir().mkpath(outside());
        EXPECT_TRUE(ClDirControler::getInstance().listupDirs());
    }
    ~HotFolderIntakeTest() override
    {
        foundation::IfMainWindowHolder::setInstance(nullptr);
        foundation::MsgLocalizer::resetForTest();
        HotFolderIntake::setInstance(i_pPrevSpool);
        HotFolderObserver::setClock(i_pPrevClock);
    }

    QString folder() const { return i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01"); }
    QString outside() const { return i_oDir.path() + QStringLiteral("/Elsewhere"); }
    QString inFolder(const QString &name) const { return folder() + QLatin1Char('/') + name; }
    // One scan as the controller's first one: the files whose grace passes are handed on; then,
    // while fewer than jobs were made, up to two more scans of the same watching period.
    void scanOnce(int jobs = 0)
    {
        HotFolderObserver observer(1, 1, [hot = i_pHot](int n) { return n == 1 ? hot : nullptr; });
        for (int more = 0; more < 2 && i_oSpool.keys().size() < size_t(jobs); ++more)
            observer.update();
    }
    static bool isEntry(const QString &path)
    {
        struct stat info {};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
    }
    // The job made from the file of that name: its input's path, bytes and listed name.
    struct Made {
        QString sPath;
        QByteArray oBytes;
        QString sListed;
    };
    std::optional<Made> madeFrom(const QString &name)
    {
        const auto keys = i_oSpool.keys();
        const auto found = keys.find(name);
        if (found == keys.end())
            return std::nullopt;
        JobDir job(HotIntakeCL, orgDir(HotIntakeCL) + QLatin1Char('/') + found->second);
        const QString path = job.getInputFilePath();
        return Made{path, readBytes(path), job.getInputFileName()};
    }

    struct OddCase {
        const char *behaviour;
        QString sName;
        // Makes the entry in the hot folder.
        std::function<void(const QString &path)> make;
        bool bTaken;
        const char *message;  // the message key that names a file left in the folder
    };
    // Odd names and entries that are no plain files, beside a file elsewhere that links lead
    // to.
    std::vector<OddCase> oddCases()
    {
        writeFile(outside() + QStringLiteral("/target.ps"), c_oSecret);
        const auto plain = [](const QByteArray &bytes) {
            return [bytes](const QString &path) { writeFile(path, bytes); };
        };
        const auto link = [](const QByteArray &target) {
            return [target](const QString &path) {
                ASSERT_EQ(::symlink(target.constData(), QFile::encodeName(path).constData()), 0);
            };
        };
        const QByteArray elsewhere = QFile::encodeName(outside() + QStringLiteral("/target.ps"));
        return {
            {"a plain name", QStringLiteral("plain.ps"), plain("%!PS plain\n"), true, nullptr},
            {"letters beyond Latin-1", QString::fromUtf8("ü-ñ-日本.ps"), plain("%!PS unicode\n"),
             true, nullptr},
            {"characters the property file escapes", QStringLiteral(" lead#=:!.ps"),
             plain("%!PS escaped\n"), true, nullptr},
            {"a tab", QStringLiteral("tab\t.ps"), plain("%!PS tab\n"), false, "EJ1_HOT025_NAME"},
            {"a line break", QStringLiteral("new\nline.ps"), plain("%!PS newline\n"), false,
             "EJ1_HOT025_NAME"},
            {"a backslash", QStringLiteral("back\\slash.ps"), plain("%!PS backslash\n"), false,
             "EJ1_HOT025_NAME"},
            {"a link to a file elsewhere", QStringLiteral("elsewhere.ps"), link(elsewhere), false,
             "EJ1_HOT026_NOT_PLAIN"},
            {"a link to a system file", QStringLiteral("passwd.ps"), link("/etc/passwd"), false,
             "EJ1_HOT026_NOT_PLAIN"},
            {"a relative link out of the folder", QStringLiteral("hostname.ps"),
             link("../../etc/hostname"), false, "EJ1_HOT026_NOT_PLAIN"},
            {"a link leading nowhere", QStringLiteral("dangling.ps"), link("no-such-file"), false,
             "EJ1_HOT026_NOT_PLAIN"},
            {"a pipe", QStringLiteral("pipe.ps"),
             [](const QString &path) {
                 ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
             },
             false, "EJ1_HOT026_NOT_PLAIN"},
            {"a socket", QStringLiteral("socket.ps"),
             [](const QString &path) {
                 const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                 ASSERT_GE(fd, 0);
                 sockaddr_un address{};
                 address.sun_family = AF_UNIX;
                 const QByteArray native = QFile::encodeName(path);
                 ASSERT_LT(size_t(native.size()), sizeof(address.sun_path));
                 std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
                 ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address),
                                  sizeof(address)),
                           0);
                 ::close(fd);
             },
             false, "EJ1_HOT026_NOT_PLAIN"},
            {"a folder", QStringLiteral("folder.ps"),
             [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); }, false,
             "EJ1_HOT026_NOT_PLAIN"},
        };
    }
    // Makes the cases' entries; what each held (a link: what it leads to, if anything).
    std::map<QString, QByteArray> dropOdd(const std::vector<OddCase> &cases)
    {
        std::map<QString, QByteArray> dropped;
        for (const OddCase &c : cases) {
            c.make(inFolder(c.sName));
            // Only plain files are read: a pipe would wait for a writer.
            struct stat info {};
            const bool plain =
                ::lstat(QFile::encodeName(inFolder(c.sName)).constData(), &info) == 0
                && S_ISREG(info.st_mode);
            dropped[c.sName] = plain
                                   ? readBytes(inFolder(c.sName))
                                   : QByteArray();
        }
        return dropped;
    }
    // Each taken file is its job's input, whole, under its name, and gone from the folder; each
    // other stays as it was, named once in a message; the file elsewhere is as it was.
    void checkOdd(const std::vector<OddCase> &cases, const std::map<QString, QByteArray> &dropped)
    {
        const QStringList shown = i_oWindow.shown();
        for (const OddCase &c : cases) {
            SCOPED_TRACE(c.behaviour);
            const std::optional<Made> made = madeFrom(c.sName);
            if (c.bTaken) {
                ASSERT_TRUE(made) << "no job";
                EXPECT_EQ(QFileInfo(made->sPath).fileName(), c.sName);
                EXPECT_EQ(made->oBytes, dropped.at(c.sName));
                EXPECT_EQ(made->sListed, c.sName);
                EXPECT_FALSE(isEntry(inFolder(c.sName)));
                continue;
            }
            EXPECT_FALSE(made) << "became a job";
            EXPECT_TRUE(isEntry(inFolder(c.sName))) << "gone from the hot folder";
            if (!dropped.at(c.sName).isEmpty()) {
                EXPECT_EQ(readBytes(inFolder(c.sName)), dropped.at(c.sName));
            }
            QString named = c.sName;
            named.replace(QLatin1Char('\t'), QStringLiteral("\\x09"))
                .replace(QLatin1Char('\n'), QStringLiteral("\\x0a"));
            const QString message =
                QStringLiteral("warning:")
                + foundation::MsgLocalizer::getFormatString(QString::fromLatin1(c.message), {named});
            EXPECT_TRUE(message.contains(named)) << message.toStdString();
            EXPECT_EQ(shown.count(message), 1) << message.toStdString();
        }
        EXPECT_EQ(readBytes(outside() + QStringLiteral("/target.ps")), c_oSecret);
    }

    static inline const QByteArray c_oSecret = QByteArrayLiteral("secret elsewhere\n");

    hottest::HotStandInTables i_oTables;
    intaketest::RoomyWorkDisk i_oDisk;
    hottest::TestHotClock i_oClock;
    hottest::RecordingWindow i_oWindow;
    StoreSpool i_oSpool;
    HotFolderObserver::Clock *i_pPrevClock;
    HotFolderIntake *i_pPrevSpool;
    std::shared_ptr<settings::PropHotFolder> i_pHot;
};

TEST_F(HotFolderIntakeTest, PlainFilesBecomeJobsWholeUnderTheirNamesAndTheRestStaysWithAMessage)
{
    const std::vector<OddCase> cases = oddCases();
    const std::map<QString, QByteArray> dropped = dropOdd(cases);

    scanOnce();

    checkOdd(cases, dropped);
    EXPECT_EQ(ClDirControler::getInstance().getJobCount(), 3);
}

// 197 files dropped at once beside the odd ones: every plain file becomes a job whole (200, as
// many as the list holds), in the files' name order; the rest stays, and nothing elsewhere is
// read.
TEST_F(HotFolderIntakeTest, AFloodBesideOddNamesAndLinksLosesNothingAndKeepsNameOrder)
{
    const std::vector<OddCase> cases = oddCases();
    constexpr int FLOOD = AbDirControler::MAX_JOB_COUNT - 3;
    std::map<QString, QByteArray> dropped = dropOdd(cases);
    for (int i = 0; i < FLOOD; ++i) {
        const QString name = QStringLiteral("f%1.ps").arg((i * 37) % FLOOD, 3, 10, QLatin1Char('0'));
        const QByteArray bytes = QByteArray("%!PS ") + name.toLatin1() + QByteArray(i % 5 * 300, 'x');
        writeFile(inFolder(name), bytes);
        dropped[name] = bytes;
    }

    // A file some probe still held when the first scan looked comes with a later one, as the
    // watcher's next scan takes it.
    scanOnce(AbDirControler::MAX_JOB_COUNT);

    checkOdd(cases, dropped);
    const auto keys = i_oSpool.keys();
    ASSERT_EQ(keys.size(), size_t(AbDirControler::MAX_JOB_COUNT));
    QStringList names;
    for (const auto &entry : keys)
        names.append(entry.first);
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    QStringList byKey = names;
    std::sort(byKey.begin(), byKey.end(),
              [&](const QString &a, const QString &b) { return keys.at(a) < keys.at(b); });
    EXPECT_EQ(byKey.join(QLatin1Char(' ')).toStdString(), names.join(QLatin1Char(' ')).toStdString());
    for (const QString &name : std::as_const(names)) {
        const std::optional<Made> made = madeFrom(name);
        ASSERT_TRUE(made) << name.toStdString();
        EXPECT_EQ(made->oBytes, dropped[name]) << name.toStdString();
    }
    EXPECT_TRUE(i_oWindow.shown().filter(QStringLiteral("EJ1_HOT014")).isEmpty());
}

// However the intakes of one look fall, the jobs get their keys in the files' name order: the
// first file's intake here only begins once three later ones have started theirs.
TEST_F(HotFolderIntakeTest, OneLooksFilesGetTheirKeysInNameOrder)
{
    constexpr int FILES = 12;
    QStringList names;
    // Dropped in the reverse of their order, in two letter cases.
    for (int i = FILES - 1; i >= 0; --i) {
        const QString name = QStringLiteral("%1%2.ps")
                                 .arg(i % 2 ? QStringLiteral("job") : QStringLiteral("JOB"))
                                 .arg(i, 2, 10, QLatin1Char('0'));
        writeFile(inFolder(name), QByteArray("%!PS ") + name.toLatin1());
        names.prepend(name);
    }
    std::mutex lock;
    std::condition_variable started;
    int others = 0;
    i_oSpool.fnBeforeIntake = [&](const QString &path) {
        std::unique_lock guard(lock);
        if (QFileInfo(path).fileName() != names.first()) {
            ++others;
            started.notify_all();
            return;
        }
        // Bounded: with one intake at a time nobody else comes.
        started.wait_for(guard, std::chrono::seconds(5), [&] { return others >= 3; });
    };

    scanOnce();

    const auto keys = i_oSpool.keys();
    ASSERT_EQ(keys.size(), size_t(FILES));
    QStringList byKey = names;
    std::sort(byKey.begin(), byKey.end(),
              [&](const QString &a, const QString &b) { return keys.at(a) < keys.at(b); });
    EXPECT_EQ(byKey.join(QLatin1Char(' ')).toStdString(), names.join(QLatin1Char(' ')).toStdString());
    EXPECT_GE(others, 3) << "the intakes did not run side by side";
}

} // namespace
} // namespace kelp::jobstore
