// A printer-command job printed through the job controller: its courses (success, a failing
// pass, the operator's cancel before the first pass) replayed with a scripted print library,
// with the command-file document saved once at the end and the delete flag applied only after
// a success; one progress line for all passes; and a command file sent unchanged to a File
// port on the print library's stand-in.
#include "PrintTestSupport.h"

#include "engine/StrctVqxPrint.h"

#include "jobstore/VqDirControler.h"

#include "jobmodel/XmlVqx.h"

namespace kelp::engine::enginetest {
namespace {

class VqxPrintJobTest : public PrintFixture {
protected:
    // A printer-command job taken in from a file of these bytes; its folder name.
    QString makeVqxJob(const QString &fileName, const QByteArray &bytes = "VQX-COMMANDS")
    {
        const QString path = inputText(fileName, bytes);
        const QStringList before = jobKeys(MethodLiteral::IDX_VQX);
        if (!JobControler::getInstance().startSpool(PRINTER, path, MethodLiteral::IDX_VQX,
                                                    QString(), true))
            return QString();
        for (const QString &key : jobKeys(MethodLiteral::IDX_VQX))
            if (!before.contains(key))
                return key;
        return QString();
    }
    static std::shared_ptr<jobstore::JobDir> vqxJob(const QString &key)
    {
        return jobstore::VqDirControler::getInstance().getJobDir(key);
    }

    // Starts the job's print with one scripted pass per script ("<prefix>1" ...).
    JobKey startVqx(const QString &key, const std::vector<PrnScript> &passes,
                    const QString &prefix = QStringLiteral("v"), bool withPort = true)
    {
        const ReqVqxPrint::Port port = withPort ? i_pPort : nullptr;
        const std::shared_ptr<jobstore::JobDir> job = vqxJob(key);
        JobKey made = 0;
        scriptBuilder(
            [&](JobKey execKey) {
                auto structure = std::make_shared<StrctVqxPrint>(PRINTER, execKey, job);
                std::shared_ptr<AbMethodRequest> previous;
                const int count = int(passes.size());
                for (int pass = 1; pass <= count; ++pass) {
                    auto request = std::make_shared<PrnScriptedVqxPrint>(
                        PRINTER, structure, previous, job, port, pass, count,
                        prefix + QString::number(pass), passes[pass - 1], i_oLog);
                    structure->addMethod(request);
                    previous = request;
                }
                return structure;
            },
            made);
        const bool started = JobControler::getInstance().startVqxPrint(job, int(passes.size()));
        i_oBuilder.i_oMake = nullptr;
        return started ? made : 0;
    }

