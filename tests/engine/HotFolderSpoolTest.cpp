// From a condition's hot folder to a spooled job, end to end: the real hot-folder controller
// watches the folder bound to condition "Test", its observer hands a dropped PDF to the spool
// start installed at start-up, and the engine stand-ins spool it into a job that carries the
// condition's edit and print settings. The observer's clock never sleeps.
#include "SpoolTestSupport.h"

#include "../jobstore/HotFolderTestSupport.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/HotFolderSpool.h"

#include "jobstore/ClDirControler.h"
#include "jobstore/HotFolderObserver.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/JobStatLiteral.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>

#include <sys/stat.h>

#include <functional>

namespace kelp::engine::enginetest {
namespace {

using foundation::MethodLiteral;

// The conditions of the job store's interface: only "Test" of printer 1's colour method, so a
// hot folder that passed on another name or method would find nothing.
class NamedConditions final : public jobstore::IfConditionControlers {
public:
    std::shared_ptr<jobmodel::PropCondition> getDefaultCondition(int, int) override
    {
        return nullptr;
    }
    std::shared_ptr<jobmodel::PropCondition> getProperty(int printerNo, int method,
                                                         const QString &name) override
    {
        const bool known = printerNo == 1 && method == MethodLiteral::IDX_COLOR &&
                           name == QLatin1String("Test");
        return known ? pCondition : nullptr;
    }
    std::shared_ptr<jobmodel::PropCondition> pCondition;
};

// A one-page PostScript program that paints a square.
constexpr const char *ONE_PAGE_SQUARE = "%!PS-Adobe-3.0\n%%Title: (Square)\n%%Pages: 1\n"
                                        "%%EndComments\n"
                                        "0 0 1 0 setcmykcolor 100 100 200 200 rectfill showpage\n";

class HotFolderSpoolTest : public SpoolFixture {
protected:
    HotFolderSpoolTest()
        : i_oTables(i_oDir.path()),
          i_pPrevClock(jobstore::HotFolderObserver::setClock(&i_oClock)),
          i_pPrevStarter(jobstore::IfSpoolStarter::setInstance(nullptr)),
          i_pPrevConditions(jobstore::IfConditionControlers::setInstance(&i_oNamed)),
          i_pPrevPresenter(foundation::IfMessagePresenter::setInstance(&i_oOperator))
    {
        HotFolderSpool::install();
        foundation::IfMainWindowHolder::setInstance(&i_oWindow);
    }
    ~HotFolderSpoolTest() override
    {
        if (i_pHot)
            i_pHot->stopAllFolder();
        i_pHot.reset();
        // The spools still running use this fixture's conditions, window and presenter: they
        // end before those go (the spool fixture's own wait comes after they are destroyed).
        JobControler::getInstance().cancelAllJobs();
        waitEngineIdle();
        settings::PropPrinterDriver::disposeInstance();
        foundation::IfMainWindowHolder::setInstance(nullptr);
        foundation::IfMessagePresenter::setInstance(i_pPrevPresenter);
        jobstore::IfConditionControlers::setInstance(i_pPrevConditions);
        jobstore::IfSpoolStarter::setInstance(i_pPrevStarter);
        jobstore::HotFolderObserver::setClock(i_pPrevClock);
    }

    // Hot folder 1 of condition "Test" for the printer's colour method, watched or not; its
    // path, or none when it could not be made.
    std::optional<QString> makeHotFolder(bool watched)
    {
        i_pHot = std::make_unique<jobstore::OrbHotControler>();
        i_pHot->setMonitoring(watched);
        if (!i_pHot->addFolder(PRINTER, 1, MethodLiteral::IDX_COLOR, QStringLiteral("Test"),
                               QStringLiteral("Test")))
            return std::nullopt;
        return i_pHot->queryHotDir(1);
    }

