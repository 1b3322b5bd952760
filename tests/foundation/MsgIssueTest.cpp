// The message service: where each kind of message goes (guidance pane or dialog), what it logs
// and sounds, how questions are answered and logged, and the hop from a worker to the GUI thread.
#include "LoggingTestSupport.h"
#include "MessageTestSupport.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/logging/IfGuidancePane.h"
#include "foundation/logging/IfOperatorMessage.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MsgIssue.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace kelp::foundation {
namespace {

using msgtest::LoggedLine;
using msgtest::RecordingLogHandler;
using msgtest::RecordingMessagePresenter;
using msgtest::RecordingSoundPlayer;
using msgtest::ScopedMessagePresenter;
using msgtest::ScopedSoundPlayer;

// One line as the pane received it. pThread is the thread that ran addMessage, which the worker
// test compares with the GUI thread.
struct PaneLine {
    QString sText;
    QColor oColor;
    QThread *pThread;
};

// A guidance pane that is also a QObject, because the tests pass it to the message service as a
// plain QObject parent. The service has to find the pane interface behind that pointer; a QObject
// without it gets a dialog instead.
class RecordingPane final : public QObject, public IfGuidancePane {
public:
    void addMessage(const QString &text, const QColor &color) override
    {
        // Guards only the recorded lines and is separate from the pane lock handed out below, so
        // reading the lines never waits for a holder of the pane lock.
        std::scoped_lock lock(i_oLineLock);
        i_oLine_l.push_back({text, color, QThread::currentThread()});
    }
    std::recursive_mutex &getPaneLock() override { return i_oPaneLock; }

    std::vector<PaneLine> getLines()
    {
        // The copy is made under the lock, so a test can go through the result while another
        // thread still adds lines.
        std::scoped_lock lock(i_oLineLock);
        return i_oLine_l;
    }

private:
    std::recursive_mutex i_oPaneLock;
    std::mutex i_oLineLock;
    std::vector<PaneLine> i_oLine_l;
};

// Lines of the recorded log that carry text (other reports, such as table loading, are ignored).
std::vector<LoggedLine> linesWith(const std::vector<LoggedLine> &lines, const QString &text)
{
    // Matches the whole text, not a part of it: searching for "A B" does not find "A B --> [NO]".
    // The order of the log is kept, and no match gives an empty vector.
    std::vector<LoggedLine> found;
    for (const LoggedLine &line : lines) {
        if (line.sText == text)
            found.push_back(line);
    }
    return found;
}

// Routes the service's dialogs, sounds and application log into recorders. The members are built
// before the constructor body runs, so the log handler exists when it is attached and both seams
// are already replaced.
class MsgIssueTest : public logtest::SeamFixture {
protected:
    MsgIssueTest()
    {
        useAppLog(QStringLiteral("ALL"));
        // The case tables expect these texts as dialog titles: a plain info message is titled
        // "Information" (w800), while an info question is titled "Confirmation" (w803).
        writeTable(QStringLiteral("Literal.properties"),
                   "w800=Information\nw801=Error\nw802=Warning\nw803=Confirmation\nw804=Advice\n");
        i_pAppLogger = AppLogger::getLogger();
        i_pAppLogger->addHandler(i_oAppLog);
    }
    // Detaches the handler so that it stops collecting from the logger after this test. The body
    // runs before the members and the base fixture are torn down, so the logger pointer is used
    // while the fixture is still whole.
    ~MsgIssueTest() override { i_pAppLogger->removeHandler(i_oAppLog); }

    Logger *i_pAppLogger = nullptr;
    std::shared_ptr<RecordingLogHandler> i_oAppLog = std::make_shared<RecordingLogHandler>();
    RecordingMessagePresenter i_oPresenter;
    // Each guard is declared after its recorder and is therefore destroyed first. The previous
    // instance is back in place before the recorder goes away; the other order would leave the
    // seam pointing at a dead object.
    ScopedMessagePresenter i_oPresenterGuard{&i_oPresenter};
    RecordingSoundPlayer i_oPlayer;
    ScopedSoundPlayer i_oPlayerGuard{&i_oPlayer};
};

struct MsgIssueCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*send)(QObject *parent, const QString &text);
    int kind;
    LogLevel level;
    const char *title;
    QColor color;
    const char *sound; // nullptr: silent
};

