// The job management, stop, power-off, selection, file and settings commands: what they change on
// disk and in the tables, in which order, what they ask first, and that a refused grouping leaves
// every layout as it was.
#include "CommandTestSupport.h"

#include "shell/ExecListTableModel.h"
#include "shell/MainWindowCommandFactory.h"
#include "shell/command/CmdEditSelAll.h"
#include "shell/command/CmdEditUnselAll.h"
#include "shell/command/CmdEnvOption.h"
#include "shell/command/CmdEnvVersion.h"
#include "shell/command/CmdFileExit.h"
#include "shell/command/CmdFileOpen.h"
#include "shell/command/CmdJobComposite.h"
#include "shell/command/CmdJobDelAll.h"
#include "shell/command/CmdJobDelRip.h"
#include "shell/command/CmdJobDup.h"
#include "shell/command/CmdJobEdit.h"
#include "shell/command/CmdJobPowerOff.h"
#include "shell/command/CmdJobStop.h"
#include "shell/command/CmdJobUngroup.h"
#include "shell/Epilogue.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/native/NativeLibraryOrder.h"

#include <gtest/gtest.h>

#include <thread>

namespace kelp::shell::commandtest {
namespace {

using foundation::MsgIssue;

class JobCommandTest : public CommandFixture {
protected:
    // The yes/no questions asked so far (the fixture's own set-up shows plain messages).
    std::vector<foundation::msgtest::ShownDialog> questions()
    {
        // The list grows over the whole test and is not reset by an exec, so the sizes the tests
        // expect are totals over the execs so far.
        std::vector<foundation::msgtest::ShownDialog> asked;
        for (const auto &shown : i_oQuestions.getShown())
            if (shown.bQuestion)
                asked.push_back(shown);
        return asked;
    }
    // The layout the job's folder names now.
    QString layoutOf(const QString &jobKey)
    {
        // A separate JobDir is built on the folder instead of using the one the store hands out,
        // so the answer does not rest on an object the command has worked with.
        jobstore::JobDir job(CL, i_pEnv->getOrgDir_(CL) + jobKey);
        return job.getLayoutDir();
    }
    // "<job>@<z>(<x>,<y>)" for each position of the stored layout document, and its group kind.
    QString placement(const QString &layoutName)
    {
        jobstore::LayoutDir layout(CL, i_pEnv->getLayoutDir_(CL) + layoutName);
        const jobmodel::XmlLayout *document = layout.getLayoutParam();
        // A missing document gives a string of its own, so a comparison fails with readable text
        // instead of using a null pointer.
        if (!document)
            return QStringLiteral("none");
        QStringList parts;
        for (const auto &position : document->queryJobIterator()) {
            // An absent offset shows as (-1,-1) and an absent z order as -1, which keeps them
            // apart from a stored 0. A job K at z order 2 with offset 0,0 reads "K@2(0,0)".
            const auto offset = position->getOffset().value_or(foundation::PtDouble(-1, -1));
            parts << QStringLiteral("%1@%2(%3,%4)")
                         .arg(position->getSubDir())
                         .arg(position->getZOrder().value_or(-1))
                         .arg(offset.getX())
                         .arg(offset.getY());
        }
        return parts.join(QLatin1Char(' ')) +
               QStringLiteral(" kind %1").arg(document->queryGroupKind());
    }
    bool layoutExists(const QString &name) const
    {
        return exists(i_pEnv->getLayoutDir_(CL) + name);
    }
    // Executing rows of printer 1 for the jobs, with keys 1000, 2000, ...; the list active.
    void showExecuting(const QStringList &jobs, const QList<int> &rows)
    {
        // The order matters: the rows are added first, then the executing list is made the active
        // table, and the selection comes last so that it is made with that list active.
        showList({});
        qint64 execKey = 1000;
        for (const QString &job : jobs) {
            i_pTabler->addRipJob(jobDir(job), execKey);
            execKey += 1000;
        }
        i_pTabler->setActiveTable(i_pTabler->getExecModel(1));
        select(rows);
    }
};

// The complete window log is compared, so an extra or misplaced line fails the test. With three
// jobs the progress after each one is 100/3, 200/3 and 300/3 in whole numbers: 33, 66 and 100. The
// window is enabled again after the progress has been cleared.
TEST_F(JobCommandTest, StopCancelsTheLastSelectedFirstWhileTheWindowIsDisabled)
{
    for (int n = 1; n <= 3; ++n)
        makeJob(key(n));
    showExecuting({key(1), key(2), key(3)}, {0, 1, 2});
    // The expected keys are read from the rows, from row 2 up to row 0, so the check does not
    // assume which job stands in which row. This happens before the command runs, while the rows
    // are known to be there.
    QStringList expected;
    for (int row = 2; row >= 0; --row)
        expected << QStringLiteral("cancel %1")
                        .arg(i_pTabler->getExecModel(1)
                                 ->getJob(row)
                                 ->getDate(QString::fromLatin1(JobInfo::DATE))
                                 ->toMSecsSinceEpoch());

    CmdJobStop().exec(std::nullopt);

    EXPECT_EQ(joined(i_oStarter.i_sLine_l), joined(expected));
    EXPECT_EQ(joined(i_oWindow.i_sLine_l), joined({"enabled 0", "progress 33", "progress 66",
                                                   "progress 100", "clear", "enabled 1"}));
}

TEST_F(JobCommandTest, PowerOffMarkToggles)
{
    makeJob(key(1));
    showExecuting({key(1)}, {0});
    jobstore::AbDirControler *dirs = jobstore::AbDirControler::forMethod(CL);
    // The starting state is asserted because a toggle proves nothing without it: a mark left on
    // would turn both later expectations round.
    ASSERT_FALSE(dirs->isJobPowerOffSpecifing(key(1)));

    // The same command object runs twice and the mark is read from the store after each run. Each
    // run must also disable and enable the window, which gives the two pairs compared at the end.
    CmdJobPowerOff command;
    command.exec(std::nullopt);
    EXPECT_TRUE(dirs->isJobPowerOffSpecifing(key(1)));
    command.exec(std::nullopt);
    EXPECT_FALSE(dirs->isJobPowerOffSpecifing(key(1)));
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("enabled"))),
              joined({"enabled 0", "enabled 1", "enabled 0", "enabled 1"}));
}

