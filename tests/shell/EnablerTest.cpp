// The enable checkers of the main window's actions, each question asked silently and with its
// message, over scenes of stored jobs, layouts, selections and program states.
#include "EnablerTestSupport.h"

#include "shell/enabler/EnblrCloseJobEditor.h"
#include "shell/enabler/EnblrCompositableJob.h"
#include "shell/enabler/EnblrEditableTable.h"
#include "shell/enabler/EnblrExecListActive.h"
#include "shell/enabler/EnblrFullColorTable.h"
#include "shell/enabler/EnblrJobListActive.h"
#include "shell/enabler/EnblrJobStandby.h"
#include "shell/enabler/EnblrNoExecutingJob.h"
#include "shell/enabler/EnblrNoOutOfMemory.h"
#include "shell/enabler/EnblrNotArranged.h"
#include "shell/enabler/EnblrNotEditing.h"
#include "shell/enabler/EnblrNotGrouping.h"
#include "shell/enabler/EnblrOneMoreJobsSelecting.h"
#include "shell/enabler/EnblrOnlyOneJobSelecting.h"
#include "shell/enabler/EnblrRipped.h"
#include "shell/enabler/EnblrSameEditorMethod.h"
#include "shell/enabler/EnblrSamePrinterSelecting.h"
#include "shell/enabler/EnblrSinglePrint.h"
#include "shell/enabler/EnblrSupportComposition.h"
#include "shell/enabler/EnblrSupportPowerOff.h"
#include "shell/enabler/EnblrTwoMoreJobsSelecting.h"

#include "settings/PropPortUsb2.h"

#include "foundation/logging/IfProductInfo.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/JobStatLiteral.h"

#include <gtest/gtest.h>

