// A layout RIPped and then printed through the job controller: every course of the RIP and the
// passes replayed with a scripted engine and print library, with what each course leaves of
// the RIP documents and the RIP data; and a spooled PDF and a RIP-separated job RIPped and
// printed on the stand-ins to a File port, the printed sheets read back.
#include "PrintTestSupport.h"

#include "engine/StrctOrbAnywhereRIP_Print.h"
#include "engine/StrctOrbColorPagesRIP_Print.h"

#include "jobmodel/XmlLayout.h"

#include "foundation/values/RectDouble.h"

#include "OrbPlanes.h"

#include <map>

namespace kelp::engine::enginetest {
namespace {

// Replaces the builder the controller looks up, so a real start through the controller runs
// scripted steps instead of the engine and the print library. The tests steer those steps by name
// through the shared event log: wait for "start <name>", act, then release the step. Statuses and
// messages are compared only after the whole execution has ended.
class RipPrintJobTest : public PrintFixture {
protected:
    // Starts the colour RIP-then-print job of the layout with a scripted RIP named
    // "<prefix>rip" and one scripted pass per script, named "<prefix>1" ...; its key, 0 when
    // the start failed.
    JobKey startRipPrint(const Job &j, const PrnScript &rip, const std::vector<PrnScript> &passes,
                         const QString &prefix = QString())
    {
        // Stays 0 until the builder runs; scriptBuilder receives it as its second argument and
        // passes back the key under which the structure was made.
        JobKey made = 0;
        // The lambda captures this function's locals and parameters by reference, so it may only
        // run while startRipPrint is still on the stack.
        scriptBuilder(
            [&](JobKey key) {
                auto structure =
                    std::make_shared<StrctOrbColorPagesRIP_Print>(PRINTER, key, j.pLayout);
                // The RIP is the first link of a chain: each pass is handed the step before it,
                // giving rip, then pass 1, then pass 2, and so on. The steps are added to the
                // structure in that same order.
                std::shared_ptr<AbMethodRequest> previous = std::make_shared<PrnScriptedColorRip>(
                    PRINTER, structure, j.pLayout, j.pJob, prefix + QStringLiteral("rip"), rip,
                    i_oLog);
                structure->addMethod(previous);
                const int count = int(passes.size());
                // Pass numbers start at 1 while the scripts are indexed from 0: with the prefix
                // "first" and two scripts, passes[0] runs as "first1" and passes[1] as "first2".
                // Tests wait for and release the steps by these names.
                for (int pass = 1; pass <= count; ++pass) {
                    auto request = std::make_shared<PrnScriptedPagesPrint>(
                        PRINTER, structure, previous, j.pLayout, i_pPort, pass, count,
                        prefix + QString::number(pass), passes[pass - 1], i_oLog);
                    structure->addMethod(request);
                    // Without this step forward, pass 2 and later would be tied to the RIP instead
                    // of the pass before them.
                    previous = request;
                }
                return structure;
            },
            made);
        // The number of passes asked of the controller is the number of scripts, so it agrees with
        // the count given to each scripted pass.
        const bool started =
            JobControler::getInstance().startColorPagesRIP_Print(j.pLayout, int(passes.size()));
        // Drops the lambda before the locals it refers to go out of scope; a later start must set
        // a builder of its own.
        i_oBuilder.i_oMake = nullptr;
        return started ? made : 0;
    }
};

// The moment at which the operator's cancel arrives. The DURING values need a step that is already
// running; the last two need a second job that keeps this one waiting.
enum class RpCancel {
    NONE,
    DURING_RIP,
    DURING_PASS_1,
    BEFORE_ANY_STEP,      // another job holds the printer's RIP channel
    BETWEEN_RIP_AND_PRINT // another job holds the printer
};

// One course: the scripts to play, the moment of the cancel, and what must be left afterwards. The
// two times are compared only when saved is true, so their zeros in an unsaved case check nothing.
struct RipPrintCase {
    const char *name;
    PrnScript rip;
    std::vector<PrnScript> passes;
    RpCancel cancel;
    QList<int> statuses;
    QStringList messages;
    bool saved;             // a RIP document was saved
    std::int64_t ripTime;   // the RIP time it holds (0: none)
    std::int64_t printTime; // the print time it holds (0: none)
    bool dataKept;          // the job's raster file is still there
};

// Joins the launcher of the fixture with the table of courses; each row of the table becomes a
// test named after its first field.
class RipPrintCourse : public RipPrintJobTest,
                       public ::testing::WithParamInterface<RipPrintCase> {};

// Plays one course in two phases: bring the job to the point where the cancel belongs, then let
// everything end and compare the traces. Each wait on the event log pins the cancel to its
// intended step, since the steps run while the test goes on.
TEST_P(RipPrintCourse, EndsWithItsStatusesMessagesDocumentsAndData)
{
    const RipPrintCase &c = GetParam();
    const Job j = makeJob(QStringLiteral("Course.ps"));
    ASSERT_FALSE(j.sKey.isEmpty());
    const QString raster = j.pJob->getThisDir() + QStringLiteral("/Page_001.cmyk");
    // Bounds of the guidance lines that count for this job. They cover everything unless a second
    // job writes to the same pane, in which case both ends are moved below.
    qsizetype from = 0;
    qsizetype to = -1;

    if (c.cancel == RpCancel::BEFORE_ANY_STEP || c.cancel == RpCancel::BETWEEN_RIP_AND_PRINT) {
        // Exactly one step of the first job holds: its RIP when the tested job must not begin at
        // all, its print pass when the tested job should finish its RIP and then wait for the
        // printer.
        const bool holdRip = c.cancel == RpCancel::BEFORE_ANY_STEP;
        const Job first = makeJob(QStringLiteral("First.ps"));
        ASSERT_NE(startRipPrint(first, PrnScript{0, holdRip}, {PrnScript{0, !holdRip}},
                                QStringLiteral("first")),
                  0);
        // The held step's name follows from the prefix: "first" with "rip", or "first" with pass
        // number 1.
        const QString held = holdRip ? QStringLiteral("firstrip") : QStringLiteral("first1");
        // The first job must really occupy the channel or the printer before the other is started;
        // otherwise the tested job could get there first and would not be waiting.
        ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start ") + held));
        // Leaves out what the first job has reported so far, such as its own RIP start.
        from = i_oMediator.lines().size();
        const JobKey key = startRipPrint(j, c.rip, c.passes);
        ASSERT_NE(key, 0);
        // When the job never reaches its RIP, nothing writes a raster, so one is put there by hand
        // to show that the cancel leaves existing data alone. Otherwise the job's own scripted RIP
        // has to end first.
        if (holdRip)
            writeFile(raster);
        else
            ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("end rip")));
        // The RIP's finish is reported before its worker moves on.
        ASSERT_TRUE(
            i_oLog.waitFor([&] { return holdRip || statusesOf(j.sKey).endsWith(PRN_WAIT_PRN); }));
        // At this point the job is waiting and none of its steps is running, so the expected
        // messages end with REMOVED and not with CANCELED.
        JobControler::getInstance().cancelJob(key);
        // Taken before the release, because the first job goes on to report its own remaining
        // steps once it is let go. The tested job's messages must therefore already be there when
        // cancelJob returns.
        to = i_oMediator.lines().size();
        // The first job has to be let go, or the wait for the end of all jobs below could not
        // succeed.
        i_oLog.release(held);
    } else {
        const JobKey key = startRipPrint(j, c.rip, c.passes);
        ASSERT_NE(key, 0);
        if (c.cancel != RpCancel::NONE) {
            // Started without a prefix, so the steps are simply called "rip" and "1".
            const QString step =
                c.cancel == RpCancel::DURING_RIP ? QStringLiteral("rip") : QStringLiteral("1");
            // A cancel sent before the step has started would find a waiting job and replay a
            // different course.
            ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start ") + step));
            // The printer counts as printing during a pass but not during the RIP, although both
            // belong to the same job.
            EXPECT_EQ(status(PRINTER)->isPrinting(), c.cancel == RpCancel::DURING_PASS_1);
            JobControler::getInstance().cancelJob(key);
            // Released only after the cancel, so the step cannot finish before the cancel reaches
            // it. This also ends a script that holds on in spite of the cancel, as in the course
            // where the RIP still succeeds.
            i_oLog.release(step);
        }
    }
    ASSERT_TRUE(waitAllEnded());