TEST_F(JobCommandTest, SelectAllShowsTheFirstExecutingJobAndDeselectClearsIt)
{
    makeJob(key(1));
    makeJob(key(2));
    showExecuting({key(1), key(2)}, {});
    // The key comes from row 0 of the table, since the view has to follow the first row, whichever
    // job that is.
    const qint64 firstKey = i_pTabler->getExecModel(1)
                                ->getJob(0)
                                ->getDate(QString::fromLatin1(JobInfo::DATE))
                                ->toMSecsSinceEpoch();

    CmdEditSelAll().exec(std::nullopt);
    EXPECT_EQ(i_pTabler->getSelectedRows(), QList<int>({0, 1}));
    CmdEditUnselAll().exec(std::nullopt);
    EXPECT_TRUE(i_pTabler->getSelectedRows().isEmpty());
    // Two rows are selected but the log holds a single view line, so selecting all must not show
    // the jobs one after the other.
    EXPECT_EQ(joined(i_oWindow.i_sLine_l),
              joined({QStringLiteral("view 1 %1").arg(firstKey), QStringLiteral("noview 1")}));

    // An empty executing list: nothing selected, the progress view left as it was.
    i_oWindow.i_sLine_l.clear();
    i_pTabler->removeExecJob(jobDir(key(1)));
    i_pTabler->removeExecJob(jobDir(key(2)));
    CmdEditSelAll().exec(std::nullopt);
    EXPECT_TRUE(i_pTabler->getSelectedRows().isEmpty());
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("view"))), "");
}