    jobstore::hottest::HotStandInTables i_oTables;
    jobstore::hottest::TestHotClock i_oClock;
    jobstore::hottest::RecordingWindow i_oWindow;
    jobstore::hottest::NoOperator i_oOperator;
    NamedConditions i_oNamed;
    jobstore::HotFolderObserver::Clock *i_pPrevClock;
    jobstore::IfSpoolStarter *i_pPrevStarter;
    jobstore::IfConditionControlers *i_pPrevConditions;
    foundation::IfMessagePresenter *i_pPrevPresenter;
    std::unique_ptr<jobstore::OrbHotControler> i_pHot;
};

TEST_F(HotFolderSpoolTest, ADroppedFileBecomesASpooledJobWithTheConditionsDocuments)
{
    // Condition "Test" with settings of its own in its edit and print documents.
    i_oNamed.pCondition = makeCondition(QStringLiteral("Test"), PRINTER);
    ASSERT_NE(i_oNamed.pCondition->getEditParam(), nullptr);
    ASSERT_NE(i_oNamed.pCondition->getPrintParam(), nullptr);
    i_oNamed.pCondition->getEditParam()->setRotate(90);
    i_oNamed.pCondition->getPrintParam()->setPass(8);
    ASSERT_TRUE(i_oNamed.pCondition->saveEditParam());
    ASSERT_TRUE(i_oNamed.pCondition->savePrintParam());
    i_oNamed.pCondition->disposeParams();

    // Its hot folder, watched from the moment it is made.
    const std::optional<QString> hotDir = makeHotFolder(true);
    ASSERT_TRUE(hotDir.has_value());
    const QString dropped = *hotDir + QStringLiteral("/Two.pdf");
    ASSERT_TRUE(QFile::copy(kelp::test::fixturePath(QStringLiteral("rip/two-pages.pdf")), dropped));

    // A scan as the watch would ask for one; whichever scan takes the file, it is taken once.
    i_pHot->inspectAllFolder();
    QString key;
    ASSERT_TRUE(i_oLog.waitFor([&] {
        key = onlyJob(MethodLiteral::IDX_COLOR);
        return !key.isEmpty() && mediatorShows(AbSpoolJobStructure::MSG_SPL_FINISH);
    }));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_FALSE(mediatorShows(AbSpoolJobStructure::MSG_SPL_ERR));
    EXPECT_EQ(jobstore::AbDirControler::forMethod(MethodLiteral::IDX_COLOR)->getJobStatus(key),
              foundation::JobStatLiteral::IDX_JOB_STANDBY);
    EXPECT_FALSE(exists(dropped)) << "the file left the hot folder";
    EXPECT_TRUE(QDir(*hotDir).entryList(QDir::Files).isEmpty());

    // What is on disk, read back by a fresh handle.
    const QString folder = orgDir(MethodLiteral::IDX_COLOR) + QLatin1Char('/') + key;
    ASSERT_TRUE(QFileInfo(folder).isDir());
    jobstore::JobDir job(MethodLiteral::IDX_COLOR, folder);
    const jobmodel::XmlSpool *spool = job.getSpoolInfo();
    ASSERT_NE(spool, nullptr);
    EXPECT_EQ(spool->getFormat(), QStringLiteral("PDF"));
    EXPECT_EQ(spool->queryPages(), 2);
    ASSERT_NE(job.getEditParam(), nullptr);
    EXPECT_EQ(job.getEditParam()->getRotate(), 90);
    jobstore::ClDirControler &jobs = jobstore::ClDirControler::getInstance();
    const std::shared_ptr<jobstore::LayoutDir> layout = jobs.getLayoutDir(job.getLayoutDir());
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getPrintParam(), nullptr);
    EXPECT_EQ(layout->getPrintParam()->getPass(), 8);
}

// One look's files are listed as soon as their jobs are made, in the files' name order and
// waiting for their spools, while the first file's pre-RIP still holds the printer's pre-RIP
// channel; each is listed once, and its status then moves as its own steps run.
TEST_F(HotFolderSpoolTest, OneLooksJobsAreListedWaitingInNameOrderBeforeTheirSpoolsRun)
{
    i_oNamed.pCondition = makeCondition(QStringLiteral("Test"), PRINTER);
    // Not watched: the one look below takes every file.
    const std::optional<QString> hotDir = makeHotFolder(false);
    ASSERT_TRUE(hotDir.has_value());
    // "A.ps" never ends its pre-RIP until it is cancelled; the others are dropped before it, in
    // the reverse of their order.
    const QStringList names{QStringLiteral("A.ps"), QStringLiteral("B.ps"), QStringLiteral("c.ps"),
                            QStringLiteral("D.ps"), QStringLiteral("e.ps")};
    for (qsizetype i = names.size() - 1; i > 0; --i)
        writeFile(*hotDir + QLatin1Char('/') + names[i], ONE_PAGE_SQUARE);
    ASSERT_TRUE(QFile::copy(kelp::test::fixturePath(QStringLiteral("rip/loop.ps")),
                            *hotDir + QStringLiteral("/A.ps")));

    {
        jobstore::HotFolderObserver look(PRINTER, 1,
                                         [this](int n) { return i_pHot->findProperty(n); });
        look.update();
    }

    // Every file's job is in the list now, though only the first one's spool can run.
    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(MethodLiteral::IDX_COLOR));
    ASSERT_NE(store, nullptr);
    const QStringList listed = i_oStatus.spoolListed();
    QStringList listedNames;
    for (const QString &key : listed) {
        const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(key);
        listedNames.append(job ? job->getFileName() : key);
    }
    ASSERT_EQ(listedNames.join(QLatin1Char(' ')).toStdString(),
              names.join(QLatin1Char(' ')).toStdString());
    for (qsizetype i = 1; i < listed.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(i_oStatus.statuses(listed[i]),
                  QList<int>{foundation::JobStatLiteral::IDX_SPOOL_WAIT});
        EXPECT_EQ(store->getJobStatus(listed[i]), foundation::JobStatLiteral::IDX_SPOOL_WAIT);
    }

