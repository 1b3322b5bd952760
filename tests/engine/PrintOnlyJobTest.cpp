// A layout printed again from its RIP data through the job controller: every course of the
// passes (success, a failing, cancelled or retried pass, the operator's cancel during a pass,
// during the last pass and before the first) replayed with a scripted print library, and what
// the end does with the RIP documents, the delete flags and the printer's printing flag.
#include "PrintTestSupport.h"

#include "engine/OrbJobBuilder.h"
#include "engine/PrgrsCmdPrn.h"
#include "engine/PrgrsLayerPrn.h"
#include "engine/ReqAnywherePrint.h"
#include "engine/ReqJobLayerPrint.h"
#include "engine/ReqPageLayerPrint.h"
#include "engine/ReqTileAnywherePrint.h"
#include "engine/StrctColorPagesPrintOnly.h"

namespace kelp::engine::enginetest {
namespace {

// Drives print jobs through the real job controller while the print library's answers come from
// scripts. startPrintOnly installs a builder for one start, the controller calls it to obtain a
// chain of scripted passes, and the caller gets back the job's key. The parameterised course test
// then steers the run through the event log, waiting for a pass to start, cancelling it and
// releasing it, and reads statuses, messages and the saved RIP document only after the jobs have
// ended. The later tests cover the delete flags, the structures the real builder makes, and the
// progress lines that print requests offer without being run.
class PrintOnlyJobTest : public PrintFixture {
protected:
    // Starts the colour print-only job of the layout with one scripted pass per script; the
    // passes are named "<prefix>1", "<prefix>2" ... The job's key; 0 when the start failed.
    JobKey startPrintOnly(const Job &j, const std::vector<PrnScript> &passes,
                          const QString &prefix = QStringLiteral("p"))
    {
        // Stays 0 unless the builder is called during the start; the builder lambda writes the key
        // through a reference to this local.
        JobKey made = 0;
        scriptBuilder(
            [&](JobKey key) {
                auto structure =
                    std::make_shared<StrctColorPagesPrintOnly>(PRINTER, key, j.pLayout);
                // Null for pass 1, then the request made just before, so the passes form a chain
                // in printing order.
                std::shared_ptr<AbMethodRequest> previous;
                const int count = int(passes.size());
                for (int pass = 1; pass <= count; ++pass) {
                    // Pass numbers count from 1 and scripts from 0: with two scripts, pass 2 is
                    // named "p2", plays passes[1] and is told it is 2 of 2.
                    auto request = std::make_shared<PrnScriptedPagesPrint>(
                        PRINTER, structure, previous, j.pLayout, i_pPort, pass, count,
                        prefix + QString::number(pass), passes[pass - 1], i_oLog);
                    structure->addMethod(request);
                    previous = request;
                }
                return structure;
            },
            made);
        const bool started =
            JobControler::getInstance().startColorPagesPrintOnly(j.pLayout, int(passes.size()));
        // The stored function holds references to made, passes, prefix and j, which may be gone
        // once this method returns. Clearing it keeps a later start from calling into dead locals.
        i_oBuilder.i_oMake = nullptr;
        return started ? made : 0;
    }
};

// Says when the operator's cancel arrives. For the two DURING values the script of that pass has
// to hold or outlast, or the pass could end before the cancel reaches it.
enum class Cancel { NONE, DURING_PASS_1, DURING_PASS_2, BEFORE_FIRST_PASS };

struct PrintOnlyCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char *name;
    std::vector<PrnScript> passes;
    Cancel cancel;
    // Compared in order and with repeats: two passes that both start give PRN_LAYOUT twice.
    QList<int> statuses;
    QStringList messages;
    // The print time the saved RIP document holds; 0: none.
    std::int64_t savedTime;
    // Whether RipInfo.xml exists in the job's folder at the end; savedTime is compared only when
    // it does.
    bool saved;
};

class PrintOnlyCourse : public PrintOnlyJobTest,
                        public ::testing::WithParamInterface<PrintOnlyCase> {};

// Runs one row of the table: start, cancel at the chosen moment, wait for the end, then compare
// what was left behind.
TEST_P(PrintOnlyCourse, EndsWithItsStatusesMessagesAndRipDocument)
{
    const PrintOnlyCase &c = GetParam();
    const Job j = makeJob(QStringLiteral("Course.ps"));
    ASSERT_FALSE(j.sKey.isEmpty());
    // The window of message lines to compare. 0 and -1 take them all, which suits the rows where
    // this layout is the only one printing.
    qsizetype from = 0;
    qsizetype to = -1;

    if (c.cancel == Cancel::BEFORE_FIRST_PASS) {
        // Another layout prints first; this one waits for the printer.
        const Job first = makeJob(QStringLiteral("First.ps"));
        // The script's hold keeps pass "first1" on the printer until it is released below, so the
        // second layout cannot begin its own pass. The different prefix keeps the two jobs' events
        // apart in the log.
        ASSERT_NE(startPrintOnly(first, {PrnScript{0, true}}, QStringLiteral("first")), 0);
        ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start first1")));
        // Taken once the first layout is printing, so its start message falls outside the window.
        from = i_oMediator.lines().size();
        const JobKey key = startPrintOnly(j, c.passes);
        ASSERT_NE(key, 0);
        JobControler::getInstance().cancelJob(key);
        // Closes the window before the first layout is released, so its finish message is not
        // counted. The cancel messages of the waiting job must therefore already be there when
        // cancelJob returns.
        to = i_oMediator.lines().size();
        i_oLog.release(QStringLiteral("first1"));
    } else {
        const JobKey key = startPrintOnly(j, c.passes);
        ASSERT_NE(key, 0);
        if (c.cancel != Cancel::NONE) {
            const QString pass =
                c.cancel == Cancel::DURING_PASS_1 ? QStringLiteral("p1") : QStringLiteral("p2");
            // Cancelling before this event could hit the job while it still waits or is in an
            // earlier pass, which is a different course. For "p2", pass 1 runs through by itself
            // because its script does not hold.
            ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start ") + pass));
            JobControler::getInstance().cancelJob(key);
            // Released only after the cancel. An outlasting script ignores the cancel and would
            // otherwise never end; a holding script may leave by either way, and its -2 also
            // counts as cancelled, so the outcome is the same.
            i_oLog.release(pass);
        }
    }
    ASSERT_TRUE(waitAllEnded());

    EXPECT_EQ(statusesOf(j.sKey), c.statuses);
    EXPECT_EQ(messagesOf(from, to), c.messages);
    // Reads the document from disk through a new handle, so the values checked are those really
    // written and not those in memory.
    const std::unique_ptr<jobstore::JobDir> saved = savedJob(j);
    EXPECT_EQ(saved != nullptr, c.saved);
    if (saved) {
        const jobmodel::XmlRip *rip = saved->getRipInfo();
        ASSERT_NE(rip, nullptr);
        // A missing time reads as 0. With passes of 1000 and 2000 ms a success expects 2000: the
        // last recorded pass replaces the earlier time, they are not added up to 3000.
        EXPECT_EQ(rip->getTimeCmdPrn().value_or(0), c.savedTime);
    }
    expectLeftThePrinter(j.sKey);
}

const PrnScript PASS_OK{0};
// Differs from the default of 1000 ms, so the saved time tells which pass wrote it.
const PrnScript PASS_TIME_2{0, false, false, 2000};

// Rows that differ in one detail belong together. An outlasting pass 1 that returns 0 despite the
// cancel is still recorded, with CMD_FINISH (1) and 1000 ms, and the cancel then takes effect at
// pass 2, giving CANCELED (2) and PRN_CANCEL. When the last pass does the same, no pass is left to
// cancel, so the job ends as PRN_PRINTED with 2000 ms.
INSTANTIATE_TEST_SUITE_P(
    Courses, PrintOnlyCourse,
    ::testing::Values(
        PrintOnlyCase{"Success",
                      {PASS_OK, PASS_TIME_2},
                      Cancel::NONE,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_LAYOUT, PRN_PRINTED},
                      {"CMD_START (1)", "CMD_FINISH (1)", "CMD_START (2)", "CMD_FINISH (2)"},
                      2000,
                      true},
        // The failure ends the layout with its error alone (no "removed" on the way), as every
        // family of the engine reports a failed step.
        PrintOnlyCase{"FirstPassFails",
                      {PrnScript{-1}, PASS_OK},
                      Cancel::NONE,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING, PRN_FAILED},
                      {"CMD_START (1)", "CMD_ERR (1)"},
                      0,
                      true},
        PrintOnlyCase{"SecondPassFailsAfterTheFirstWasRecorded",
                      {PASS_OK, PrnScript{-1}},
                      Cancel::NONE,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_LAYOUT, PRN_CANCELING, PRN_FAILED},
                      {"CMD_START (1)", "CMD_FINISH (1)", "CMD_START (2)", "CMD_ERR (2)"},
                      1000,
                      true},
        PrintOnlyCase{"PrintLibraryCancelsAPass",
                      {PrnScript{-2}, PASS_OK},
                      Cancel::NONE,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING, PRN_CANCEL},
                      {"CMD_START (1)", "CANCELED (1)"},
                      0,
                      true},
        // Ends cancelled rather than staying "cancelling"; the RIP documents are not saved.
        PrintOnlyCase{"RetryError",
                      {PrnScript{-3}, PASS_OK},
                      Cancel::NONE,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING, PRN_CANCEL},
                      {"CMD_START (1)", "CMD_ERR (1)"},
                      0,
                      false},
        PrintOnlyCase{"OperatorCancelsPassOneThePrintLibraryStops",
                      {PrnScript{-2, true}, PASS_OK},
                      Cancel::DURING_PASS_1,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING, PRN_CANCELING, PRN_CANCEL},
                      {"CMD_START (1)", "CANCEL_DETECT (1)", "CANCELED (1)"},
                      0,
                      true},
        PrintOnlyCase{"OperatorCancelsPassOneButItSucceeds",
                      {PrnScript{0, false, true}, PASS_OK},
                      Cancel::DURING_PASS_1,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_CANCELING, PRN_CANCEL},
                      {"CMD_START (1)", "CANCEL_DETECT (1)", "CMD_FINISH (1)", "CANCELED (2)"},
                      1000,
                      true},
        PrintOnlyCase{"OperatorCancelsTheLastPassButItSucceeds",
                      {PASS_OK, PrnScript{0, false, true, 2000}},
                      Cancel::DURING_PASS_2,
                      {PRN_WAIT_PRN, PRN_LAYOUT, PRN_LAYOUT, PRN_CANCELING, PRN_PRINTED},
                      {"CMD_START (1)", "CMD_FINISH (1)", "CMD_START (2)", "CANCEL_DETECT (2)",
                       "CMD_FINISH (2)"},
                      2000,
                      true},
        PrintOnlyCase{"OperatorCancelsBeforeTheFirstPass",
                      {PASS_OK, PASS_OK},
                      Cancel::BEFORE_FIRST_PASS,
                      {PRN_WAIT_PRN, PRN_CANCELING, PRN_STANDBY},
                      {"CANCEL_DETECT (1)", "REMOVED (1)"},
                      0,
                      false}),
    [](const auto &info) { return std::string(info.param.name); });