// Before the command each job has a layout named after itself. Afterwards both are in the layout
// of job 1, with z orders 1 and 2 in list order, and the layout folder of job 2 is gone because no
// job uses it any more.
TEST_F(JobCommandTest, GroupingTwoSingleJobsMovesTheSecondIntoTheFirstsLayout)
{
    makeJob(key(1));
    makeJob(key(2));
    showList({0, 1});

    CmdJobComposite().exec(std::nullopt);

    EXPECT_EQ(layoutOf(key(2)), key(1));
    EXPECT_FALSE(layoutExists(key(2)));
    EXPECT_EQ(placement(key(1)), QStringLiteral("%1@1(0,0) %2@2(0,0) kind 2").arg(key(1), key(2)));
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("enabled"))),
              joined({"enabled 0", "enabled 1"}));
}

// The single job stands above the group, yet the layout that survives is G. The single job takes z
// order 1 and the group's jobs move to 2 and 3. Just two rows are selected, so job 3 shows that an
// unselected member stays in the group.
TEST_F(JobCommandTest, GroupingWithAGroupBelowTakesTheGroupsLayout)
{
    makeJob(key(1));
    makeGroup(CL, QStringLiteral("G"), {key(2), key(3)}, foundation::JobStatLiteral::IDX_GRP_NONE);
    shelltest::StoredJob grouped;
    grouped.sLayout = QStringLiteral("G");
    makeJob(key(2), grouped);
    makeJob(key(3), grouped);
    showList({0, 1});

    CmdJobComposite().exec(std::nullopt);

    EXPECT_EQ(layoutOf(key(1)), QStringLiteral("G"));
    EXPECT_FALSE(layoutExists(key(1)));
    EXPECT_EQ(placement(QStringLiteral("G")),
              QStringLiteral("%1@1(0,0) %2@2(0,0) %3@3(0,0) kind 2").arg(key(1), key(2), key(3)));
}

TEST_F(JobCommandTest, GroupingThatCannotReadAJobLeavesEveryLayoutAsItWas)
{
    makeJob(key(1));
    makeJob(key(2));
    showList({0, 1});
    // Both placements are taken while the documents can still be read. They are the state the
    // refused grouping has to leave in place.
    const QString before1 = placement(key(1));
    const QString before2 = placement(key(2));
    // The second job's edit settings become unreadable after it was listed.
    writeFile(jobFile(key(2), QStringLiteral("EditParam.xml")), "not a document");
    // The backup copy goes too, so that no readable version of the settings is left beside the
    // damaged one.
    QFile::remove(jobFile(key(2), QStringLiteral("EditParam.xml.bak")));
    // The store lets go of its job object, so the command has to go back to the damaged file
    // instead of using settings read earlier.
    colorDirs().disposeJobDir(key(2));
    i_oQuestions.answerWith({MsgIssue::NO_OPTION}); // no retry of the unreadable document

    CmdJobComposite().exec(std::nullopt);

    EXPECT_EQ(layoutOf(key(1)), key(1));
    EXPECT_EQ(layoutOf(key(2)), key(2));
    EXPECT_EQ(placement(key(1)), before1);
    EXPECT_EQ(placement(key(2)), before2);
    // The refusal must still enable the window again, otherwise the operator would be left with a
    // disabled one.
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("enabled"))),
              joined({"enabled 0", "enabled 1"}));
}

TEST_F(JobCommandTest, GroupingMoreThanThirtyJobsIsRefused)
{
    // 31 is the smallest count above the limit of 30 that the advice names, so this checks the
    // edge itself.
    for (int n = 1; n <= 31; ++n)
        makeStoredJob(CL, key(n));
    QList<int> rows;
    for (int row = 0; row < 31; ++row)
        rows << row;
    showList(rows);

    CmdJobComposite().exec(std::nullopt);

    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("advice "))),
              joined({QStringLiteral("advice ") + text("AJ1_JOB235_COMPOSITION_MAX_OVER", {30})}));
    // The last job still names its own layout, so the refusal covers the whole selection and does
    // not group the first 30.
    EXPECT_EQ(layoutOf(key(31)), key(31));
}