class MsgIssueMessage : public MsgIssueTest, public ::testing::WithParamInterface<MsgIssueCase> {};

// Sends the same message three times: to a pane, to a plain QObject and without a parent. The
// recorders are not emptied in between, so the later counts are totals: the pane stays at 1 line,
// dialogs reach 2 and log lines reach 3.
TEST_P(MsgIssueMessage, GoesToPaneOrDialogAndLogsOneLine)
{
    const MsgIssueCase &c = GetParam();
    // The line break shows where the text is changed: pane and dialog must get "A\nB" as it is,
    // while the log must hold it on one line as "A B".
    const QString text = QStringLiteral("A\nB");
    const QStringList sound = c.sound ? QStringList{QString::fromLatin1(c.sound)} : QStringList();

    RecordingPane pane;
    c.send(&pane, text);
    {
        SCOPED_TRACE("parent is a guidance pane");
        // Read straight after the call with no event loop in between, so a message sent from the
        // GUI thread has to be in the pane before the call returns.
        const std::vector<PaneLine> lines = pane.getLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].sText, text);
        EXPECT_EQ(lines[0].oColor, c.color);
        EXPECT_TRUE(i_oPresenter.getShown().empty());
        const std::vector<LoggedLine> logged =
            linesWith(i_oAppLog->getLines(), QStringLiteral("A B"));
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].oLevel, c.level);
        EXPECT_EQ(i_oPlayer.getRequests(), sound);
    }

    // Has to live until the dialogs are checked, because the recorder keeps the parent in a
    // QPointer, which turns null when the object is destroyed.
    QObject plain;
    c.send(&plain, text);
    c.send(nullptr, text);
    {
        SCOPED_TRACE("no parent, or one that is no pane");
        const std::vector<msgtest::ShownDialog> shown = i_oPresenter.getShown();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].oParent.data(), &plain);
        EXPECT_EQ(shown[1].oParent.data(), nullptr);
        for (const msgtest::ShownDialog &dialog : shown) {
            EXPECT_FALSE(dialog.bQuestion);
            EXPECT_EQ(dialog.sText, text);
            EXPECT_EQ(dialog.sTitle, QString::fromLatin1(c.title));
            EXPECT_EQ(dialog.iKind, c.kind);
        }
        EXPECT_EQ(pane.getLines().size(), 1u);
        EXPECT_EQ(linesWith(i_oAppLog->getLines(), QStringLiteral("A B")).size(), 3u);
        // One request per send. For "Error" that is "play ding.wav" three times; for the silent
        // case three empty lists add up to an empty list.
        EXPECT_EQ(i_oPlayer.getRequests(), sound + sound + sound);
    }
}