    // The first spool is stopped; the others then run one after another to their end.
    ASSERT_TRUE(i_oStatus.executionKey(listed.first()).has_value());
    JobControler::getInstance().cancelJob(*i_oStatus.executionKey(listed.first()));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(i_oStatus.statuses(listed.first()).last(), foundation::JobStatLiteral::IDX_CANCEL);
    const QList<int> spooled{foundation::JobStatLiteral::IDX_SPOOL_WAIT,
                             foundation::JobStatLiteral::IDX_SPOOL_READ,
                             foundation::JobStatLiteral::IDX_SPOOL_EXEC,
                             foundation::JobStatLiteral::IDX_SPOOL_JPEG,
                             foundation::JobStatLiteral::IDX_JOB_STANDBY};
    for (qsizetype i = 1; i < listed.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(i_oStatus.statuses(listed[i]), spooled);
        EXPECT_EQ(i_oStatus.calls(listed[i]),
                  (QStringList{QStringLiteral("addSpool"), QStringLiteral("documentInfo"),
                               QStringLiteral("thumbnail"), QStringLiteral("removeExec")}));
    }
    EXPECT_EQ(i_oStatus.spoolListed(), listed) << "listed again as a spool started";
}

// What a client may put under the name of a file the hot folder took, while that file's job
// still spools: a new drop under the same name, an empty file left behind, a folder or a pipe.
enum class LaterEntry { DROP, EMPTY, FOLDER, PIPE };
struct TakenNameCase {
    const char *name;
    LaterEntry entry;
    bool removed;  // only an empty plain file goes when the job's spool ends
};

class TakenNameSpool : public HotFolderSpoolTest,
                       public ::testing::WithParamInterface<TakenNameCase> {};

TEST_P(TakenNameSpool, OnlyAnEmptyFileLeftUnderTheTakenNameIsRemovedAtTheSpoolsEnd)
{
    const TakenNameCase &c = GetParam();
    i_oNamed.pCondition = makeCondition(QStringLiteral("Test"), PRINTER);
    const std::optional<QString> hotDir = makeHotFolder(false);
    ASSERT_TRUE(hotDir.has_value());
    const QString same = *hotDir + QStringLiteral("/same.ps");
    const auto lookOnce = [this] {
        jobstore::HotFolderObserver look(PRINTER, 1,
                                         [this](int n) { return i_pHot->findProperty(n); });
        look.update();
    };

    // The first "same.ps" is taken; its pre-RIP runs until it is cancelled.
    ASSERT_TRUE(QFile::copy(kelp::test::fixturePath(QStringLiteral("rip/loop.ps")), same));
    lookOnce();
    ASSERT_FALSE(QFileInfo(same).exists()) << "the first file was not taken";
    const QString first = onlyJob(MethodLiteral::IDX_COLOR);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(i_oLog.waitFor([&] { return preRipStarted(first); }));

    // Meanwhile the name is used again; then the first job's spool ends.
    switch (c.entry) {
    case LaterEntry::DROP:
        writeFile(same, ONE_PAGE_SQUARE);
        break;
    case LaterEntry::EMPTY:
        writeFile(same, QByteArray());
        break;
    case LaterEntry::FOLDER:
        writeFile(same + QStringLiteral("/inside.ps"), ONE_PAGE_SQUARE);
        break;
    case LaterEntry::PIPE:
        ASSERT_EQ(::mkfifo(QFile::encodeName(same).constData(), 0644), 0);
        break;
    }
    ASSERT_TRUE(i_oStatus.executionKey(first).has_value());
    JobControler::getInstance().cancelJob(*i_oStatus.executionKey(first));
    ASSERT_TRUE(waitAllEnded());
    ASSERT_EQ(i_oStatus.statuses(first).last(), foundation::JobStatLiteral::IDX_CANCEL);

    struct stat info {};
    const bool stands = ::lstat(QFile::encodeName(same).constData(), &info) == 0;
    EXPECT_EQ(!stands, c.removed);
    if (S_ISDIR(info.st_mode)) {
        EXPECT_EQ(readBytes(same + QStringLiteral("/inside.ps")), QByteArray(ONE_PAGE_SQUARE));
    }
    if (c.entry != LaterEntry::DROP)
        return;

    // The later drop becomes a whole job of its own under its name.
    ASSERT_EQ(readBytes(same), QByteArray(ONE_PAGE_SQUARE));
    lookOnce();
    ASSERT_TRUE(waitAllEnded());
    EXPECT_FALSE(QFileInfo(same).exists());
    QStringList later = jobKeys(MethodLiteral::IDX_COLOR);
    later.removeAll(first);
    ASSERT_EQ(later.size(), 1);
    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(MethodLiteral::IDX_COLOR));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getJobStatus(later.first()), foundation::JobStatLiteral::IDX_JOB_STANDBY);
    const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(later.first());
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->getFileName(), QStringLiteral("same.ps"));
    EXPECT_EQ(readBytes(job->getInputFilePath()), QByteArray(ONE_PAGE_SQUARE));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakenNameSpool,
    ::testing::Values(TakenNameCase{"ALaterDropWithBytes", LaterEntry::DROP, false},
                      TakenNameCase{"AnEmptyFileLeftBehind", LaterEntry::EMPTY, true},
                      TakenNameCase{"AFolderWithAFile", LaterEntry::FOLDER, false},
                      TakenNameCase{"APipe", LaterEntry::PIPE, false}),
    [](const auto &info) { return std::string(info.param.name); });