TEST_F(JobCommandTest, UngroupingBothJobsOfAGroupSplitsOffTheFirst)
{
    // The group is stored first, then the jobs whose layout entry names it.
    makeGroup(CL, QStringLiteral("G"), {key(1), key(2)},
              foundation::JobStatLiteral::IDX_GRP_LAYERED);
    shelltest::StoredJob grouped;
    grouped.sLayout = QStringLiteral("G");
    makeJob(key(1), grouped);
    makeJob(key(2), grouped);
    showList({0, 1});

    CmdJobUngroup().exec(std::nullopt);

    // The name of the new layout is not fixed here, so the test asks that it differs from G and
    // that its folder exists. Job 2 stays in G and moves up to z order 1 with offset 0,0. The
    // group kind after that is left open, as just the start of the text is compared.
    EXPECT_NE(layoutOf(key(1)), QStringLiteral("G"));
    EXPECT_TRUE(layoutExists(layoutOf(key(1))));
    EXPECT_EQ(layoutOf(key(2)), QStringLiteral("G"));
    EXPECT_TRUE(placement(QStringLiteral("G")).startsWith(key(2) + QStringLiteral("@1(0,0)")))
        << placement(QStringLiteral("G")).toStdString();
}

TEST_F(JobCommandTest, DuplicateCopiesTheRasterOnlyWithShift)
{
    makeJob(key(1));
    writeFile(jobFile(key(1), QStringLiteral("Rip_001.bin")));
    showList({0});
    // The keys known before are taken out of the later key set, which leaves the two copies. Their
    // order in that set tells them apart: index 0 is the plain copy and index 1 the one made with
    // Shift.
    const QStringList before = colorDirs().getJobKeySet();

    CmdJobDup command;
    command.exec(std::nullopt);
    gui::ComponentEvent shifted = gui::ComponentEvent::of(gui::ComponentEvent::Type::Action);
    shifted.eModifiers = Qt::ShiftModifier;
    command.exec(shifted);

    QStringList copies = colorDirs().getJobKeySet();
    for (const QString &old : before)
        copies.removeAll(old);
    ASSERT_EQ(copies.size(), 2);
    EXPECT_FALSE(exists(jobFile(copies.at(0), QStringLiteral("Rip_001.bin"))));
    EXPECT_TRUE(exists(jobFile(copies.at(1), QStringLiteral("Rip_001.bin"))));
    // One original and two copies make three rows, so the copies must reach the table as well as
    // the disk.
    EXPECT_EQ(i_pTabler->getListModel(CL)->rowCount(), 3);
    EXPECT_EQ(i_oWindow.lines(QStringLiteral("info ")).size(), 2);
}

TEST_F(JobCommandTest, DeletingAsksOnceAndRemovesTheLastSelectedFirst)
{
    for (const char *name : {"A.ps", "B.ps", "C.ps"}) {
        shelltest::StoredJob stored;
        stored.sInput = QString::fromLatin1(name);
        // The letter gives the key number: 'A' gives 1, 'B' gives 2 and 'C' gives 3.
        makeJob(key(name[0] - 'A' + 1), stored);
    }
    showList({0, 1, 2});
    // One answer is used up by each exec: the first run is refused and the second deletes. Two
    // questions for two runs also prove that three jobs are not asked about one by one.
    i_oQuestions.answerWith({MsgIssue::NO_OPTION, MsgIssue::YES_OPTION});
    // The store reports its removals to a recorder instead of the tables.
    jobstore::IfJobTabler::setInstance(&i_oTabler);

    CmdJobDelAll command;
    command.exec(std::nullopt);
    EXPECT_EQ(colorDirs().getJobCount(), 3) << "no: nothing is deleted";
    command.exec(std::nullopt);

    const auto shown = questions();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back().sText,
              MsgIssue::concat(text("IJ1_JOB020_DEL_ALL_INF", {3}), text("CJ0_MSC003_OK")));
    EXPECT_EQ(colorDirs().getJobCount(), 0);
    QStringList order;
    // The recorder may note other events too, so the removals are picked out before their order is
    // compared.
    for (const QString &line : i_oTabler.getLines())
        if (line.startsWith(QStringLiteral("remove ")))
            order << line;
    EXPECT_EQ(joined(order),
              joined({QStringLiteral("remove ") + key(3), QStringLiteral("remove ") + key(2),
                      QStringLiteral("remove ") + key(1)}));
}