    EXPECT_EQ(statusesOf(j.sKey), c.statuses);
    EXPECT_EQ(messagesOf(from, to), c.messages);
    EXPECT_EQ(exists(raster), c.dataKept);
    // A null handle stands for no saved RIP document; the times can be read only from one that
    // exists.
    const std::unique_ptr<jobstore::JobDir> saved = savedJob(j);
    EXPECT_EQ(saved != nullptr, c.saved);
    if (saved) {
        const jobmodel::XmlRip *rip = saved->getRipInfo();
        ASSERT_NE(rip, nullptr);
        // A missing time is read as 0, which lets one number in the table express both "none" and
        // the expected value.
        EXPECT_EQ(rip->getTimeRIP().value_or(0), c.ripTime);
        EXPECT_EQ(rip->getTimeCmdPrn().value_or(0), c.printTime);
    }
    // Checked for every course, since success, failure and cancel alike must take the job off the
    // printer.
    expectLeftThePrinter(j.sKey);
}

// A step that succeeds with the script's default time; the courses expect a print time of 1000
// after such a pass.
const PrnScript RP_OK{0};
// A successful RIP with a time of 700, unlike the passes' times, so a RIP time written into the
// print time's place would show up.
const PrnScript RP_RIP{0, false, false, 700};

// The results are 0 for success, -1 for failure, -2 for cancelled and -3 for a retry error, which
// ends in the cancelled status but with an error message. Print times are replaced, not summed:
// ThreePasses runs 1000, 2000 and 3000 and expects 3000. When the second of three passes fails,
// the 1000 of the first remains and no CMD_START (3) appears. Raster data goes when the RIP fails
// or is cancelled while running, but stays when only the print goes wrong.
INSTANTIATE_TEST_SUITE_P(
    Courses, RipPrintCourse,
    ::testing::Values(
        RipPrintCase{"Success",
                     RP_RIP,
                     {RP_OK},
                     RpCancel::NONE,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_PRINTED},
                     {"RIP_START", "RIP_FINISH", "CMD_START (1)", "CMD_FINISH (1)"},
                     true,
                     700,
                     1000,
                     true},
        RipPrintCase{"ThreePasses",
                     RP_RIP,
                     {RP_OK, PrnScript{0, false, false, 2000}, PrnScript{0, false, false, 3000}},
                     RpCancel::NONE,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_LAYOUT,
                      PRN_LAYOUT, PRN_PRINTED},
                     {"RIP_START", "RIP_FINISH", "CMD_START (1)", "CMD_FINISH (1)", "CMD_START (2)",
                      "CMD_FINISH (2)", "CMD_START (3)", "CMD_FINISH (3)"},
                     true,
                     700,
                     3000,
                     true},
        // A failure ends with its error alone, as every family of the engine reports one.
        RipPrintCase{"RipFails",
                     PrnScript{-1},
                     {RP_OK},
                     RpCancel::NONE,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_CANCELING, PRN_FAILED},
                     {"RIP_START", "RIP_ERR (1)"},
                     true,
                     0,
                     0,
                     false},
        RipPrintCase{"PrintFails",
                     RP_RIP,
                     {PrnScript{-1}},
                     RpCancel::NONE,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING,
                      PRN_FAILED},
                     {"RIP_START", "RIP_FINISH", "CMD_START (1)", "CMD_ERR (1)"},
                     true,
                     700,
                     0,
                     true},
        RipPrintCase{"SecondOfThreePassesFails",
                     RP_RIP,
                     {RP_OK, PrnScript{-1}, RP_OK},
                     RpCancel::NONE,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_LAYOUT,
                      PRN_CANCELING, PRN_FAILED},
                     {"RIP_START", "RIP_FINISH", "CMD_START (1)", "CMD_FINISH (1)", "CMD_START (2)",
                      "CMD_ERR (2)"},
                     true,
                     700,
                     1000,
                     true},
        RipPrintCase{"PrintRetryError",
                     RP_RIP,
                     {PrnScript{-3}},
                     RpCancel::NONE,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING,
                      PRN_CANCEL},
                     {"RIP_START", "RIP_FINISH", "CMD_START (1)", "CMD_ERR (1)"},
                     false,
                     0,
                     0,
                     true},
        RipPrintCase{"OperatorCancelsTheRipTheEngineStops",
                     PrnScript{-2, true},
                     {RP_OK},
                     RpCancel::DURING_RIP,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_CANCELING, PRN_CANCELING, PRN_CANCEL},
                     {"RIP_START", "CANCEL_DETECT (1)", "CANCELED (1)"},
                     true,
                     0,
                     0,
                     false},
        // The RIP's data goes although the RIP succeeded: the layout ended cancelled.
        RipPrintCase{"OperatorCancelsTheRipButItSucceeds",
                     PrnScript{0, false, true, 700},
                     {RP_OK},
                     RpCancel::DURING_RIP,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_CANCELING, PRN_WAIT_PRN, PRN_CANCEL},
                     {"RIP_START", "CANCEL_DETECT (1)", "RIP_FINISH", "CANCELED (1)"},
                     true,
                     700,
                     0,
                     false},
        RipPrintCase{
            "OperatorCancelsThePrintThePrinterStops",
            RP_RIP,
            {PrnScript{-2, true}},
            RpCancel::DURING_PASS_1,
            {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING,
             PRN_CANCELING, PRN_CANCEL},
            {"RIP_START", "RIP_FINISH", "CMD_START (1)", "CANCEL_DETECT (1)", "CANCELED (1)"},
            true,
            700,
            0,
            true},
        RipPrintCase{"OperatorCancelsBeforeAnyStep",
                     RP_RIP,
                     {RP_OK},
                     RpCancel::BEFORE_ANY_STEP,
                     {PRN_WAIT_RIP, PRN_CANCELING, PRN_STANDBY},
                     {"CANCEL_DETECT (1)", "REMOVED (1)"},
                     false,
                     0,
                     0,
                     true},
        RipPrintCase{"OperatorCancelsBetweenRipAndPrint",
                     RP_RIP,
                     {RP_OK},
                     RpCancel::BETWEEN_RIP_AND_PRINT,
                     {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_CANCELING, PRN_CANCEL},
                     {"RIP_START", "RIP_FINISH", "CANCEL_DETECT (1)", "REMOVED (1)"},
                     false,
                     0,
                     0,
                     true}),
    [](const auto &info) { return std::string(info.param.name); });

