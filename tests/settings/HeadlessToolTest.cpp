// The checks that need processes of their own, run through the headless tool with a time bound:
// a settings saver killed at random moments, and a retry question with no operator to answer.
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    bool bFinished = false;
    int iExitCode = -1;
    QByteArray sOutput;
};

ToolRun runHeadlessTool(const QStringList &arguments, int boundMs)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(KELP_HEADLESS_TOOL), arguments);
    ToolRun run;
    run.bFinished = tool.waitForStarted(10000) && tool.waitForFinished(boundMs);
    if (!run.bFinished) {
        tool.kill();
        tool.waitForFinished(10000);
    }
    run.iExitCode = tool.exitCode();
    run.sOutput = tool.readAll();
    return run;
}

// The full run (1,000 kills) is the tool's default; here a few show the same.
TEST(HeadlessToolTest, KilledSaverAlwaysLeavesTheLastOrTheInFlightSaveAndAGoodBackup)
{
    const ToolRun run = runHeadlessTool({QStringLiteral("kill-saves"), QStringLiteral("--kills"),
                                         QStringLiteral("12"), QStringLiteral("--seed"),
                                         QStringLiteral("7")},
                                        240000);
    EXPECT_TRUE(run.bFinished);
    EXPECT_EQ(run.iExitCode, 0) << run.sOutput.toStdString();
}

// Without an operator a question answers no, so a retry loop ends instead of spinning.
TEST(HeadlessToolTest, QuestionWithoutOperatorAnswersNoAndEndsTheRetryLoop)
{
    const ToolRun run = runHeadlessTool({QStringLiteral("ask-without-operator")}, 60000);
    EXPECT_TRUE(run.bFinished);
    EXPECT_EQ(run.iExitCode, 0) << run.sOutput.toStdString();
    EXPECT_TRUE(run.sOutput.contains("answer 1 made 0")) << run.sOutput.toStdString();
}

} // namespace