// After a success the environment's delete flags remove the whole job, or its CMYK and its
// binary data; after a failure nothing is deleted.
TEST_F(PrintOnlyJobTest, DeleteFlagsApplyOnlyAfterASuccess)
{
    struct DeleteCase {
        const char *name;
        int flags;
        int result;
        bool jobKept;
        bool cmykKept;
        bool binaryKept;
    };
    // The flags are bits: 0x4 alone removes the CMYK data, 0xC adds 0x8 and the binary data goes
    // too, and 0x1 takes the whole folder, hence both files as well. The failing row sets 0xD, all
    // three bits, to show that the result outweighs them.
    const DeleteCase cases[] = {
        {"WholeJob", 0x1, 0, false, false, false},
        {"CmykAndBinaryData", 0xC, 0, true, false, false},
        {"CmykDataOnly", 0x4, 0, true, false, true},
        {"NothingWithoutFlags", 0, 0, true, true, true},
        {"NothingAfterAFailure", 0xD, -1, true, true, true},
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The environment is shared by the rows, so each sets its own value, 0 included; otherwise
        // the flags of the row before would still apply.
        i_pEnv->setJobDeleteFlags(c.flags);
        const Job j = makeJob(QString::fromLatin1(c.name) + QStringLiteral(".ps"));
        ASSERT_FALSE(j.sKey.isEmpty());
        const QString folder = j.pJob->getThisDir();
        // Stand for the job's raster data, so that a deletion by kind can be seen on disk.
        writeFile(folder + QStringLiteral("/Rip_001.cmyk"));
        writeFile(folder + QStringLiteral("/Rip_001.bin"));
        // The single pass is also the last one, so its result alone decides how the job ends.
        ASSERT_NE(startPrintOnly(j, {PrnScript{c.result}}), 0);
        ASSERT_TRUE(waitAllEnded());
        EXPECT_EQ(exists(folder), c.jobKept);
        EXPECT_EQ(exists(folder + QStringLiteral("/Rip_001.cmyk")), c.cmykKept);
        EXPECT_EQ(exists(folder + QStringLiteral("/Rip_001.bin")), c.binaryKept);
        // The job list has to agree with the disk: a key must not outlive its folder, nor vanish
        // while the folder is kept.
        EXPECT_EQ(jobKeys(MethodLiteral::IDX_COLOR).contains(j.sKey), c.jobKept);
    }
}