// An entry that was no file to take (a folder, a pipe, a link) is refused once; when it is gone,
// a file dropped under its name is taken and spooled like any other. One that stays is not
// named again.
TEST_F(HotFolderSpoolTest, AFileDroppedWhereARefusedEntryWasIsTaken)
{
    // The program's own texts, so the message names the entry.
    kelp::test::copyProgramTexts(i_oDir.path());
    foundation::MsgLocalizer::resetForTest();
    const auto textsBack = qScopeGuard([] { foundation::MsgLocalizer::resetForTest(); });
    i_oNamed.pCondition = makeCondition(QStringLiteral("Test"), PRINTER);
    const std::optional<QString> hotDir = makeHotFolder(false);
    ASSERT_TRUE(hotDir.has_value());
    const auto at = [&hotDir](const char *name) {
        return *hotDir + QLatin1Char('/') + QLatin1String(name);
    };
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        std::function<void(const QString &)> remove;
    } gone[] = {
        {"folder.ps", [](const QString &path) { ASSERT_TRUE(QDir().mkpath(path)); },
         [](const QString &path) { ASSERT_TRUE(QDir().rmdir(path)); }},
        {"pipe.ps",
         [](const QString &path) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
         },
         [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }},
        {"link.ps",
         [this](const QString &path) {
             const QString target = i_oDir.path() + QStringLiteral("/elsewhere.ps");
             writeFile(target, ONE_PAGE_SQUARE);
             ASSERT_TRUE(QFile::link(target, path));
         },
         [](const QString &path) { ASSERT_TRUE(QFile::remove(path)); }},
    };
    for (const auto &g : gone)
        g.make(at(g.name));
    ASSERT_TRUE(QDir().mkpath(at("kept.ps")));

    // One watching period: the same observer looks before and after.
    jobstore::HotFolderObserver look(PRINTER, 1, [this](int n) { return i_pHot->findProperty(n); });
    ASSERT_TRUE(jobKeys(MethodLiteral::IDX_COLOR).isEmpty());
    for (const auto &g : gone) {
        g.remove(at(g.name));
        writeFile(at(g.name), ONE_PAGE_SQUARE);
    }
    look.update();
    ASSERT_TRUE(waitAllEnded());

    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(MethodLiteral::IDX_COLOR));
    ASSERT_NE(store, nullptr);
    QStringList taken;
    for (const QString &key : jobKeys(MethodLiteral::IDX_COLOR)) {
        const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(key);
        ASSERT_NE(job, nullptr);
        taken.append(job->getFileName());
        EXPECT_EQ(store->getJobStatus(key), foundation::JobStatLiteral::IDX_JOB_STANDBY);
        EXPECT_EQ(readBytes(job->getInputFilePath()), QByteArray(ONE_PAGE_SQUARE));
    }
    taken.sort();
    EXPECT_EQ(taken, (QStringList{QStringLiteral("folder.ps"), QStringLiteral("link.ps"),
                                  QStringLiteral("pipe.ps")}));
    for (const auto &g : gone)
        EXPECT_FALSE(QFileInfo(at(g.name)).exists()) << g.name;

    // The folder that stays was named once and is still skipped.
    EXPECT_TRUE(QFileInfo(at("kept.ps")).isDir());
    const QString named = QStringLiteral("warning:")
                          + foundation::MsgLocalizer::getFormatString(
                              QStringLiteral("EJ1_HOT026_NOT_PLAIN"), {QStringLiteral("kept.ps")});
    EXPECT_EQ(i_oWindow.shown().count(named), 1);
}

} // namespace
} // namespace kelp::engine::enginetest
