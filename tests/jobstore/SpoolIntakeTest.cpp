// The job store's own intake of a hot folder's files: it counts the room in the job list, makes
// the job and hands the made job to the engine's spool start in one call; without that spool
// start no intake stands ready, so the files wait.
// The intake finds each method's store through the class registry, as the program's start-up
// entered the four directory controllers there.
#include "IntakeTestSupport.h"

#include "jobstore/HotFolderIntake.h"
#include "jobstore/IfSpoolStarter.h"
#include "jobstore/SpoolIntake.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/values/STRING.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace kelp::jobstore {
namespace {

using foundation::MethodLiteral;

struct MadeJob {
    int iPrinter = 0;
    int iMethod = 0;
    QString sKey;
    QString sInput;
    bool bRegistered = false; // the job stood in its method's list when it was handed on
};

// The engine's spool start: records each job handed to it and answers start.
class RecordingStarter final : public IfSpoolStarter {
public:
    bool startSpool(int printerNo, int method, const QString &key,
                    const QString &inputPath) override
    {
        const AbDirControler *store =
            method == MethodLiteral::IDX_VQX
                ? static_cast<AbDirControler *>(&VqDirControler::getInstance())
                : &ClDirControler::getInstance();
        i_oMade_l.push_back(
            {printerNo, method, key, inputPath, store->getJobKeySet().contains(key)});
        return bStart;
    }
    std::vector<MadeJob> i_oMade_l;
    bool bStart = true;
};

class SpoolIntakeTest : public intaketest::StoreFixture {
protected:
    SpoolIntakeTest()
        : i_pPrevStarter(IfSpoolStarter::setInstance(nullptr)),
          i_pPrevIntake(HotFolderIntake::setInstance(nullptr))
    {
        EXPECT_TRUE(i_oDirControlers.isRegistered());
        addPrinter(1, QStringLiteral("010501"));
        i_oConditions.i_oByPrinter_m[1] = makeCondition(QStringLiteral("Proof"), 1);
    }
    ~SpoolIntakeTest() override
    {
        HotFolderIntake::setInstance(i_pPrevIntake);
        IfSpoolStarter::setInstance(i_pPrevStarter);
    }

    QString hotFile(const QString &name, const QByteArray &bytes = "%!PS\n")
    {
        const QString path = i_pEnv->queryHotRootDir_() + QStringLiteral("Hot01/") + name;
        writeFile(path, bytes);
        return path;
    }

    jobstoretest::RegisteredDirControlers i_oDirControlers;
    RecordingStarter i_oStarter;
    IfSpoolStarter *i_pPrevStarter;
    HotFolderIntake *i_pPrevIntake;
};

TEST_F(SpoolIntakeTest, NoIntakeStandsReadyBeforeTheEnginesSpoolStart)
{
    EXPECT_EQ(HotFolderIntake::getInstance(), nullptr);
    IfSpoolStarter::setInstance(&i_oStarter);
    HotFolderIntake *own = HotFolderIntake::getInstance();
    ASSERT_NE(own, nullptr);

    // A test's intake stands in front of the store's own, and leaves it in place when it goes.
    struct Other final : HotFolderIntake {
        bool takeFile(int, const QString &, int, const QString &, bool, IntakeTurn::Seat) override
        {
            return false;
        }
        bool hasRoom(int) override { return true; }
    } other;
    HotFolderIntake::setInstance(&other);
    EXPECT_EQ(HotFolderIntake::getInstance(), &other);
    EXPECT_EQ(other.queryRoomLeft(MethodLiteral::IDX_COLOR), 1) << "one at a time by default";
    HotFolderIntake::setInstance(nullptr);
    EXPECT_EQ(HotFolderIntake::getInstance(), own);
}

TEST_F(SpoolIntakeTest, TheMadeJobReachesTheEngineInOneCall)
{
    IfSpoolStarter::setInstance(&i_oStarter);
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
    ASSERT_TRUE(VqDirControler::getInstance().listupDirs());
    HotFolderIntake &intake = *HotFolderIntake::getInstance();

    struct Case {
        const char *file;
        int method;
    };
    for (const Case c :
         {Case{"Poster.ps", MethodLiteral::IDX_COLOR}, Case{"Cmd.prn", MethodLiteral::IDX_VQX}}) {
        SCOPED_TRACE(c.file);
        i_oStarter.i_oMade_l.clear();
        const QString input = hotFile(QString::fromLatin1(c.file));
        ASSERT_TRUE(intake.takeFile(1, input, c.method, QStringLiteral("Proof"), false, {}));
        ASSERT_EQ(i_oStarter.i_oMade_l.size(), 1u);
        const MadeJob &made = i_oStarter.i_oMade_l.front();
        EXPECT_EQ(made.iPrinter, 1);
        EXPECT_EQ(made.iMethod, c.method);
        EXPECT_EQ(made.sInput, input);
        EXPECT_TRUE(made.bRegistered) << "the job is made before the engine is called";
        EXPECT_FALSE(QFileInfo::exists(input)) << "the file moved into its job";
    }

    // An engine that does not start the job answers for the intake.
    i_oStarter.bStart = false;
    EXPECT_FALSE(intake.takeFile(1, hotFile(QStringLiteral("Late.ps")), MethodLiteral::IDX_COLOR,
                                 QStringLiteral("Proof"), false, {}));
    EXPECT_EQ(i_oStarter.i_oMade_l.size(), 2u);

    // A job that cannot be made (no condition) never reaches the engine, nor does a file taken
    // while the program ends (the intake answers as done, taking nothing).
    i_oConditions.i_oByPrinter_m.clear();
    const QString orphan = hotFile(QStringLiteral("Orphan.ps"));
    EXPECT_FALSE(
        intake.takeFile(1, orphan, MethodLiteral::IDX_COLOR, QStringLiteral("Gone"), false, {}));
    foundation::AppStat::getInstance().setFinalizing(true);
    const bool whileEnding =
        intake.takeFile(1, orphan, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), false, {});
    foundation::AppStat::getInstance().setFinalizing(false);
    EXPECT_TRUE(whileEnding);
    EXPECT_EQ(i_oStarter.i_oMade_l.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(orphan)) << "a file no job was made of stays";
}