    // The print time in the job's command-file document as saved.
    std::int64_t savedPrintTime(const QString &folder)
    {
        jobstore::JobDir reread(MethodLiteral::IDX_VQX, folder);
        const jobmodel::XmlVqx *vqx = reread.getVqxInfo();
        return vqx ? vqx->getTimePrn().value_or(0) : -1;
    }
};

struct VqxCase {
    const char *name;
    std::vector<PrnScript> passes;
    bool cancelBeforeFirstPass;
    int deleteFlags;
    QList<int> statuses;
    QStringList messages;
    std::int64_t savedTime; // the print time of the saved document; 0: none
    bool jobKept;
    // The command-file document cannot be written at the end.
    bool unsaveable = false;
};

class VqxCourse : public VqxPrintJobTest, public ::testing::WithParamInterface<VqxCase> {};

TEST_P(VqxCourse, EndsWithItsStatusesMessagesAndDocument)
{
    const VqxCase &c = GetParam();
    i_pEnv->setJobDeleteFlags(c.deleteFlags);
    const QString key = makeVqxJob(QStringLiteral("Course.vqx"));
    ASSERT_FALSE(key.isEmpty());
    const QString folder = vqxJob(key)->getThisDir();
    qsizetype from = i_oMediator.lines().size();
    qsizetype to = -1;
    if (c.unsaveable) {
        // Read into memory first, then a folder where the document goes.
        ASSERT_NE(vqxJob(key)->getVqxInfo(), nullptr);
        const QString document = folder + QStringLiteral("/VqxInfo.xml");
        ASSERT_TRUE(QFile::remove(document));
        ASSERT_TRUE(QDir().mkpath(document));
    }

    if (c.cancelBeforeFirstPass) {
        const QString first = makeVqxJob(QStringLiteral("First.vqx"));
        ASSERT_NE(startVqx(first, {PrnScript{0, true}}, QStringLiteral("first")), 0);
        ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start first1")));
        from = i_oMediator.lines().size();
        const JobKey execKey = startVqx(key, c.passes);
        ASSERT_NE(execKey, 0);
        JobControler::getInstance().cancelJob(execKey);
        to = i_oMediator.lines().size();
        i_oLog.release(QStringLiteral("first1"));
    } else {
        ASSERT_NE(startVqx(key, c.passes), 0);
    }
    // The failed save reports itself on the GUI thread, whose events must run meanwhile.
    ASSERT_TRUE(c.unsaveable ? test::waitUntil([] { return engineIdle(); }) : waitAllEnded());

    EXPECT_EQ(messagesOf(from, to), c.messages);
    EXPECT_EQ(exists(folder), c.jobKept);
    if (c.jobKept) {
        EXPECT_EQ(statusesOf(key), c.statuses);
        EXPECT_EQ(savedPrintTime(folder), c.savedTime);
    }
    expectLeftThePrinter(key);
}

constexpr int PRN_PRINTED = JobStatLiteral::IDX_JOB_PRINTED;

INSTANTIATE_TEST_SUITE_P(
    Courses, VqxCourse,
    ::testing::Values(
        // The job stands by as printed: its command-file document now holds a print time.
        VqxCase{"Success",
                {PrnScript{0}, PrnScript{0, false, false, 2000}},
                false,
                0,
                {PRN_WAIT_PRN, PRN_PRINT, PRN_PRINT, PRN_PRINTED},
                {"PRN_START (1)", "PRN_FINISH (1)", "PRN_START (2)", "PRN_FINISH (2)"},
                2000,
                true},
        // A failure ends with its error alone, as every family of the engine reports one; the
        // document is not saved and the delete flag does not apply.
        VqxCase{"PassFails",
                {PrnScript{-1}, PrnScript{0}},
                false,
                0x1,
                {PRN_WAIT_PRN, PRN_PRINT, PRN_CANCELING, PRN_FAILED},
                {"PRN_START (1)", "PRN_ERR (1)"},
                0,
                true},
        VqxCase{"SecondPassFailsTheDocumentIsNotSaved",
                {PrnScript{0}, PrnScript{-1}},
                false,
                0,
                {PRN_WAIT_PRN, PRN_PRINT, PRN_PRINT, PRN_CANCELING, PRN_FAILED},
                {"PRN_START (1)", "PRN_FINISH (1)", "PRN_START (2)", "PRN_ERR (2)"},
                0,
                true},
        VqxCase{"OperatorCancelsBeforeTheFirstPass",
                {PrnScript{0}, PrnScript{0}},
                true,
                0,
                {PRN_WAIT_PRN, PRN_CANCELING, PRN_STANDBY},
                {"CANCEL_DETECT (1)", "REMOVED (1)"},
                0,
                true},
        VqxCase{"DeleteFlagRemovesThePrintedJob",
                {PrnScript{0}},
                false,
                0x1,
                {},
                {"PRN_START (1)", "PRN_FINISH (1)"},
                0,
                false},
        // A pass that ran out of retries ends the job cancelled, not left cancelling.
        VqxCase{"RetriesRunOut",
                {PrnScript{-3}, PrnScript{0}},
                false,
                0x1,
                {PRN_WAIT_PRN, PRN_PRINT, PRN_CANCELING, PRN_CANCEL},
                {"PRN_START (1)", "PRN_ERR (1)"},
                0,
                true},
        // Printed, but the document cannot record it: the job fails and stays standing by unprinted,
        // delete flag or not.
        VqxCase{"PrintedButTheDocumentCannotBeSaved",
                {PrnScript{0}},
                false,
                0x1,
                {PRN_WAIT_PRN, PRN_PRINT, PRN_STANDBY},
                {"PRN_START (1)", "PRN_FINISH (1)", "PRN_ERR (2)"},
                -1,
                true,
                true}),
    [](const auto &info) { return std::string(info.param.name); });

// A pass with nothing to print through, no port or no environment of its printer, fails
// without calling the print library, and the job ends failed.
class VqxPassWithout : public VqxPrintJobTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VqxPassWithout, FailsUnsent)
{
    const bool noPort = GetParam();
    const QString key = makeVqxJob(QStringLiteral("Lone.vqx"));
    ASSERT_FALSE(key.isEmpty());
    // Another job holds the printer's print channel while this one's pass loses what it needs.
    const QString first = makeVqxJob(QStringLiteral("First.vqx"));
    ASSERT_NE(startVqx(first, {PrnScript{0, true}}, QStringLiteral("first")), 0);
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start first1")));
    ASSERT_NE(startVqx(key, {PrnScript{0}}, QStringLiteral("v"), !noPort), 0);
    const std::shared_ptr<const settings::PrinterEnv> printer = i_oModels.getPrinterEnv(PRINTER);
    ASSERT_NE(printer, nullptr);
    if (!noPort) {
        ASSERT_TRUE(i_oModels.unregisterPrinter(PRINTER));
    }
    i_oLog.release(QStringLiteral("first1"));
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("end first1")));
    const bool ended = waitAllEnded();
    if (!noPort) {
        ASSERT_TRUE(i_oModels.registerPrinter(printer));
    }
    ASSERT_TRUE(ended);

    EXPECT_FALSE(i_oLog.events().contains(QStringLiteral("start v1")));
    EXPECT_EQ(statusesOf(key), (QList<int>{PRN_WAIT_PRN, PRN_PRINT, PRN_CANCELING, PRN_FAILED}));
    expectLeftThePrinter(key);
}