// Info and Advice share a log level and differ in kind, title, colour and sound, while
// QuietInfoIsSilent differs from Info only in having no sound. The last argument turns the case
// name into the test name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MsgIssueMessage,
    ::testing::Values(
        MsgIssueCase{"Error", [](QObject *p, const QString &t) { MsgIssue::error(p, t); },
                    MsgIssue::KIND_ERROR, LogLevel::SEVERE, "Error", QColor(255, 0, 0),
                    "play ding.wav"},
        MsgIssueCase{"Warning", [](QObject *p, const QString &t) { MsgIssue::warning(p, t); },
                    MsgIssue::KIND_WARNING, LogLevel::WARNING, "Warning", QColor(225, 0, 0),
                    "play chord.wav"},
        MsgIssueCase{"Info", [](QObject *p, const QString &t) { MsgIssue::info(p, t); },
                    MsgIssue::KIND_INFO, LogLevel::INFO, "Information", QColor(0, 0, 0),
                    "play notify.wav"},
        MsgIssueCase{"Advice", [](QObject *p, const QString &t) { MsgIssue::advice(p, t); },
                    MsgIssue::KIND_ADVICE, LogLevel::INFO, "Advice", QColor(0, 0, 255),
                    "play chimes.wav"},
        MsgIssueCase{"QuietInfoIsSilent",
                    [](QObject *p, const QString &t) { MsgIssue::quietInfo(p, t); },
                    MsgIssue::KIND_INFO, LogLevel::INFO, "Information", QColor(0, 0, 0), nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MsgIssueTest, GivenLoggerGetsTheLineAndNoLoggerMeansNoLine)
{
    const std::shared_ptr<Logger> own = Logger::getLogger(QStringLiteral("kelp.test.MsgIssue"));
    own->setLevel(LogLevel::ALL);
    const auto ownLog = std::make_shared<RecordingLogHandler>();
    own->addHandler(ownLog);

    // Goes to the given logger only; the loop below checks that the application log did not get it
    // as well.
    MsgIssue::warning(QStringLiteral("to own\nlogger"), own.get());
    MsgIssue::error(QStringLiteral("to nobody"), nullptr);
    // No answer is scripted, so the presenter reports a closed dialog, and that code must come
    // back even though nothing is logged.
    EXPECT_EQ(MsgIssue::infoYesNo(QStringLiteral("asked nobody"), nullptr),
              MsgIssue::CLOSED_OPTION);

    // Handler and level are taken back because a logger is fetched by name and could be met again
    // elsewhere. The recorded lines stay readable, since the test shares ownership of the handler.
    own->removeHandler(ownLog);
    own->setLevel(std::nullopt);
    const std::vector<LoggedLine> ownLines = ownLog->getLines();
    ASSERT_EQ(ownLines.size(), 1u);
    EXPECT_EQ(ownLines[0].sText, QStringLiteral("to own logger"));
    EXPECT_EQ(ownLines[0].oLevel, LogLevel::WARNING);
    for (const char *text : {"to own logger", "to nobody", "asked nobody --> [CLOSE]"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(linesWith(i_oAppLog->getLines(), QString::fromLatin1(text)).empty());
    }
    // Without a log line the operator still sees every one of them.
    EXPECT_EQ(i_oPresenter.getShown().size(), 3u);
}

// One question and its outcome. The answer is both what the presenter is told to reply and what
// the call must return.
struct QuestionCase {
    const char *name;
    int (*ask)(QObject *parent, const QString &text);
    int answer;
    int kind;
    LogLevel level;
    const char *title;
    const char *loggedLine;
    // Not nullptr here, unlike in MsgIssueCase: the test expects exactly one sound request for
    // each question.
    const char *sound;
};

class MsgIssueQuestion : public MsgIssueTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(MsgIssueQuestion, ReturnsTheAnswerAndLogsItsMark)
{
    const QuestionCase &c = GetParam();
    // Scripted before asking, because the presenter takes the answer from its queue while the
    // question is being shown.
    i_oPresenter.answerWith({c.answer});
    // A question is always a dialog, even over a guidance pane.
    RecordingPane pane;

    EXPECT_EQ(c.ask(&pane, QStringLiteral("Q\nR")), c.answer);

    const std::vector<msgtest::ShownDialog> shown = i_oPresenter.getShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].bQuestion);
    EXPECT_EQ(shown[0].oParent.data(), &pane);
    EXPECT_EQ(shown[0].sText, QStringLiteral("Q\nR"));
    EXPECT_EQ(shown[0].sTitle, QString::fromLatin1(c.title));
    EXPECT_EQ(shown[0].iKind, c.kind);
    EXPECT_TRUE(pane.getLines().empty());
    // The logged line joins the flattened text and the mark of the answer, so "Q\nR" answered with
    // NO_OPTION becomes "Q R --> [NO]".
    const std::vector<LoggedLine> logged =
        linesWith(i_oAppLog->getLines(), QString::fromLatin1(c.loggedLine));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].oLevel, c.level);
    EXPECT_EQ(i_oPlayer.getRequests(), QStringList{QString::fromLatin1(c.sound)});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MsgIssueQuestion,
    ::testing::Values(
        QuestionCase{"InfoAnsweredNo",
                     [](QObject *p, const QString &t) { return MsgIssue::infoYesNo(p, t); },
                     MsgIssue::NO_OPTION, MsgIssue::KIND_INFO, LogLevel::INFO, "Confirmation",
                     "Q R --> [NO]", "play notify.wav"},
        QuestionCase{"InfoClosed",
                     [](QObject *p, const QString &t) { return MsgIssue::infoYesNo(p, t); },
                     MsgIssue::CLOSED_OPTION, MsgIssue::KIND_INFO, LogLevel::INFO, "Confirmation",
                     "Q R --> [CLOSE]", "play notify.wav"},
        QuestionCase{"WarningAnsweredYes",
                     [](QObject *p, const QString &t) { return MsgIssue::warningYesNo(p, t); },
                     MsgIssue::YES_OPTION, MsgIssue::KIND_WARNING, LogLevel::WARNING, "Warning",
                     "Q R --> [YES]", "play chord.wav"},
        QuestionCase{"ErrorCancelled",
                     [](QObject *p, const QString &t) { return MsgIssue::errorYesNo(p, t); },
                     MsgIssue::CANCEL_OPTION, MsgIssue::KIND_ERROR, LogLevel::SEVERE, "Error",
                     "Q R --> [CANCEL]", "play ding.wav"}),
    [](const auto &info) { return std::string(info.param.name); });

