// The simultaneous-edit checker: which selected jobs may be opened together in a new job editor
// or added to the open one, and the message that names the first job refused.
#include "EnablerTestSupport.h"

#include "shell/enabler/EnblrSimultaneouslyEdit.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/JobStatLiteral.h"

#include <gtest/gtest.h>

namespace kelp::shell {
namespace {

using enablertest::PRN_LAYERED;
using enablertest::PRN_PLAIN;
using enablertest::PRN_VERTICAL;
using foundation::InkLiteral;
using foundation::JobStatLiteral;
using foundation::MethodLiteral;
using jobmodel::XmlEdit;

// Puts stored jobs, the job list's method and, in the second suite, an open editor into a chosen
// state, then compares the checker's answer and its advice line with the expected ones. Each case
// carries a function that does the arranging on the fixture: documents and editor first, then
// start, then select. The test body asks the checker twice, silently and then with the message. A
// last test takes away a job's document and the main window. This forward declaration is needed
// because the case type names the fixture while the fixture derives from an interface templated on
// the case type.
class SimultaneousEditTest;

// One row of the tables below. The name becomes part of the test's name, so it must be unique
// within its suite and made of letters and digits.
struct SimEditCase {
    const char *name;
    // Receives the fixture as an argument because the rows are built before a fixture object
    // exists.
    std::function<void(SimultaneousEditTest &)> arrange;
    const char *key; // none: the jobs may be edited together
    // Goes into the message text, and is the input name of the refused job. A null string selects
    // the message without an argument: in these tables the AJ0 keys have none and the AJ1 keys
    // have one.
    QString arg = QString();
};

// The helpers are public because the case functions call them from outside the class.
class SimultaneousEditTest : public enablertest::EnablerFixture,
                             public ::testing::WithParamInterface<SimEditCase> {
public:
    // Jobs 1..count of the printer, each in its own layout, changed by edit.
    void jobs(int count, int printerNo, const std::function<void(XmlEdit &)> &edit = {})
    {
        // The same edit goes to each job, so when it makes them refusable, the name in the message
        // shows which job the checker reported first.
        for (int n = 1; n <= count; ++n)
            job(n, printerNo, QString(), edit);
    }
    // A layered composition of the jobs on the printer, in the layout of job 9's key.
    void layered(const QList<int> &members, int printerNo)
    {
        // The members share key 9 as their layout, and the group is made last from their collected
        // keys. The cases number their own jobs from 1 to 3, so key 9 does not collide with a job.
        QStringList keys;
        for (int n : members) {
            job(n, printerNo, key(9));
            keys << key(n);
        }
        makeGroup(enablertest::CL, key(9), keys, JobStatLiteral::IDX_GRP_LAYERED);
    }
    // An open editor on the stored job (its documents copied), or without a top job.
    void openEditor(int topJob = 0)
    {
        // The documents are new objects, not loaded from the stored job. A case that wants a
        // setting in the open editor must therefore set it on pPrint, pLayout or pTopEdit after
        // this call.
        i_oEditor.bAlive = true;
        i_oEditor.pPrint = std::make_shared<jobmodel::XmlPrint>();
        i_oEditor.pLayout = std::make_shared<jobmodel::XmlLayout>();
        // Without a top job the editor is alive and has print and layout documents, but its top
        // directory, top edit document and edit list stay as they were.
        if (topJob == 0)
            return;
        i_oEditor.sTopDir = key(topJob);
        i_oEditor.pTopEdit = std::make_shared<XmlEdit>();
        // The list holds the same object as pTopEdit, so a change made through either one is seen
        // through both.
        i_oEditor.oEdit_l = {i_oEditor.pTopEdit};
    }
    // Static, so that the tables can build their expected names without a fixture. It has to match
    // the input names of the stored jobs: input(2) gives Input2.ps.
    static QString input(int n) { return QStringLiteral("Input%1.ps").arg(n); }
};

TEST_P(SimultaneousEditTest, AnswersAndNamesTheRefusedJob)
{
    const SimEditCase &c = GetParam();
    c.arrange(*this);
    EnblrSimultaneouslyEdit &checker = EnblrSimultaneouslyEdit::getInstance();
    // The silent question must come first: the window keeps its lines, so after a spoken refusal
    // the check for an empty list would fail.
    EXPECT_EQ(checker.isEnabled(false), c.key == nullptr);
    EXPECT_TRUE(i_oWindow.i_sLine_l.isEmpty()) << "silent question";
    EXPECT_EQ(checker.isEnabled(true), c.key == nullptr);
    QStringList expected;
    // For SeveralPagesFirst this gives one line, "advice " followed by the
    // AJ1_JOB202_EDIT_MULTI_PAGE text with Input2.ps in it. An allowed case expects no line at
    // all.
    if (c.key)
        expected << QStringLiteral("advice ") + (c.arg.isNull() ? shelltest::message(c.key)
                                                                : shelltest::message(c.key, c.arg));
    // The whole list is compared, so a second message for the other selected job would fail the
    // test too.
    EXPECT_EQ(i_oWindow.i_sLine_l, expected);
}

// Lives at namespace scope, so the case functions can use it without capturing anything.
const auto simEditTiled = [](XmlEdit &e) { e.setTiling(true); };

// No editor is open in these cases. Several give a job two grounds for refusal and expect the
// message of the one tested first. Together they fix this order: clear ink, copies, panels, tiles,
// white composition, special colours. Several pages are shown to come before tiles.
INSTANTIATE_TEST_SUITE_P(
    OpeningANewEditor, SimultaneousEditTest,
    ::testing::Values(
        SimEditCase{"OneJobIsAlwaysEditableAlone",
                    [](SimultaneousEditTest &t) {
                        // Tiles and several pages each refuse a job selected together with another
                        // one; with a single job selected and no editor open they do not matter.
                        t.job(1, PRN_LAYERED, QString(), simEditTiled, 3);
                        t.start();
                        t.select({1});
                    },
                    nullptr},
        SimEditCase{"TwoPlainJobs",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED);
                        t.start();
                        t.select({1, 2});
                    },
                    nullptr},
        SimEditCase{"ApplicationSeparatedJobsAreNotEditedTogether",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_VERTICAL);
                        // The jobs themselves are plain, so the refusal comes from the list's
                        // method. It concerns the list as a whole, and the message names no job.
                        t.start(MethodLiteral::IDX_APP_SEP);
                        t.select({1, 2});
                    },
                    "AJ0_JOB203_EDIT_APP_SEP_JOB"},
        SimEditCase{"RipSeparatedJobsAreNotEditedTogether",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_VERTICAL);
                        t.start(MethodLiteral::IDX_RIP_SEP);
                        t.select({1, 2});
                    },
                    "AJ0_JOB204_EDIT_RIP_SEP_JOB"},
        SimEditCase{"JobsOfOneLayeredComposition",
                    [](SimultaneousEditTest &t) {
                        // Both jobs have layout key 9. Sharing one composition is what makes this
                        // pair acceptable, in contrast to the next case.
                        t.layered({1, 2}, PRN_LAYERED);
                        t.start();
                        t.select({1, 2});
                    },
                    nullptr},
        SimEditCase{"LayeredCompositionWithAnotherLayout",
                    [](SimultaneousEditTest &t) {
                        t.layered({1, 2}, PRN_LAYERED);
                        // Job 3 is on the same printer but in its own layout, so the layouts of
                        // jobs 1 and 3 are the only difference that can refuse them.
                        t.job(3, PRN_LAYERED);
                        t.start();
                        t.select({1, 3});
                    },
                    "AJ0_JOB225_EDIT_MULTI_COMPOSITIONS"},
        SimEditCase{"SeveralPagesFirst",
                    [](SimultaneousEditTest &t) {
                        t.job(1, PRN_LAYERED);
                        // Job 2 has 2 pages and tiles, and the page message wins. Job 1 passes, so
                        // the message names Input2.ps.
                        t.job(2, PRN_LAYERED, QString(), simEditTiled, 2);
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB202_EDIT_MULTI_PAGE", SimultaneousEditTest::input(2)},
        SimEditCase{"ClearInkOfTheSpecialSet",
                    [](SimultaneousEditTest &t) {
                        t.specialInkset(InkLiteral::CLEAR2);
                        // The 2 copies would be a ground of their own, AJ1_JOB205_EDIT_DUP;
                        // expecting the ink message shows that the ink is tested earlier.
                        t.jobs(2, PRN_LAYERED, [](XmlEdit &e) { e.setDuplicateCount(2); });
                        // Only job 1's layout uses the special ink set, and job 1 is the one
                        // named.
                        t.layoutPrint(t.key(1), &SimultaneousEditTest::useSpecialInkset);
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB237_EDIT_CLEAR_LIQUID", SimultaneousEditTest::input(1)},
        SimEditCase{"ClearInkOnAPrinterWithoutSpecialColourComposition",
                    [](SimultaneousEditTest &t) {
                        t.specialInkset(InkLiteral::CLEAR2);
                        // The ink setting is the same as in the case before, so the printer makes
                        // the difference. The copies are left out because they would refuse the
                        // jobs by themselves.
                        t.jobs(2, PRN_PLAIN);
                        t.layoutPrint(t.key(1), &SimultaneousEditTest::useSpecialInkset);
                        t.start();
                        t.select({1, 2});
                    },
                    nullptr},
        SimEditCase{"OtherSpecialInksAreNoClearInk",
                    [](SimultaneousEditTest &t) {
                        // The printer is one on which clear ink does refuse; here the special set
                        // holds SPECIAL2 instead, and the jobs pass.
                        t.specialInkset(InkLiteral::SPECIAL2);
                        t.jobs(2, PRN_LAYERED);
                        t.layoutPrint(t.key(1), &SimultaneousEditTest::useSpecialInkset);
                        t.start();
                        t.select({1, 2});
                    },
                    nullptr},
        SimEditCase{"CopiesBeforePanels",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED, [](XmlEdit &e) {
                            e.setDuplicateCount(2);
                            e.setPanelType(XmlEdit::IDX_PANEL_B);
                        });
                        t.start();
                        // Both jobs have copies and panels, and job 2 is passed first, yet
                        // Input1.ps is named: the reported job does not follow the order of this
                        // argument.
                        t.select({2, 1});
                    },
                    "AJ1_JOB205_EDIT_DUP", SimultaneousEditTest::input(1)},
        SimEditCase{"PanelsBeforeTiles",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED, [](XmlEdit &e) {
                            e.setPanelType(XmlEdit::IDX_PANEL_B);
                            e.setTiling(true);
                        });
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB206_EDIT_PANELING", SimultaneousEditTest::input(1)},
        SimEditCase{"TilesBeforeWhiteComposition",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED, [](XmlEdit &e) {
                            e.setTiling(true);
                            e.setAutoWhiteComposition(XmlEdit::IDX_AUTO_WHITE_VALID);
                        });
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB207_EDIT_TILING", SimultaneousEditTest::input(1)},
        SimEditCase{"WhiteCompositionBeforeSpecialColours",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED, [](XmlEdit &e) {
                            // Here white composition itself is the reported ground, with the WHOLE
                            // value. The case before sets VALID, but tiles are reported there
                            // first.
                            e.setAutoWhiteComposition(XmlEdit::IDX_AUTO_WHITE_WHOLE);
                            e.setSpecialColorComposition(true);
                        });
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB223_EDIT_WHITE_COMPOSITION", SimultaneousEditTest::input(1)},
        SimEditCase{"SpecialColourCompositionOfAJob",
                    [](SimultaneousEditTest &t) {
                        t.job(1, PRN_LAYERED);
                        // Clear composition shares its message with special colour composition.
                        // Only job 2 has it, so the checker must look past job 1 to find it.
                        t.job(2, PRN_LAYERED, QString(),
                              [](XmlEdit &e) { e.setClearComposition(true); });
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB236_EDIT_SP_COLOR_COMPOSITION", SimultaneousEditTest::input(2)},
        SimEditCase{"SpecialColoursDoNotCountOnAVerticalPrinter",
                    [](SimultaneousEditTest &t) {
                        // Two grounds are set, composition in both jobs and overprint in job 1's
                        // layout. On PRN_LAYERED either kind leads to
                        // AJ1_JOB236_EDIT_SP_COLOR_COMPOSITION; on this printer neither counts.
                        t.jobs(2, PRN_VERTICAL,
                               [](XmlEdit &e) { e.setSpecialColorComposition(true); });
                        t.layoutPrint(t.key(1), [](jobmodel::XmlPrint &p) {
                            p.setSpecialColorOverPrint(true);
                        });
                        t.start();
                        t.select({1, 2});
                    },
                    nullptr},
        SimEditCase{"OverprintOfTheFirstSelectedJobsLayout",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED);
                        // The overprint flag is in the print settings of the layout and not in a
                        // job's edit document, so the jobs alone would pass. The message still
                        // names a job, the first one selected.
                        t.layoutPrint(t.key(1), [](jobmodel::XmlPrint &p) {
                            p.setSpecialColorOverPrint(true);
                        });
                        t.start();
                        t.select({1, 2});
                    },
                    "AJ1_JOB236_EDIT_SP_COLOR_COMPOSITION", SimultaneousEditTest::input(1)},
        SimEditCase{"OverprintOfTheSecondSelectedJobsLayoutDoesNotCount",
                    [](SimultaneousEditTest &t) {
                        t.jobs(2, PRN_LAYERED);
                        // The same flag as in the case before, moved to the layout of job 2. The
                        // two cases together show that the checker reads the print settings of the
                        // first selected job's layout only.
                        t.layoutPrint(t.key(2), [](jobmodel::XmlPrint &p) {
                            p.setSpecialColorOverPrint(true);
                        });
                        t.start();
                        t.select({1, 2});
                    },
                    nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// With an editor open, one selected job is enough to run the tests that a lone job otherwise
// skips. Grounds found in the selected job name that job, Input2.ps; grounds found in the editor
// name its top job, Input1.ps, although it is not selected.
INSTANTIATE_TEST_SUITE_P(
    AddingToTheOpenEditor, SimultaneousEditTest,
    ::testing::Values(SimEditCase{"JobOfTheEditorsPrinter",
                                  [](SimultaneousEditTest &t) {
                                      t.jobs(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      t.start();
                                      t.select({2});
                                  },
                                  nullptr},
                      SimEditCase{"ApplicationSeparatedList",
                                  [](SimultaneousEditTest &t) {
                                      t.jobs(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      // The method of the list refuses the job although the
                                      // editor's printer and both jobs would do, as in
                                      // JobOfTheEditorsPrinter.
                                      t.start(MethodLiteral::IDX_APP_SEP);
                                      t.select({2});
                                  },
                                  "AJ0_JOB203_EDIT_APP_SEP_JOB"},
                      SimEditCase{"JobOfALayeredComposition",
                                  [](SimultaneousEditTest &t) {
                                      t.job(1, PRN_LAYERED);
                                      // Jobs 2 and 3 form the composition, and selecting just one
                                      // of them is already refused, because the editor is on job 1
                                      // outside it.
                                      t.layered({2, 3}, PRN_LAYERED);
                                      t.openEditor(1);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ0_JOB225_EDIT_MULTI_COMPOSITIONS"},
                      SimEditCase{"JobOfAnotherPrinter",
                                  [](SimultaneousEditTest &t) {
                                      // The jobs differ in their printers alone: the editor's top
                                      // job is on PRN_VERTICAL and the selected job on
                                      // PRN_LAYERED.
                                      t.job(1, PRN_VERTICAL);
                                      t.job(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ0_JOB231_EDIT_DIF_PRINTER"},
                      SimEditCase{"EditorWithoutTopJobTakesNoJob",
                                  [](SimultaneousEditTest &t) {
                                      t.jobs(2, PRN_LAYERED);
                                      // With no top job there is no printer to match, and the
                                      // refusal uses the message for a different printer.
                                      t.openEditor();
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ0_JOB231_EDIT_DIF_PRINTER"},
                      SimEditCase{"JobTestsComeBeforeThePrinter",
                                  [](SimultaneousEditTest &t) {
                                      t.job(1, PRN_VERTICAL);
                                      // Job 2 has two grounds, its tiles and a printer other than
                                      // the editor's. The tiles are reported, so the selected
                                      // job's own tests run before the printers are compared.
                                      t.job(2, PRN_LAYERED, QString(), simEditTiled);
                                      t.openEditor(1);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ1_JOB207_EDIT_TILING", SimultaneousEditTest::input(2)},
                      SimEditCase{"EditorOnALayeredCompositionTakesNothing",
                                  [](SimultaneousEditTest &t) {
                                      t.jobs(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      // Must follow openEditor, which creates this layout object.
                                      // The stored job 1 stays plain, so the refusal rests on the
                                      // editor's own layout, and its message differs from the one
                                      // for a selected job in a composition.
                                      t.i_oEditor.pLayout->setGroupKind(
                                          JobStatLiteral::IDX_GRP_LAYERED);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ0_JOB224_EDIT_COMPOSITION"},
                      SimEditCase{"TopJobWithSeveralPages",
                                  [](SimultaneousEditTest &t) {
                                      // The 2 pages belong to the stored job 1. openEditor puts no
                                      // page count into the editor's documents, so the checker has
                                      // to reach them through the top job's key.
                                      t.job(1, PRN_LAYERED, QString(), {}, 2);
                                      t.job(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ1_JOB202_EDIT_MULTI_PAGE", SimultaneousEditTest::input(1)},
                      SimEditCase{"ClearInkInTheEditorsPrintSettings",
                                  [](SimultaneousEditTest &t) {
                                      t.specialInkset(InkLiteral::CLEAR);
                                      t.jobs(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      // The ink set goes straight into the editor's print settings
                                      // and the stored layout is left alone. This case uses CLEAR
                                      // where the first suite uses CLEAR2; both count as clear
                                      // ink.
                                      SimultaneousEditTest::useSpecialInkset(*t.i_oEditor.pPrint);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ1_JOB237_EDIT_CLEAR_LIQUID", SimultaneousEditTest::input(1)},
                      SimEditCase{"TopJobWithCopies",
                                  [](SimultaneousEditTest &t) {
                                      t.jobs(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      // The stored job 1 has no copies set; the 3 copies exist in
                                      // the open document alone, so unsaved changes count.
                                      t.i_oEditor.pTopEdit->setDuplicateCount(3);
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ1_JOB205_EDIT_DUP", SimultaneousEditTest::input(1)},
                      SimEditCase{"SpecialColourCompositionUnderEdit",
                                  [](SimultaneousEditTest &t) {
                                      t.jobs(2, PRN_LAYERED);
                                      t.openEditor(1);
                                      // The top job's document stays plain and a second one in the
                                      // editor has the composition. The whole list is therefore
                                      // examined, while the message still names the top job.
                                      auto other = std::make_shared<XmlEdit>();
                                      other->setSpecialColorComposition(true);
                                      t.i_oEditor.oEdit_l << other;
                                      t.start();
                                      t.select({2});
                                  },
                                  "AJ1_JOB236_EDIT_SP_COLOR_COMPOSITION",
                                  SimultaneousEditTest::input(1)},
                      SimEditCase{"OverprintOfTheEditorOnAPrinterWithoutComposition",
                                  [](SimultaneousEditTest &t) {
                                      // On PRN_LAYERED overprint refuses a new selection;
                                      // PRN_PLAIN makes the flag in the editor's print settings
                                      // irrelevant.
                                      t.jobs(2, PRN_PLAIN);
                                      t.openEditor(1);
                                      t.i_oEditor.pPrint->setSpecialColorOverPrint(true);
                                      t.start();
                                      t.select({2});
                                  },
                                  nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// Has no parameters: the steps of its single test build on each other.
class SimultaneousEditFailureTest : public enablertest::EnablerFixture {};

TEST_F(SimultaneousEditFailureTest, RefusesSilentlyWithoutAMainWindowOrAReadableJob)
{
    job(1, PRN_LAYERED);
    job(2, PRN_LAYERED);
    start();
    select({1, 2});
    EnblrSimultaneouslyEdit &checker = EnblrSimultaneouslyEdit::getInstance();
    // Shows that both jobs are acceptable at first, so the refusal after the removal comes from
    // the missing document.
    ASSERT_TRUE(checker.isEnabled(true));

    // Comes before the file is removed, so that the next answer rests on the disk and not on what
    // the first question read.
    jobstore::AbDirControler::forMethod(enablertest::CL)->disposeJobDir(key(2));
    ASSERT_TRUE(QFile::remove(orgDir(enablertest::CL) + QLatin1Char('/') + key(2) +
                              QStringLiteral("/EditParam.xml")));
    // The result is not checked, so the test works whether or not a backup was written.
    QFile::remove(orgDir(enablertest::CL) + QLatin1Char('/') + key(2) +
                  QStringLiteral("/EditParam.xml.bak"));
    // The message is asked for here, but the check at the end expects no line: an unreadable job
    // is refused without advice.
    EXPECT_FALSE(checker.isEnabled(true)) << "the edit document of job 2 is gone";

    IfMainWindowMediator::setInstance(nullptr);
    EXPECT_FALSE(checker.isEnabled(true));
    // Puts the fixture's window back, so that the null instance does not outlast this step.
    IfMainWindowMediator::setInstance(&i_oWindow);
    // The list is not cleared in between, so this covers all three questions asked above, the
    // accepted one included.
    EXPECT_TRUE(i_oWindow.i_sLine_l.isEmpty());
}

} // namespace
} // namespace kelp::shell