// A free-placement layout of three jobs: each job's RIP starts and ends on its own, the
// layout's messages name the jobs in layout order, each job has a file-name line; a failing RIP
// of the second job ends the layout, the third never runs, and only the second job's RIP data
// goes.
TEST_F(RipPrintJobTest, FreePlacementRipsEachJobThenPrintsTheLayout)
{
    // Statuses and dataKept hold one entry for each job in layout order; messages belong to the
    // layout as a whole.
    struct FreeCase {
        const char *name;
        int secondRip;
        QStringList messages;
        QList<QList<int>> statuses;
        QList<bool> dataKept;
    };
    // In the failing case the jobs stop at different points: the first has finished its RIP and
    // waits for the print, the second is rendering, the third still waits for its RIP. All three
    // then pass through cancelling to failed, because the layout ends as one.
    const FreeCase cases[] = {
        {"Success",
         0,
         {"RIP_START", "RIP_FINISH", "RIP_START", "RIP_FINISH", "RIP_START", "RIP_FINISH",
          "CMD_START (1)", "CMD_FINISH (1)"},
         {{PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_PRINTED},
          {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_PRINTED},
          {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT, PRN_PRINTED}},
         {true, true, true}},
        {"SecondRipFails",
         -1,
         {"RIP_START", "RIP_FINISH", "RIP_START", "RIP_ERR (1)"},
         {{PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_CANCELING, PRN_FAILED},
          {PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_CANCELING, PRN_FAILED},
          {PRN_WAIT_RIP, PRN_CANCELING, PRN_FAILED}},
         {true, false, true}},
    };
    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(MethodLiteral::IDX_COLOR));
    // Both cases share one fixture and one event log. Step names therefore begin with the case's
    // name, as in "Successrip0" and "SecondRipFailsrip0", and the messages are read from the line
    // count taken at the start of the case.
    for (const FreeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype from = i_oMediator.lines().size();
        QList<Job> jobs;
        for (const char *name : {"Alpha.ps", "Beta.ps", "Gamma.ps"})
            jobs.append(makeJob(QString::fromLatin1(name)));
        // The first job's own layout becomes the common one, so only the other two jobs have to
        // move.
        const QString layoutName = jobs[0].pLayout->getSubDir();
        const std::shared_ptr<jobstore::LayoutDir> layout = store->getLayoutDir(layoutName);
        ASSERT_NE(layout, nullptr);
        // The operator placed the other two jobs into the first one's layout.
        for (int at = 1; at < 3; ++at) {
            // The move has two halves: the store changes the job's parent, and the layout document
            // gains an entry for the job, at (10, 0) for the second and (20, 0) for the third. The
            // first job is not added, as this is already its layout.
            ASSERT_TRUE(store->changeJobsParent(jobs[at].sKey, layoutName));
            layout->getLayoutParam()->addJob(jobs[at].sKey, foundation::PtDouble(at * 10, 0));
        }
        // Saved before the start, so the stored layout document also lists all three jobs.
        ASSERT_TRUE(layout->saveLayoutParam());
        // The third job's data from an earlier RIP.
        writeFile(jobs[2].pJob->getThisDir() + QStringLiteral("/Page_001.cmyk"));

        JobKey made = 0;
        // The lambda refers to the layout, jobs and case of this round of the loop, so it is
        // cleared again right after the start.
        scriptBuilder(
            [&](JobKey key) {
                auto structure = std::make_shared<StrctOrbAnywhereRIP_Print>(PRINTER, key, layout);
                // Ends up as the third job's RIP, which the print pass receives as the step before
                // it.
                std::shared_ptr<AbMethodRequest> last;
                for (int at = 0; at < 3; ++at) {
                    // Only the job at index 1 takes the case's result; the other two RIPs are
                    // scripted to succeed.
                    last = std::make_shared<PrnScriptedColorRip>(
                        PRINTER, structure, layout, jobs[at].pJob,
                        QString::fromLatin1(c.name) + QStringLiteral("rip%1").arg(at),
                        PrnScript{at == 1 ? c.secondRip : 0}, i_oLog);
                    structure->addMethod(last);
                }
                // The one pass for the whole layout. Its script holds until the test releases it,
                // which keeps the structure executing while the progress rows are examined.
                structure->addMethod(std::make_shared<PrnScriptedAnywherePrint>(
                    PRINTER, structure, last, layout, i_pPort, 1, 1,
                    QString::fromLatin1(c.name) + QStringLiteral("1"), PrnScript{0, false, true},
                    i_oLog));
                return structure;
            },
            made);
        ASSERT_TRUE(JobControler::getInstance().startAnywhereRIP_Print(layout, 1));
        i_oBuilder.i_oMake = nullptr;
        // The rows are examined only when the print is reached; after a failed RIP the awaited
        // start event would never come.
        if (c.secondRip == 0) {
            const QString pass = QString::fromLatin1(c.name) + QStringLiteral("1");
            ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start ") + pass));
            // Looked up by the key from the builder while the pass is held, as the structure has
            // to be among the executing ones to be found.
            const std::shared_ptr<AbJobStructure> structure =
                JobControler::getInstance().getExecutingStructure(made);
            ASSERT_NE(structure, nullptr);
            // A job's input path is the key of its file-name line, and exactly one line may stand
            // under it.
            for (const Job &j : jobs)
                EXPECT_EQ(structure->getProgressContents(j.pJob->getInputFilePath()).size(), 1u);
            // Each job's file-name line stands right ahead of that job's RIP lines.
            std::map<const AbProgressContent *, QString> owner;
            // Lines are recognised by address, so the rows the structure returns later can be
            // traced back to the job or step that owns them.
            for (int at = 0; at < 3; ++at)
                for (const auto &line :
                     structure->getProgressContents(jobs[at].pJob->getInputFilePath()))
                    owner[line.get()] = QStringLiteral("file %1").arg(at);
            // The index decides the label: steps 0 to 2 are the RIPs in the order they were added,
            // and step 3 is the print.
            const auto steps = structure->queryMethods();
            for (std::size_t at = 0; at < steps.size(); ++at)
                for (const auto &line : structure->getProgressContents(steps[at]->getProgressKey()))
                    owner[line.get()] = at < 3 ? QStringLiteral("rip %1").arg(at)
                                               : QStringLiteral("print");
            // Neighbouring rows with the same label are merged, so a RIP with several lines gives
            // a single "rip 0". A row of unknown origin becomes "?" and fails the comparison, as
            // does a label that comes back later out of place.
            QStringList rows;
            for (const auto &line : structure->queryProgressRows()) {
                const QString label = owner.count(line.get()) ? owner[line.get()] : QStringLiteral("?");
                if (rows.isEmpty() || rows.last() != label)
                    rows.append(label);
            }
            EXPECT_EQ(rows, (QStringList{"file 0", "rip 0", "file 1", "rip 1", "file 2", "rip 2",
                                         "print"}));
            // Lets the held pass finish; the wait for the end below depends on it.
            i_oLog.release(pass);
        }
        ASSERT_TRUE(waitAllEnded());

        EXPECT_EQ(messagesOf(from), c.messages);
        // The message names the whole layout in both cases: even when only Beta.ps fails, RIP_ERR
        // lists all three jobs.
        EXPECT_EQ(
            namesOf(c.secondRip == 0 ? QStringLiteral("CMD_START") : QStringLiteral("RIP_ERR")),
            QStringLiteral("Alpha.ps, Beta.ps, Gamma.ps"));
        for (int at = 0; at < 3; ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(statusesOf(jobs[at].sKey), c.statuses[at]);
            EXPECT_EQ(exists(jobs[at].pJob->getThisDir() + QStringLiteral("/Page_001.cmyk")),
                      c.dataKept[at]);
        }
        // Checked in both directions: the third RIP must have started in the good case and must
        // have no start event after the second one failed. Its raster alone could not tell, as
        // that file was there beforehand.
        EXPECT_EQ(i_oLog.indexOf(QStringLiteral("start ") + QString::fromLatin1(c.name) +
                                 QStringLiteral("rip2")) >= 0,
                  c.secondRip == 0);
    }
}