// The presenter samples the parent's "enabled" property while the question is open. It must read
// true in both passes, and afterwards the window must be back in the state it started with.
TEST_F(MsgIssueTest, DisabledParentIsEnabledOnlyWhileTheQuestionIsOpen)
{
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled parent" : "disabled parent");
        QWidget window;
        window.setEnabled(enabled);
        i_oPresenter.answerWith({MsgIssue::YES_OPTION});

        EXPECT_EQ(MsgIssue::warningYesNo(&window, QStringLiteral("go on?")), MsgIssue::YES_OPTION);

        const std::vector<msgtest::ShownDialog> shown = i_oPresenter.getShown();
        ASSERT_FALSE(shown.empty());
        // Dialogs pile up over the two passes, so the last entry is the one that belongs to this
        // pass.
        EXPECT_EQ(shown.back().oParentEnabled, QVariant(true));
        EXPECT_EQ(window.isEnabled(), enabled);
    }
}

TEST_F(MsgIssueTest, QuestionFromWorkerIsAnsweredOnGuiThread)
{
    i_oPresenter.answerWith({MsgIssue::NO_OPTION});
    std::atomic<int> answer{99};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = MsgIssue::warningYesNo(QStringLiteral("overwrite?"));
        // Set after the answer is stored, so once the waiting thread sees it, the answer is there
        // to read.
        done = true;
    });
    // The worker waits for the GUI thread, so this thread must run its event loop meanwhile.
    EXPECT_TRUE(test::waitUntil([&] { return done.load(); }));
    // Joined only after the wait: joining first would block the thread that has to show the
    // question, while the worker is waiting for its answer.
    worker.join();

    EXPECT_EQ(answer.load(), MsgIssue::NO_OPTION);
    const std::vector<msgtest::ShownDialog> shown = i_oPresenter.getShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pThread, QCoreApplication::instance()->thread());
    const std::vector<LoggedLine> logged =
        linesWith(i_oAppLog->getLines(), QStringLiteral("overwrite? --> [NO]"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].oLevel, LogLevel::WARNING);
}

TEST_F(MsgIssueTest, PaneLineFromWorkerIsAddedOnGuiThread)
{
    RecordingPane pane;
    std::thread worker([&] { MsgIssue::error(&pane, QStringLiteral("port lost")); });
    // Unlike a question, a pane line does not hold up the worker. The join returns although this
    // thread has not run its event loop yet; the line is added when the wait below runs it.
    worker.join();

    EXPECT_TRUE(test::waitUntil([&] { return !pane.getLines().empty(); }));
    const std::vector<PaneLine> lines = pane.getLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].sText, QStringLiteral("port lost"));
    EXPECT_EQ(lines[0].oColor, QColor(255, 0, 0));
    EXPECT_EQ(lines[0].pThread, QCoreApplication::instance()->thread());
    EXPECT_TRUE(i_oPresenter.getShown().empty());
}

TEST_F(MsgIssueTest, InstalledAsOperatorMessageShowsTheFoundationsErrors)
{
    MsgIssue::installAsOperatorMessage();
    // This call carries no parent, so the message takes the dialog route, with the same title,
    // kind and SEVERE log line as MsgIssue::error.
    IfOperatorMessage::getInstance().error(QStringLiteral("Out of memory."));

    const std::vector<msgtest::ShownDialog> shown = i_oPresenter.getShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].sText, QStringLiteral("Out of memory."));
    EXPECT_EQ(shown[0].sTitle, QStringLiteral("Error"));
    EXPECT_EQ(shown[0].iKind, MsgIssue::KIND_ERROR);
    const std::vector<LoggedLine> logged =
        linesWith(i_oAppLog->getLines(), QStringLiteral("Out of memory."));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].oLevel, LogLevel::SEVERE);
}

} // namespace
} // namespace kelp::foundation