TEST_F(JobCommandTest, DeletingRipDataKeepsTheJobs)
{
    makeJob(key(1));
    writeFile(jobFile(key(1), QStringLiteral("Rip_001.bin")));
    showList({0});
    i_oQuestions.answerWith({MsgIssue::YES_OPTION});

    CmdJobDelRip().exec(std::nullopt);

    EXPECT_FALSE(exists(jobFile(key(1), QStringLiteral("Rip_001.bin"))));
    EXPECT_EQ(colorDirs().getJobCount(), 1);
}

// A single layout opens without a question. With job 2 selected as well, its pass setting of 8
// differs from that of job 1, so the command asks: no opens nothing, yes opens job 1 with job 2 in
// the brackets. Three runs therefore give two open lines and two questions.
TEST_F(JobCommandTest, EditorOpensOnTheFirstLayoutAndAsksAboutOtherPrintSettings)
{
    makeJob(key(1));
    makeJob(key(2), {},
            [](jobstore::JobDir &, jobstore::LayoutDir &l) { l.getPrintParam()->setPass(8); });
    showList({0});
    CmdJobEdit command;
    command.exec(std::nullopt);
    select({0, 1});
    i_oQuestions.answerWith({MsgIssue::NO_OPTION, MsgIssue::YES_OPTION});
    command.exec(std::nullopt);
    command.exec(std::nullopt);

    EXPECT_EQ(joined(i_oEditor.i_sLine_l),
              joined({QStringLiteral("open 1 %1 []").arg(key(1)),
                      QStringLiteral("open 1 %1 [%2]").arg(key(1), key(2))}));
    EXPECT_EQ(questions().size(), 2u);
}