TEST_F(RipPrintJobTest, SpooledPdfIsRippedAndPrintedToAFilePort)
{
    const QString out = i_oDir.path() + QStringLiteral("/Printed");
    useFilePort(PRINTER, out);
    Job spooled;
    // A fatal assertion inside a helper leaves only the helper; this wrapper stops the test as
    // well, before it uses a job that was not spooled.
    ASSERT_NO_FATAL_FAILURE(spoolTwoPages(spooled));
    const QString &key = spooled.sKey;
    const std::shared_ptr<jobstore::JobDir> &job = spooled.pJob;
    const std::shared_ptr<jobstore::LayoutDir> &layout = spooled.pLayout;

    ASSERT_NO_FATAL_FAILURE(useRollArea(*layout));

    ASSERT_TRUE(JobControler::getInstance().startColorPagesRIP_Print(layout, 1));
    ASSERT_TRUE(waitAllEnded());

    // The job ends printed: its RIP document, kept since the spool, now holds a print time.
    const QList<int> statuses = statusesOf(key);
    // The spool has left statuses of its own in front, so only the last six are compared, and
    // there must be at least that many.
    ASSERT_GE(statuses.size(), 6);
    EXPECT_EQ(statuses.mid(statuses.size() - 6),
              (QList<int>{PRN_WAIT_RIP, PRN_READ, PRN_RENDER, PRN_WAIT_PRN, PRN_LAYOUT,
                          JobStatLiteral::IDX_JOB_PRINTED}));
    EXPECT_EQ(messagesOf(),
              (QStringList{QStringLiteral("RIP_START"), QStringLiteral("RIP_FINISH"),
                           QStringLiteral("CMD_START (1)"), QStringLiteral("CMD_FINISH (1)")}));
    // A fresh handle reads what was saved in the folder, not what the job's first handle may still
    // hold in memory.
    jobstore::JobDir reread(MethodLiteral::IDX_COLOR, job->getThisDir());
    ASSERT_NE(reread.getRipInfo(), nullptr);
    EXPECT_TRUE(reread.getRipInfo()->getTimeRIP().has_value());
    EXPECT_TRUE(reread.getRipInfo()->getTimeCmdPrn().has_value());
    EXPECT_FALSE(status(PRINTER)->isPrinting());
    // One pass switches the printer's printing state on once and off once; a repeated or missing
    // switch shows here even when the final state is right.
    EXPECT_EQ(status(PRINTER)->i_nOn.load(), 1);
    EXPECT_EQ(status(PRINTER)->i_nOff.load(), 1);

    // One command file at the port, its one sheet holding both pages one after the other
    // along the feed.
    expectTwoPagesAlongFeed(out);
}