INSTANTIATE_TEST_SUITE_P(PortOrEnvironment, VqxPassWithout, ::testing::Values(true, false),
                         [](const auto &info) {
                             return std::string(info.param ? "NoPort" : "NoEnvironment");
                         });

// All passes share the line pass 1 made: its counter shows the running pass of the total.
TEST_F(VqxPrintJobTest, PassesShareOneProgressLine)
{
    const QString key = makeVqxJob(QStringLiteral("Three.vqx"));
    ASSERT_FALSE(key.isEmpty());
    const JobKey execKey = startVqx(key, {PrnScript{0}, PrnScript{0}, PrnScript{0, true}});
    ASSERT_NE(execKey, 0);
    ASSERT_TRUE(i_oLog.waitEvent(QStringLiteral("start v3")));
    const std::shared_ptr<AbJobStructure> structure =
        JobControler::getInstance().getExecutingStructure(execKey);
    ASSERT_NE(structure, nullptr);
    const AbMethodRequest::ProgressContents line = structure->getProgressContents(
        QString::fromLatin1(ReqVqxPrint::PROGRESS_KEY).replace(QLatin1String("{0}"), key));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line.front()->getCurrentTimes(), 3);
    EXPECT_EQ(line.front()->getTotalTimes(), 3);
    EXPECT_TRUE(status(PRINTER)->isPrinting());
    i_oLog.release(QStringLiteral("v3"));
    ASSERT_TRUE(waitAllEnded());
    EXPECT_FALSE(status(PRINTER)->isPrinting());
}

// The real builder and the print library's stand-in: the command file reaches the File port
// byte for byte, once per pass.
TEST_F(VqxPrintJobTest, CommandFileIsSentUnchangedToAFilePort)
{
    const QString out = i_oDir.path() + QStringLiteral("/Printed");
    useFilePort(PRINTER, out);
    QByteArray bytes(200 * 1024 + 3, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + 3) % 251);
    const QString key = makeVqxJob(QStringLiteral("Direct.vqx"), bytes);
    ASSERT_FALSE(key.isEmpty());

    ASSERT_TRUE(JobControler::getInstance().startVqxPrint(vqxJob(key), 1));
    ASSERT_TRUE(waitAllEnded());

    EXPECT_EQ(messagesOf(),
              (QStringList{QStringLiteral("PRN_START (1)"), QStringLiteral("PRN_FINISH (1)")}));
    const QStringList files = filesOf(out);
    ASSERT_EQ(files.size(), 1) << test::str(files.join(u' '));
    EXPECT_TRUE(readBytes(out + u'/' + files.first()) == bytes);
    EXPECT_EQ(statusesOf(key).last(), JobStatLiteral::IDX_JOB_PRINTED);
    EXPECT_EQ(status(PRINTER)->i_nOn.load(), 1);
    EXPECT_EQ(status(PRINTER)->i_nOff.load(), 1);
}

} // namespace
} // namespace kelp::engine::enginetest