namespace kelp::shell {
namespace {

using enablertest::PRN_LAYERED;
using enablertest::PRN_PLAIN;
using enablertest::PRN_VERTICAL;
using foundation::JobStatLiteral;
using foundation::MethodLiteral;

// Finds the checker that a table row or loop names by its string. A new checker needs an entry
// here before a scene can ask it, and the key must match the text used in the scenes exactly, as
// the lookup is case-sensitive.
gui::IfEnableChecker &enablerNamed(const std::string &name)
{
    // Built on the first call and kept for the whole run, so every test asks the same singleton
    // objects. What differs between tests is the state the fixture sets around them.
    static const std::map<std::string, gui::IfEnableChecker *> checkers = {
        {"CloseJobEditor", &EnblrCloseJobEditor::getInstance()},
        {"CompositableJob", &EnblrCompositableJob::getInstance()},
        {"EditableTable", &EnblrEditableTable::getInstance()},
        {"ExecListActive", &EnblrExecListActive::getInstance()},
        {"FullColorTable", &EnblrFullColorTable::getInstance()},
        {"JobListActive", &EnblrJobListActive::getInstance()},
        {"JobStandby", &EnblrJobStandby::getInstance()},
        {"NoExecutingJob", &EnblrNoExecutingJob::getInstance()},
        {"NoOutOfMemory", &EnblrNoOutOfMemory::getInstance()},
        {"NotArranged", &EnblrNotArranged::getInstance()},
        {"NotEditing", &EnblrNotEditing::getInstance()},
        {"NotGrouping", &EnblrNotGrouping::getInstance()},
        {"OneMoreJobsSelecting", &EnblrOneMoreJobsSelecting::getInstance()},
        {"OnlyOneJobSelecting", &EnblrOnlyOneJobSelecting::getInstance()},
        {"Ripped", &EnblrRipped::getInstance()},
        {"SameEditorMethod", &EnblrSameEditorMethod::getInstance()},
        {"SamePrinterSelecting", &EnblrSamePrinterSelecting::getInstance()},
        {"SinglePrint", &EnblrSinglePrint::getInstance()},
        {"SupportComposition", &EnblrSupportComposition::getInstance()},
        {"SupportPowerOff", &EnblrSupportPowerOff::getInstance()},
        {"TwoMoreJobsSelecting", &EnblrTwoMoreJobsSelecting::getInstance()},
    };
    // A misspelt name makes at() throw std::out_of_range, which fails the test instead of asking a
    // null checker.
    return *checkers.at(name);
}

// One answer expected of a checker: enabled, or refused with the advice of the key (formatted
// with arg when given) or silently (no key).
struct EnablerAnswer {
    // Must be a key of the map in enablerNamed. It also labels failures, because expectAnswers
    // puts it in the trace.
    const char *checker;
    bool enabled;
    // Null with enabled false means that the refusal must stay silent even when messages are asked
    // for.
    const char *key = nullptr;
    // Tested with isNull, so only a default QString means "no argument". An empty but non-null
    // string would still be passed to the formatting.
    QString arg = QString();
};

// Adds the comparison of answers to the fixture. The fixture's own helpers are public, so the
// scene lambdas can call job, start and select from outside the class.
class EnablerTest : public enablertest::EnablerFixture {
protected:
    // Asks silently (nothing may be shown), then with messages (one advice line or none).
    void expectAnswers(const QList<EnablerAnswer> &answers)
    {
        for (const EnablerAnswer &answer : answers) {
            SCOPED_TRACE(answer.checker);
            gui::IfEnableChecker &checker = enablerNamed(answer.checker);
            // Drops lines left by the arranging or by the answer before, so that anything recorded
            // after the next call comes from this silent question.
            i_oWindow.i_sLine_l.clear();
            EXPECT_EQ(checker.isEnabled(false), answer.enabled);
            EXPECT_TRUE(i_oWindow.i_sLine_l.isEmpty()) << "silent question";
            EXPECT_EQ(checker.isEnabled(true), answer.enabled);
            // Stays empty for an enabled checker and for a silent refusal, so an unexpected
            // message fails just as a missing one does.
            QStringList expected;
            if (answer.key)
                expected << QStringLiteral("advice ") +
                                (answer.arg.isNull() ? shelltest::message(answer.key)
                                                     : shelltest::message(answer.key, answer.arg));
            // Compares the whole record: a second line, another text or a "warn" line in place of
            // "advice" fails too.
            EXPECT_EQ(i_oWindow.i_sLine_l, expected);
        }
    }
};

// A scene of jobs and a selection, and what the checkers answer there.
struct EnablerScene {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char *name;
    // Runs inside the test body on the live fixture. A failed ASSERT in it leaves only the lambda,
    // so the answers are still compared afterwards, and their failures may merely follow from the
    // first one.
    std::function<void(EnablerTest &)> arrange;
    QList<EnablerAnswer> answers;
};

// Joins the fixture with the scene parameter, so each scene runs as a test of its own, with a
// freshly built window, editor, executing count and port table.
class EnablerScenes : public EnablerTest, public ::testing::WithParamInterface<EnablerScene> {};

TEST_P(EnablerScenes, CheckersAnswer)
{
    GetParam().arrange(*this);
    expectAnswers(GetParam().answers);
}

// The table is built while tests are registered, when no fixture exists yet. That is why the jobs
// are made inside the lambdas and not beside them.
INSTANTIATE_TEST_SUITE_P(
    Scenes, EnablerScenes,
    ::testing::Values(
        EnablerScene{"NothingSelectedRefusesTheCountsAndPassesEveryPerJobChecker",
                     [](EnablerTest &t) {
                         // Two jobs on different printers are listed but none is selected.
                         // Checkers that look at each selected job find nothing to object to, so
                         // even SamePrinterSelecting passes, while the three counting checkers
                         // refuse.
                         t.job(1);
                         t.job(2, PRN_LAYERED);
                         // Follows the job calls because it creates the tabler that lists what is
                         // stored. The job list is then the active table, which is why
                         // ExecListActive and SupportPowerOff refuse here without a message.
                         t.start();
                     },
                     {{"OneMoreJobsSelecting", false, "AJ0_JOB218_NOT_SELECTING"},
                      {"OnlyOneJobSelecting", false, "AJ0_JOB219_EXEC_MULTI_JOB"},
                      {"TwoMoreJobsSelecting", false, "AJ0_JOB222_NOT_JOBS_SELECTING"},
                      {"JobStandby", true},
                      {"NotEditing", true},
                      {"NotArranged", true},
                      {"NotGrouping", true},
                      {"Ripped", true},
                      {"SamePrinterSelecting", true},
                      {"SinglePrint", true},
                      {"CompositableJob", true},
                      {"SupportComposition", true},
                      {"EditableTable", true},
                      {"FullColorTable", true},
                      {"JobListActive", true},
                      {"ExecListActive", false},
                      {"SupportPowerOff", false}}},
        EnablerScene{"SelectionCounts",
                     [](EnablerTest &t) {
                         t.job(1);
                         t.job(2);
                         t.job(3);
                         t.start();
                         // Two of three rows, with a gap between them. The count is 2, so "one or
                         // more" and "two or more" pass and "only one" refuses.
                         t.select({1, 3});
                     },
                     {{"OneMoreJobsSelecting", true},
                      {"OnlyOneJobSelecting", false, "AJ0_JOB219_EXEC_MULTI_JOB"},
                      {"TwoMoreJobsSelecting", true}}},
        EnablerScene{"VqListShownRefusesEditingAndAgreesOnLayoutsWithoutLookingAtJobs",
                     [](EnablerTest &t) {
                         // Jobs of one arranged layout without raster data: refused in any other
                         // list.
                         t.job(1, PRN_VERTICAL, t.key(9));
                         t.job(2, PRN_VERTICAL, t.key(9));
                         // Makes the layout of key 9, which both jobs already name as theirs. The
                         // same kind of group is refused as grouped and arranged in the next
                         // scene, where the colour list is shown.
                         t.makeGroup(enablertest::CL, t.key(9), {t.key(1), t.key(2)},
                                     JobStatLiteral::IDX_GRP_ARRANGED);
                         // Only the method reported by the window changes. The tabler still holds
                         // the colour list, so the colour jobs can be selected below.
                         t.start(MethodLiteral::IDX_VQX);
                         t.select({1, 2});
                     },
                     {{"EditableTable", false, "AJ0_JOB214_NOT_EDITABLE"},
                      {"FullColorTable", false, "IJ0_JOB304_RIPnPRN_NOT_COLOR"},
                      {"NotGrouping", true},
                      {"NotArranged", true},
                      {"Ripped", true}}},
        EnablerScene{"ArrangedLayoutIsGroupedArrangedAndNeedsEveryJobRipped",
                     [](EnablerTest &t) {
                         // All three jobs share the layout of key 9, but job 3 gets no RIP data
                         // and is not selected.
                         for (int n : {1, 2, 3})
                             t.job(n, PRN_VERTICAL, t.key(9));
                         t.makeGroup(enablertest::CL, t.key(9), {t.key(1), t.key(2), t.key(3)},
                                     JobStatLiteral::IDX_GRP_ARRANGED);
                         t.ripped(1);
                         t.ripped(2);
                         t.start();
                         // Both selected jobs are ripped, yet Ripped refuses: job 3 belongs to the
                         // same layout and has no RIP data, so the whole layout counts and not
                         // just the selection.
                         t.select({1, 2});
                     },
                     {{"Ripped", false, "AJ0_JOB220_NOT_RIPPED"},
                      {"NotGrouping", false, "AJ0_JOB217_EXEC_GROUPING"},
                      {"NotArranged", false, "AJ0_JOB217_EXEC_GROUPING"}}},
        EnablerScene{"LayeredLayoutIsGroupedButNotArranged",
                     [](EnablerTest &t) {
                         t.job(1, PRN_LAYERED, t.key(9));
                         t.job(2, PRN_LAYERED, t.key(9));
                         t.makeGroup(enablertest::CL, t.key(9), {t.key(1), t.key(2)},
                                     JobStatLiteral::IDX_GRP_LAYERED);
                         // Both members need RIP data although only job 2 is selected, since an
                         // unripped neighbour in the layout would make Ripped refuse.
                         t.ripped(1);
                         t.ripped(2);
                         t.start();
                         // One selected member is enough for NotGrouping to refuse. NotArranged
                         // passes because the group is layered, which tells the two checkers
                         // apart.
                         t.select({2});
                     },
                     {{"Ripped", true},
                      {"NotGrouping", false, "AJ0_JOB217_EXEC_GROUPING"},
                      {"NotArranged", true}}},
        EnablerScene{
            "PrintedWithPendingPowerOffStandsBy",
            [](EnablerTest &t) {
                t.job(1);
                t.start();
                // Sets two status constants joined by OR, so JobStandby has to accept a printed
                // job that carries the extra flag as well.
                ASSERT_TRUE(jobstore::AbDirControler::forMethod(enablertest::CL)
                                ->setJobStatus(t.key(1), JobStatLiteral::IDX_JOB_PRINTED |
                                                             JobStatLiteral::IDX_JOB_WAIT_OFF));
                // Reads the status back as one number, 6912 + 26 = 6938. The two parts share no
                // bits (0x1B00 and 0x1A), so their sum equals their OR.
                ASSERT_EQ(
                    jobstore::AbDirControler::forMethod(enablertest::CL)->getJobStatus(t.key(1)),
                    6912 + 26);
                t.select({1});
            },
            {{"JobStandby", true}, {"NotEditing", true}}},
        EnablerScene{
            "SpoolingAndEditedJobsDoNotStandBy",
            [](EnablerTest &t) {
                t.job(1);
                t.job(2);
                t.job(3);
                t.start();
                auto *controler = jobstore::AbDirControler::forMethod(enablertest::CL);
                // Job 1 keeps the status it was stored with, while 2 and 3 are changed after
                // listing. With all three selected, a job that is fine does not outweigh the
                // others.
                ASSERT_TRUE(controler->setJobStatus(t.key(2), JobStatLiteral::IDX_SPOOL_EXEC));
                ASSERT_TRUE(controler->setJobStatus(t.key(3), JobStatLiteral::IDX_JOB_EDIT));
                t.select({1, 2, 3});
            },
            {{"JobStandby", false, "AJ0_JOB200_NOT_STANDBY"},
             {"NotEditing", false, "AJ0_JOB216_EXEC_EDITING"}}},
        EnablerScene{"ExecutingTabCountsItsOwnRowsAndNeverEdits",
                     [](EnablerTest &t) {
                         t.job(1);
                         t.job(2);
                         t.job(3);
                         t.start();
                         // Selects three rows in the job list before the tab changes. If the
                         // counting checkers still looked there, OnlyOneJobSelecting would refuse
                         // and TwoMoreJobsSelecting would pass.
                         t.select({1, 2, 3});
                         // Gives job 1 the very status that makes NotEditing refuse in the job
                         // list, to show that the executing tab does not ask about it.
                         ASSERT_TRUE(jobstore::AbDirControler::forMethod(enablertest::CL)
                                         ->setJobStatus(t.key(1), JobStatLiteral::IDX_JOB_EDIT));
                         t.i_pTabler->addRipJob(t.handle(1), 1001);
                         // The executing table of printer 1 holds the one job just added, so the
                         // count is 1: "one or more" and "only one" pass, "two or more" refuses.
                         t.i_pTabler->setActiveTable(t.i_pTabler->getExecModel(PRN_VERTICAL));
                     },
                     {{"JobListActive", false},
                      {"ExecListActive", true},
                      {"OneMoreJobsSelecting", true},
                      {"OnlyOneJobSelecting", true},
                      {"TwoMoreJobsSelecting", false, "AJ0_JOB222_NOT_JOBS_SELECTING"},
                      {"NotEditing", true}}},
        EnablerScene{"SamePrinterRefusesAtTheFirstOtherPrinter",
                     [](EnablerTest &t) {
                         t.job(1, PRN_VERTICAL);
                         t.job(2, PRN_VERTICAL);
                         // The printers run 1, 1, 2, so the first two jobs agree and the third
                         // brings the refusal, with exactly one advice line.
                         t.job(3, PRN_LAYERED);
                         t.start();
                         t.select({1, 2, 3});
                     },
                     {{"SamePrinterSelecting", false, "AJ0_JOB230_DIF_PRINT"}}},
        EnablerScene{"SamePrinterAgrees",
                     [](EnablerTest &t) {
                         t.job(1, PRN_LAYERED);
                         t.job(2, PRN_LAYERED);
                         t.start();
                         t.select({1, 2});
                     },
                     {{"SamePrinterSelecting", true}}},
        EnablerScene{"SeveralCopiesAreNoSinglePrint",
                     [](EnablerTest &t) {
                         t.job(1);
                         t.job(2);
                         t.start();
                         // Changes the listed row and not the stored documents, so it has to come
                         // after start(), when the list exists.
                         ASSERT_TRUE(
                             t.list()->changeJob(t.list()->getJobIndex(t.key(2)), [](JobInfo &row) {
                                 row.put(QString::fromLatin1(JobInfo::CYCLE), 3);
                             }));
                         // Job 1 keeps its own count. The 3 copies of job 2 alone make SinglePrint
                         // refuse.
                         t.select({1, 2});
                     },
                     {{"SinglePrint", false, "AJ0_JOB221_MULTI_PRINT_COUNT"}}},
        EnablerScene{"CompositionNeedsEveryPrintersModelToCompose",
                     [](EnablerTest &t) {
                         t.job(1, PRN_LAYERED);
                         t.job(2, PRN_PLAIN);
                         t.job(3, PRN_LAYERED);
                         t.start();
                         // Leaves out job 2, whose printer cannot compose. It is listed but does
                         // not matter, as only the printers of selected jobs are asked.
                         t.select({1, 3});
                     },
                     {{"SupportComposition", true}}},
        EnablerScene{"CompositionRefusedSilentlyForAModelThatCannot",
                     [](EnablerTest &t) {
                         t.job(1, PRN_LAYERED);
                         t.job(2, PRN_PLAIN);
                         t.start();
                         // Now the job of the plain printer is selected too, and one such job
                         // refuses the whole selection. The answer has no key, so nothing may be
                         // shown even when messages are wanted.
                         t.select({1, 2});
                     },
                     {{"SupportComposition", false}}},
        EnablerScene{
            "JobFolderGoneAfterListingRefusesSilently",
            [](EnablerTest &t) {
                t.job(1);
                t.start();
                t.select({1});
                // The row stays listed and selected while its folders vanish below. Checkers that
                // need the job's documents must refuse without a message, whereas
                // OnlyOneJobSelecting still counts one row.
                jobstore::AbDirControler::forMethod(enablertest::CL)->disposeJobDir(t.key(1));
                ASSERT_TRUE(QDir(t.orgDir(enablertest::CL) + QLatin1Char('/') + t.key(1))
                                .removeRecursively());
                // The job was stored without a named layout, so its layout folder carries the
                // job's own key and has to go as well.
                ASSERT_TRUE(QDir(t.layoutDir(enablertest::CL) + QLatin1Char('/') + t.key(1))
                                .removeRecursively());
            },
            {{"CompositableJob", false},
             {"NotGrouping", false},
             {"NotArranged", false},
             {"SupportComposition", false},
             {"OnlyOneJobSelecting", true}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Duplicates, panels, tiles, special colours and pages, tested in this order; the first that
// fails names the refusal.
TEST_F(EnablerTest, CompositableJobRefusesTheFirstFailingTest)
{
    struct Row {
        const char *name;
        int printerNo;
        // Applied to the job's edit document before listing. An empty function leaves the document
        // as it was stored.
        std::function<void(jobmodel::XmlEdit &)> edit;
        int pages;
        bool overPrint;
        const char *key; // none: compositable
    };
    // Several rows carry more than one fault, so the expected key proves the order.
    // DuplicateBeforeTiling has 2 duplicates, tiling, 3 pages and overprint, yet only the
    // duplicate advice may appear. The plain printer's rows show that special colours are passed
    // over there, while a second page still refuses.
    const Row rows[] = {
        {"PlainJobComposes", PRN_VERTICAL, {}, 1, false, nullptr},
        {"DuplicateBeforeTiling", PRN_VERTICAL,
         [](jobmodel::XmlEdit &e) {
             e.setDuplicateCount(2);
             e.setTiling(true);
         },
         3, true, "AJ0_JOB227_COMPOSITION_DUP"},
        {"PanelsBeforeTiles", PRN_VERTICAL,
         [](jobmodel::XmlEdit &e) {
             // Panels and tiling are both set, and the answer must name the panels.
             e.setPanelType(jobmodel::XmlEdit::IDX_PANEL_A);
             e.setTiling(true);
         },
         1, false, "AJ0_JOB228_COMPOSITION_PANELING"},
        {"TilesBeforeSpecialColours", PRN_VERTICAL, [](jobmodel::XmlEdit &e) { e.setTiling(true); },
         1, true, "AJ0_JOB229_COMPOSITION_TILING"},
        {"OverprintOnAComposingPrinterEvenVertical",
         PRN_VERTICAL,
         {},
         3,
         true,
         "AJ0_JOB232_COMPOSITION_SP_COLOR"},
        {"SpecialColourCompositionOfTheJob", PRN_LAYERED,
         [](jobmodel::XmlEdit &e) { e.setSpecialColorComposition(true); }, 1, false,
         "AJ0_JOB232_COMPOSITION_SP_COLOR"},
        {"ClearCompositionOfTheJob", PRN_LAYERED,
         [](jobmodel::XmlEdit &e) { e.setClearComposition(true); }, 1, false,
         "AJ0_JOB232_COMPOSITION_SP_COLOR"},
        {"SpecialColoursIgnoredWhereThePrinterCannotCompose", PRN_PLAIN,
         [](jobmodel::XmlEdit &e) { e.setSpecialColorComposition(true); }, 1, true, nullptr},
        {"SeveralPagesLast", PRN_PLAIN, {}, 2, false, "AJ0_JOB234_COMPOSITION_MULTI_PAGE"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one fixture and reuse keys 1 and 2, so the previous round is cleared
        // here. The tabler goes first, then the controlers, and the folders last, so nothing that
        // lists the jobs outlives them.
        i_pTabler.reset();
        jobstore::intaketest::disposeControlers();
        QDir(jobRoot()).removeRecursively();
        // A plain job that is the same in every round, so the outcome depends on job 2 alone.
        job(1);
        // The empty layout name gives job 2 a layout of its own under its key, which the overprint
        // step below relies on.
        job(2, row.printerNo, QString(), row.edit, row.pages);
        if (row.overPrint)
            layoutPrint(key(2), [](jobmodel::XmlPrint &p) { p.setSpecialColorOverPrint(true); });
        // Comes after every change to the documents, so that the listing sees their final state.
        start();
        select({1, 2});
        if (row.key)
            expectAnswers({{"CompositableJob", false, row.key}});
        else
            expectAnswers({{"CompositableJob", true}});
    }
}

TEST_F(EnablerTest, PowerOffNeedsAnExecutingTabAModelThatSwitchesOffAndACommandPort)
{
    // Printer 1 can switch itself off and printer 2 cannot. The steps below then remove one
    // obstacle at a time on the same fixture, so their order matters.
    job(1, PRN_VERTICAL);
    job(2, PRN_LAYERED);
    start();
    // Needs the tabler made by start(). Adding jobs does not change the active table, so the first
    // question is still asked on the job list.
    i_pTabler->addRipJob(handle(1), 1001);
    i_pTabler->addRipJob(handle(2), 1002);

    {
        SCOPED_TRACE("the job list");
        expectAnswers({{"SupportPowerOff", false}});
    }
    {
        SCOPED_TRACE("a model without automatic power-off is named");
        // Printer 2 lacks automatic power-off. This is the one refusal here with a message, and
        // the printer's name is filled into it.
        i_pTabler->setActiveTable(i_pTabler->getExecModel(PRN_LAYERED));
        expectAnswers(
            {{"SupportPowerOff", false, "AJ1_JOB152_POWER_OFF_NOT_SUPPORT", "Printer 2"}});
    }
    // Printer 1 passes the model test, but the port table is still empty, so its port settings are
    // null and the refusal is silent.
    i_pTabler->setActiveTable(i_pTabler->getExecModel(PRN_VERTICAL));
    {
        SCOPED_TRACE("no port settings");
        expectAnswers({{"SupportPowerOff", false}});
    }
    {
        SCOPED_TRACE("a port that takes printer commands");
        // Only the port entry is added and neither the tabler nor the active table is touched, so
        // the changed answer can come from the port alone.
        i_oPortModels.oPort_m[PRN_VERTICAL] = std::make_shared<settings::PropPortUsb2>();
        expectAnswers({{"SupportPowerOff", true}});
    }
}

TEST_F(EnablerTest, ProgramStateCheckers)
{
    job(1);
    start();
    // With the editor closed there is no method to differ from, so SameEditorMethod passes.
    expectAnswers({{"CloseJobEditor", true},
                   {"SameEditorMethod", true},
                   {"NoExecutingJob", true},
                   {"NoOutOfMemory", true}});

    i_oEditor.bAlive = true;
    // Same method as the window shows, so an open editor blocks CloseJobEditor but not
    // SameEditorMethod.
    i_oEditor.iMethod = enablertest::CL;
    i_oExecuting.iCount = 2;
    expectAnswers({{"CloseJobEditor", false, "AJ0_APP017_JOB_EDITOR_ACTIVE"},
                   {"SameEditorMethod", true},
                   {"NoExecutingJob", false, "AJ0_APP018_JOBEXECUTING"}});
    // The editor now differs from the colour method the window still reports, which turns
    // SameEditorMethod to a refusal.
    i_oEditor.iMethod = MethodLiteral::IDX_APP_SEP;
    expectAnswers({{"SameEditorMethod", false, "AJ0_JOB201_EDIT_DIFFER_METHOD"}});
}

TEST_F(EnablerTest, OutOfMemoryWarnsWithTheRestartAdvice)
{
    // This flag belongs to the whole process, not to the fixture. The fixture's destructor sets it
    // back to false, or later tests would start out of memory.
    foundation::AppStat::getInstance().setOutOfMemory(true);
    // The message joins two texts, the second holding the product name, and is recorded as "warn".
    // expectAnswers builds only "advice" lines from a single key, so this test compares by hand.
    const QString expected =
        QStringLiteral("warn ") +
        foundation::JavaMessageFormat::format(
            QStringLiteral("{0} {1}"),
            {shelltest::message("EJ0_APP016_OUT_MEM"),
             shelltest::message("AJ1_APP022_RESTART",
                                foundation::IfProductInfo::getInstance().getProductName())});
    EXPECT_FALSE(EnblrNoOutOfMemory::getInstance().isEnabled(false));
    EXPECT_TRUE(i_oWindow.i_sLine_l.isEmpty());
    EXPECT_FALSE(EnblrNoOutOfMemory::getInstance().isEnabled(true));
    EXPECT_EQ(i_oWindow.i_sLine_l, QStringList({expected}));
}

TEST_F(EnablerTest, WithoutAMainWindowTheWindowCheckersRefuseSilently)
{
    // Takes away the window that the fixture's constructor installed. No job is stored and no
    // tabler is made, so the checkers have to refuse before they reach for either.
    IfMainWindowMediator::setInstance(nullptr);
    for (const char *name :
         {"CompositableJob", "EditableTable", "ExecListActive", "FullColorTable", "JobListActive",
          "JobStandby", "NotArranged", "NotEditing", "NotGrouping", "OneMoreJobsSelecting",
          "OnlyOneJobSelecting", "Ripped", "SamePrinterSelecting", "SinglePrint",
          "SupportComposition", "SupportPowerOff", "TwoMoreJobsSelecting"}) {
        SCOPED_TRACE(name);
        // Asked with messages on, although there is no window to show them. The call must simply
        // return false.
        EXPECT_FALSE(enablerNamed(name).isEnabled(true));
    }
    // Those that ask only the program's state still answer.
    EXPECT_TRUE(EnblrCloseJobEditor::getInstance().isEnabled(true));
    EXPECT_TRUE(EnblrNoExecutingJob::getInstance().isEnabled(true));
    EXPECT_TRUE(EnblrNoOutOfMemory::getInstance().isEnabled(true));
    // The recorder still exists but is no longer installed, so a line in it would mean that a
    // checker had kept hold of the earlier window.
    EXPECT_TRUE(i_oWindow.i_sLine_l.isEmpty());
    // Installs the recorder again, as the constructor did. The destructor then puts back the
    // window that was set before the test.
    IfMainWindowMediator::setInstance(&i_oWindow);
}

} // namespace
} // namespace kelp::shell