// The real builder: a printer without output port settings gets no job at all; with a port,
// one print request per pass (after the RIP request for RIP then print).
TEST_F(PrintOnlyJobTest, BuilderMakesOnePrintRequestPerPassOrNothingWithoutAPort)
{
    const Job j = makeJob(QStringLiteral("Built.ps"));
    ASSERT_FALSE(j.sKey.isEmpty());
    EXPECT_FALSE(JobControler::getInstance().startColorPagesPrintOnly(j.pLayout, 2));
    EXPECT_FALSE(JobControler::getInstance().startColorPagesRIP_Print(j.pLayout, 2));
    // A refused start must leave nothing registered with the controller.
    EXPECT_EQ(JobControler::getInstance().getExecutingJobCount(), 0);
    EXPECT_TRUE(i_oStatus.calls(j.sKey).isEmpty()) << "nothing was listed as executing";

    // Registers the printer anew with a File port, so the same builder calls now find output
    // settings.
    useFilePort(PRINTER, i_oDir.path() + QStringLiteral("/Printed"));
    OrbJobBuilder &builder = OrbJobBuilder::getInstance();
    // The structures are built directly and not handed to the controller, so one key can serve
    // them all.
    const JobKey key = 1;
    for (int cycles : {1, 3}) {
        SCOPED_TRACE(cycles);
        const IfJobBuilder::Structure printOnly =
            builder.buildColorPagesPrintOnly(j.pLayout, cycles, key);
        ASSERT_NE(printOnly, nullptr);
        EXPECT_EQ(printOnly->getMethodCount(), cycles);
        EXPECT_TRUE(printOnly->isPrintJobStructure());
        const IfJobBuilder::Structure ripPrint =
            builder.buildColorPagesRIP_Print(j.pLayout, cycles, key);
        ASSERT_NE(ripPrint, nullptr);
        // The extra method is the RIP request: 3 cycles give 4 methods, 1 cycle gives 2.
        EXPECT_EQ(ripPrint->getMethodCount(), cycles + 1);
    }
}