TEST_F(SpoolIntakeTest, RoomFollowsTheJobListLeavingPlacesForOtherIntakes)
{
    IfSpoolStarter::setInstance(&i_oStarter);
    const int cl = MethodLiteral::IDX_COLOR;
    const int full = AbDirControler::MAX_JOB_COUNT;
    const int others = HotFolderIntake::HOT_FOLDER_INTAKES;
    struct Case {
        int jobs;
        bool room;
        int left;
    };
    // Jobs are added to those of the case before; the side-by-side count never drops below one
    // while there is room.
    const Case cases[] = {
        {0, true, full - others}, {full - others - 3, true, 3},
        {full - others, true, 1}, {full - 1, true, 1},
        {full, false, 0},
    };
    int made = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.jobs);
        for (; made < c.jobs; ++made)
            makeJobFolder(cl,
                          QStringLiteral("20240131_14%1_000").arg(made, 4, 10, QLatin1Char('0')));
        ClDirControler::disposeInstance();
        ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
        ASSERT_EQ(ClDirControler::getInstance().getJobCount(), c.jobs);
        HotFolderIntake &intake = *HotFolderIntake::getInstance();
        EXPECT_EQ(intake.hasRoom(cl), c.room);
        EXPECT_EQ(intake.queryRoomLeft(cl), c.left);
    }

    // A full list turns the file down with the list's warning; the file stays.
    const QString input = hotFile(QStringLiteral("Over.ps"));
    EXPECT_FALSE(
        HotFolderIntake::getInstance()->takeFile(1, input, cl, QStringLiteral("Proof"), false, {}));
    EXPECT_EQ(i_oTabler.count(QStringLiteral("warning"), "AJ0_JOB423_MAX_OVER"), 1);
    EXPECT_TRUE(i_oStarter.i_oMade_l.empty());
    EXPECT_TRUE(QFileInfo::exists(input));

    // Printer-command files go one at a time while their own list has room.
    ASSERT_TRUE(VqDirControler::getInstance().listupDirs());
    EXPECT_TRUE(HotFolderIntake::getInstance()->hasRoom(MethodLiteral::IDX_VQX));
    EXPECT_EQ(HotFolderIntake::getInstance()->queryRoomLeft(MethodLiteral::IDX_VQX), 1);
}

TEST_F(SpoolIntakeTest, TheEnginesOwnIntakeGetsTheJobMade)
{
    ASSERT_TRUE(ClDirControler::getInstance().listupDirs());
    const QString input = hotFile(QStringLiteral("Menu.ps"));
    foundation::STRING key;
    SpoolIntake::makeJob(1, input, MethodLiteral::IDX_COLOR, QStringLiteral("Proof"), false, key);
    EXPECT_TRUE(ClDirControler::getInstance().getJobKeySet().contains(key.getString()));
    EXPECT_FALSE(QFileInfo::exists(input));

    // A job that cannot be made is thrown as a failure, for the engine's handler to report.
    i_oConditions.i_oByPrinter_m.clear();
    foundation::STRING none;
    EXPECT_ANY_THROW(SpoolIntake::makeJob(1, hotFile(QStringLiteral("None.ps")),
                                          MethodLiteral::IDX_COLOR, QStringLiteral("Gone"), false,
                                          none));
    EXPECT_ANY_THROW(SpoolIntake::makeJob(1, hotFile(QStringLiteral("Odd.ps")), 7,
                                          QStringLiteral("Proof"), false, none));
}

} // namespace
} // namespace kelp::jobstore