// The editor is logged as opened only when it opened; the command's lock is free while the
// operator is asked about the other print settings (another thread can take it).
TEST_F(JobCommandTest, EditorOpeningIsLoggedOnlyWhenItOpenedAndNoLockIsHeldWhileAsking)
{
    makeJob(key(1));
    makeJob(key(2), {},
            [](jobstore::JobDir &, jobstore::LayoutDir &l) { l.getPrintParam()->setPass(8); });
    foundation::Logger *logger = foundation::AppLogger::getLogger();
    // The logger is shared by the process, so its level is kept here and put back at the end,
    // together with removing the handler.
    const std::optional<foundation::LogLevel> level = logger->getLevel();
    auto log = std::make_shared<foundation::msgtest::RecordingLogHandler>();
    logger->setLevel(foundation::LogLevel::ALL);
    logger->addHandler(log);
    // This counts over the whole log, so the logged column of the cases is a running total: 0, 0,
    // 1, 2.
    const auto opened = [&log] {
        int count = 0;
        for (const auto &line : log->getLines())
            count += line.sText.startsWith(QLatin1String("Open Job Editor")) ? 1 : 0;
        return count;
    };
    CmdJobEdit command;
    bool lockFree = false;
    i_oQuestions.onQuestion([&] {
        // The lock is tried from another thread because the asking thread could not tell: a
        // recursive lock would let its own holder in again, and trying a plain mutex one already
        // holds is undefined. The join makes the result ready before the question is answered and
        // keeps the captured variables alive for the thread.
        std::thread([&] {
            lockFree = command.getLockForTest().try_lock();
            if (lockFree)
                command.getLockForTest().unlock();
        }).join();
    });
    struct Case {
        const char *name;
        QList<int> rows;
        bool opens;
        int logged;
    };
    const Case cases[] = {
        {"OneLayoutRefused", {0}, false, 0},
        {"TwoLayoutsRefused", {0, 1}, false, 0},
        {"OneLayoutOpened", {0}, true, 1},
        {"TwoLayoutsOpened", {0, 1}, true, 2},
    };
    showList({0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.rows);
        i_oEditor.i_bOpens = c.opens;
        i_oQuestions.answerWith({MsgIssue::YES_OPTION});
        command.exec(std::nullopt);
        EXPECT_EQ(opened(), c.logged);
    }
    // The callback refers to local variables of this test while the presenter belongs to the
    // fixture and outlives them, so it is taken off before they go.
    i_oQuestions.onQuestion(nullptr);
    logger->removeHandler(log);
    logger->setLevel(level);
    EXPECT_EQ(questions().size(), 2u);
    // The flag starts as false, so this also fails if the question never came and the callback did
    // not run.
    EXPECT_TRUE(lockFree);
}

TEST_F(JobCommandTest, EditorRefusesMissingInputAndAFullEditor)
{
    makeJob(key(1));
    makeJob(key(2));
    makeJob(key(3));
    showList({0, 1, 2});
    // One missing input among three selected jobs refuses the whole opening, with one warning and
    // no open line.
    QFile::remove(jobFile(key(2), QStringLiteral("Input.ps")));
    CmdJobEdit command;
    command.exec(std::nullopt);
    EXPECT_EQ(joined(i_oEditor.i_sLine_l), "");
    EXPECT_EQ(i_oWindow.lines(QStringLiteral("warn ")).size(), 1);

    i_oWindow.i_sLine_l.clear();
    i_oEditor.i_bAlive = true;
    // With 28 jobs in the editor, the three selected would make 31. The input of job 2 is still
    // missing in this run, so the advice must come even though that problem is there as well.
    i_oEditor.i_iJobs = 28;
    command.exec(std::nullopt);
    EXPECT_EQ(joined(i_oWindow.lines(QStringLiteral("advice "))),
              joined({QStringLiteral("advice ") + text("AJ0_JOB212_EDIT_GRP_MAX_OVER")}));
    EXPECT_EQ(joined(i_oEditor.i_sLine_l), "");
}

TEST_F(JobCommandTest, ExitAsksAboutJobsThenTheEditorThenSavesAndEnds)
{
    Epilogue &epilogue = Epilogue::getInstance();
    QList<int> ended;
    foundation::NativeLibraryOrder noLibraries;
    // The epilogue is a single shared object, so it is reset before and after the test. The ender
    // put in writes down the exit status, which lets the test go on after the exit and check it.
    epilogue.resetForTest();
    epilogue.setEnder([&ended](int status) { ended << status; });
    epilogue.setLibraryOrder(&noLibraries);
    i_oStarter.i_iExecuting = 1;
    i_oEditor.i_bAlive = true;

    // No to the first question: nothing else happens.
    i_oQuestions.answerWith({MsgIssue::NO_OPTION, MsgIssue::YES_OPTION, MsgIssue::YES_OPTION});
    CmdFileExit command;
    command.exec(std::nullopt);
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(joined(i_oWindow.i_sLine_l), "");
    command.exec(std::nullopt);

    // The first run asked one question and stopped. The second asked two, so index 1 is about the
    // executing job and index 2 about the open editor. Saving and ending come after both were
    // answered yes.
    const auto shown = questions();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(shown.at(1).sText.startsWith(text("IJ0_APP005_JOBEXECUTING")));
    EXPECT_TRUE(shown.at(2).sText.startsWith(text("IJ0_APP019_JOBEDITING")));
    EXPECT_EQ(shown.at(2).iKind, MsgIssue::KIND_WARNING);
    EXPECT_EQ(joined(i_oWindow.i_sLine_l), "save");
    EXPECT_EQ(ended, QList<int>({0}));
    // The library order is a local object, and the ender refers to a local list, so both are
    // detached before the test returns.
    epilogue.setLibraryOrder(nullptr);
    epilogue.setEnder({});
    epilogue.resetForTest();
}