// Pass 1 makes the line all passes share, with the pass count; a separator above it only for
// the free-placement kinds whose first pass follows another step of the job; the layer line for
// the layer prints (white and special plates, job layers), the plain print line for the others.
TEST_F(PrintOnlyJobTest, PrintRequestsMakeOneLineAndKnowTheirLastPass)
{
    // Each request takes ownership of its command, so every row needs a fresh one.
    auto command = [] {
        return std::make_unique<foundation::CommandPrint>(QString(), QString(), nullptr, PRINTER);
    };
    // Serves twice: as the earlier step of the rows that follow something, and as the row for a
    // single pass, which is first and last at once.
    const auto before = std::make_shared<ReqColorPagesPrint>(PRINTER, nullptr, nullptr, command(),
                                                             nullptr, nullptr, i_pPort, 1, 1);
    struct LineCase {
        const char *name;
        std::shared_ptr<AbPrintJobRequest> request;
        bool line;
        bool separate;
        bool last;
        bool layer;
    };
    // The free-placement request appears with and without an earlier step, since the separator
    // depends on both the kind and the predecessor: pass 1 of 2 has one after "before" and none
    // with a null predecessor. The page and plate rows have a predecessor too, yet expect no
    // separator.
    const LineCase cases[] = {
        {"PagesFirstOfThree",
         std::make_shared<ReqColorPagesPrint>(PRINTER, nullptr, before, command(), nullptr, nullptr,
                                              i_pPort, 1, 3),
         true, false, false, false},
        {"PagesThirdOfThree",
         std::make_shared<ReqColorPagesPrint>(PRINTER, nullptr, before, command(), nullptr, nullptr,
                                              i_pPort, 3, 3),
         false, false, true, false},
        {"PagesOneOfOne", before, true, false, true, false},
        {"FreePlacementAfterItsRip",
         std::make_shared<ReqAnywherePrint>(PRINTER, nullptr, before, command(), nullptr, nullptr,
                                            i_pPort, 1, 2),
         true, true, false, false},
        {"FreePlacementFirstOfItsJob",
         std::make_shared<ReqAnywherePrint>(PRINTER, nullptr, nullptr, command(), nullptr, nullptr,
                                            i_pPort, 1, 2),
         true, false, false, false},
        {"JobLayerAfterItsRip",
         std::make_shared<ReqJobLayerPrint>(PRINTER, nullptr, before, command(), nullptr, nullptr,
                                            i_pPort, 1, 1),
         true, true, true, true},
        {"PlateLayersAfterTheirRip",
         std::make_shared<ReqPageLayerPrint>(PRINTER, nullptr, before, command(), nullptr, nullptr,
                                             i_pPort, 1, 2),
         true, false, false, true},
        {"FreeTilesAfterTheirRip",
         std::make_shared<ReqTileAnywherePrint>(PRINTER, nullptr, before, command(), nullptr,
                                                nullptr, i_pPort, 1, 1),
         true, true, true, false},
        {"FreeTilesFirstOfTheirJob",
         std::make_shared<ReqTileAnywherePrint>(PRINTER, nullptr, nullptr, command(), nullptr,
                                                nullptr, i_pPort, 1, 2),
         true, false, false, false},
    };
    // Taken from the progress classes themselves, so the test does not depend on the wording of
    // the caption keys.
    const QString layerCaption =
        PrgrsLayerPrn(AbProgressContent::Counter::TIMES, false).getLook().sCaptionKey;
    const QString printCaption =
        PrgrsCmdPrn(AbProgressContent::Counter::TIMES, false).getLook().sCaptionKey;
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const AbMethodRequest::ProgressContents contents = c.request->getProgressContents();
        EXPECT_EQ(contents.size(), c.line ? 1u : 0u);
        // A pass after the first offers no line, and front() on an empty list would be undefined.
        if (!contents.empty()) {
            EXPECT_EQ(contents.front()->isSeparate(), c.separate);
            // The shared line counts the whole job: pass 1 of 3 reports a total of 3.
            EXPECT_EQ(contents.front()->getTotalTimes(), c.request->getPrintCount());
            EXPECT_EQ(contents.front()->getLook().sCaptionKey,
                      c.layer ? layerCaption : printCaption);
        }
        // Last means the pass number equals the count: true for 3 of 3 and 1 of 1, false for 1 of
        // 2.
        EXPECT_EQ(c.request->isLastPrint(), c.last);
        EXPECT_TRUE(c.request->isPrintRequest());
    }
}

} // namespace
} // namespace kelp::engine::enginetest