// A job of the RIP-separated method goes through its own RIP and print: the RIP lays the plates
// through the separation screen of the layout's print document, and the print sends each plate
// the document selects as a film in black (here form-fed: a sheet each).
TEST_F(RipPrintJobTest, RipSeparatedJobPrintsItsSelectedPlatesAsFilms)
{
    // The same method selects the spool, the store and the folder handle below; a different one
    // would look for the job elsewhere.
    const int method = MethodLiteral::IDX_RIP_SEP;
    const QString out = i_oDir.path() + QStringLiteral("/Printed");
    useFilePort(PRINTER, out);
    const QString path = input(QStringLiteral("rip/cmyk.tif"), QStringLiteral("Separated.tif"));
    ASSERT_TRUE(JobControler::getInstance().startSpool(PRINTER, path, method,
                                                       QStringLiteral("Proof"), true));
    ASSERT_TRUE(waitAllEnded());
    const QString key = onlyJob(method);
    ASSERT_FALSE(key.isEmpty()) << test::str(i_oMediator.lines().join(u'\n'));
    // This method has a store of its own, so the job and its layout are fetched from there and not
    // from the colour store.
    auto *store = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(method));
    ASSERT_NE(store, nullptr);
    const std::shared_ptr<jobstore::JobDir> job = store->getJobDir(key);
    ASSERT_NE(job, nullptr);
    const std::shared_ptr<jobstore::LayoutDir> layout = store->getLayoutDir(job->getLayoutDir());
    ASSERT_NE(layout, nullptr);
    ASSERT_NO_FATAL_FAILURE(useRollArea(*layout));
    jobmodel::XmlPrint *print = layout->getPrintParam();
    ASSERT_NE(print, nullptr);
    // These values are the reference for the comparison below: 30 lpi and the angles 60, 30, 45
    // and 0 must match the screen built there. Changing one side alone makes the dots differ.
    print->setRipSepLpi(30);
    print->setRipSepAngleCyan(60.0f);
    print->setRipSepAngleMagenta(30.0f);
    print->setRipSepAngleYellow(45.0f);
    print->setRipSepAngleBlack(0.0f);
    // Leaves three of the four plates selected, which is why three sheets are expected later.
    print->setRipSepPrintCyan(false);
    // Each plate a film on a sheet of its own.
    print->setSendFfEveryPage(true);
    // The print document is saved before the start, so the settings are also in the stored
    // document when the RIP and print begin.
    ASSERT_TRUE(layout->savePrintParam());

    ASSERT_TRUE(JobControler::getInstance().startRipPagesRIP_Print(layout, 1));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_EQ(store->getJobStatus(key), JobStatLiteral::IDX_JOB_PRINTED)
        << test::str(i_oMediator.lines().join(u'\n'));

    // The contone page the RIP kept, through the separation screen.
    jobstore::JobDir reread(method, job->getThisDir());
    // The expected plates are worked out from the raster the RIP left behind, so the file name
    // comes from the saved RIP document for page 1.
    ASSERT_NE(reread.getRipInfo(), nullptr);
    const auto contone = vex::vexReadRaster(reread.getThisDir() + QLatin1Char('/')
                                            + reread.getRipInfo()->queryCmykFileName(1));
    ASSERT_TRUE(contone.has_value());
    // Applies the same screen to the contone page independently of the print path. The angles
    // stand in the order cyan, magenta, yellow, black, and cyan needs its place here although it
    // is not printed.
    vex::orb::OrbScreen screen;
    screen.eKind = vex::orb::OrbScreen::Kind::Am;
    screen.dLpi = 30;
    screen.aAngle = {60, 30, 45, 0};
    const vex::VexRaster plates = vex::orb::orbHalftoned(*contone, nullptr, screen);

    // Form feeds divide the output into sheets, not files: one file is expected, with three sheets
    // inside.
    const QStringList files = filesOf(out);
    ASSERT_EQ(files.size(), 1) << test::str(files.join(u' '));
    const std::optional<test::VexPrintData> data =
        test::vexReadPrintData(out + QLatin1Char('/') + files.first());
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->sheets.size(), 3) << "magenta, yellow and black; cyan is not selected";
    // Sheet i belongs to plane i + 1, because cyan is plane 0 and was left out: sheet 0 is
    // magenta, sheet 1 yellow and sheet 2 black.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const test::VexPrintedSheet &sheet = data->sheets[i];
        // Whatever colour the plate stands for, its film carries a single ink, black.
        ASSERT_EQ(sheet.raster.inks, QByteArray(1, char(vex::VEX_INK_BLACK)));
        // Fatal on a mismatch, because the loops below read both rasters with the plate's
        // coordinates.
        ASSERT_EQ(QSize(sheet.raster.iWidth, sheet.raster.iHeight),
                  QSize(plates.iWidth, plates.iHeight));
        // The sheet's dots are 0 or 255 a byte; the plate's one a bit.
        const int plane = i + 1;
        // Comparing with zero brings both scales together: 255 on the sheet and 1 on the plate
        // both count as a dot. Differences are summed, so a mismatch gives one message with its
        // extent instead of one for each dot.
        qint64 differ = 0;
        for (int y = 0; y < plates.iHeight; ++y) {
            for (int x = 0; x < plates.iWidth; ++x)
                differ += (sheet.raster.value(0, x, y) != 0) != (plates.value(plane, x, y) != 0);
        }
        EXPECT_EQ(differ, 0) << "dots unlike the plate's through the separation screen";
    }
}

} // namespace
} // namespace kelp::engine::enginetest