TEST_F(JobCommandTest, SpoolingReportsTheRefusedFileAndGoesOn)
{
    i_oStarter.i_sRefused_l << QStringLiteral("b.pdf");

    // The spooling step is called directly, without the file dialog. The refused b.pdf stands
    // between two accepted files, so the line for c.pdf proves that the loop went on. The warning
    // names the file without its folder.
    CmdFileOpen()._processSpool(
        1, {QStringLiteral("/in/a.pdf"), QStringLiteral("/in/b.pdf"), QStringLiteral("/in/c.pdf")},
        CL, QStringLiteral("Std"), false);

    EXPECT_EQ(joined(i_oStarter.i_sLine_l), joined({"spool a.pdf", "spool b.pdf", "spool c.pdf"}));
    EXPECT_EQ(
        joined(i_oWindow.lines(QStringLiteral("warn "))),
        joined({QStringLiteral("warn ") + text("EJ1_JOB002_SPL_ERR", {QStringLiteral("b.pdf")})}));
}

TEST_F(JobCommandTest, DialogsComeFromTheClassRegistryAndAMissingOneOpensNothing)
{
    QStringList shown;
    foundation::ClassRegistry &registry = foundation::ClassRegistry::getInstance();
    // Both names are cleared first, so a dialog registered earlier in the process cannot answer
    // for them. Then just the version dialog is registered, which leaves the option command with
    // nothing to open.
    registry.unregisterClass(QString::fromLatin1(CmdEnvOption::DIALOG_CLASS));
    registry.unregisterClass(QString::fromLatin1(CmdEnvVersion::DIALOG_CLASS));
    ASSERT_TRUE(registry.registerDialog(QString::fromLatin1(CmdEnvVersion::DIALOG_CLASS),
                                        [&shown](QObject *) { shown << "version"; }));

    CmdEnvOption().exec(std::nullopt);
    CmdEnvVersion().exec(std::nullopt);

    EXPECT_EQ(joined(shown), "version");
    // The registered function refers to the local list, so it must leave the shared registry
    // before the test ends.
    registry.unregisterClass(QString::fromLatin1(CmdEnvVersion::DIALOG_CLASS));
}

TEST(MainWindowCommandFactoryTest, EveryBoundKeyHasItsCommand)
{
    for (const char *key :
         {"ac000o102", "ac001o103", "ac003o109", "ac004o110", "ac005o122", "ac006o129", "ac008o108",
          "ac009o107", "ac010o118", "ac011o119", "ac012o117", "ac013o120", "ac015o115", "ac016o116",
          "ac023o128", "ac024o114", "ac025o105", "ac028o136", "ac029o137"}) {
        SCOPED_TRACE(key);
        const auto first = createMainWindowCommand(QString::fromLatin1(key));
        ASSERT_NE(first, nullptr);
        // The first command is still held while the second is made, so the two cannot share an
        // address and differing pointers really mean two objects.
        EXPECT_NE(first, createMainWindowCommand(QString::fromLatin1(key))) << "one per binding";
    }
    // A key that is not bound gives null and no default command, so a caller has to check the
    // result before running it.
    EXPECT_EQ(createMainWindowCommand(QStringLiteral("ac999o999")), nullptr);
}

} // namespace
} // namespace kelp::shell::commandtest
