// The guidance pane: the newest lines of the message log, trimmed whole, each in its colour,
// scrolled to the newest, fed from any thread.
#include "../foundation/LoggingTestSupport.h"

#include "gui/ui/GuidancePane.h"

#include "foundation/logging/MsgIssue.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace kelp::gui {
namespace {

using foundation::MsgIssue;

// Drives the guidance pane through its public calls and reads the result from the text edit inside
// it. Messages added on the GUI thread are visible at once, so most tests compare the document
// straight after the call. Those that depend on layout or on worker threads have to let the event
// loop run, through waitUntil(), before they look. The last part covers the message service, the
// lock around the line count and the tool tip.
QTextEdit *textOf(const GuidancePane &pane)
{
    return pane.findChild<QTextEdit *>();
}

QString shownText(const GuidancePane &pane)
{
    // Text blocks are joined by a newline, so a message of several rows looks the same here as
    // several messages; getLine() tells them apart.
    return textOf(pane)->document()->toPlainText();
}

// Colour of every line (the colour of its first character).
QList<QColor> lineColors(const GuidancePane &pane)
{
    QList<QColor> colors;
    for (QTextBlock block = textOf(pane)->document()->begin(); block.isValid();
         block = block.next()) {
        QTextCursor cursor(block);
        // charFormat() describes the character before the cursor, so the cursor steps over the
        // first character of the block to read its colour.
        cursor.movePosition(QTextCursor::NextCharacter);
        colors.append(cursor.charFormat().foreground().color());
    }
    return colors;
}

// One sequence of messages with the text and line count it must leave. The count is in messages,
// not rows: "MultiRowMessageKept" shows three rows and counts 2.
struct TrimCase {
    const char *name;
    int maxLines;
    QStringList messages; // "<clear>" clears the pane
    QString shown;
    int lines;
};

TEST(GuidancePane, KeepsTheNewestWholeLines)
{
    const QString clear = QStringLiteral("<clear>");
    // With a maximum of 3, adding D to A, B and C pushes out A together with its separator. With a
    // maximum of 2, adding C after "A1\nA2" and B removes both rows of the first message. A
    // carriage return and newline pair shows as one line break, and a maximum of 0 keeps the pane
    // empty.
    const TrimCase cases[] = {
        {"LastThreeOfFour", 3, {"A", "B", "C", "D"}, "B\nC\nD", 3},
        {"FirstLineHasNoSeparator", 3, {"A"}, "A", 1},
        {"FillsUpToTheMaximum", 3, {"A", "B", "C"}, "A\nB\nC", 3},
        {"OneLinePane", 1, {"A", "B"}, "B", 1},
        {"ClearStartsAfresh", 3, {"A", "B", "C", "D", clear, "E"}, "E", 1},
        {"RefillsAfterClear", 2, {"A", "B", clear, "C", "D", "E"}, "D\nE", 2},
        // A message of several rows is one line: trimming takes it whole, and the next line
        // keeps every character.
        {"MultiRowMessageTrimmedWhole", 2, {"A1\nA2", "B", "C"}, "B\nC", 2},
        {"MultiRowMessageKept", 2, {"A", "B1\r\nB2", "C"}, "B1\nB2\nC", 2},
        {"LongLinesLoseNoCharacter",
         2,
         {"first line", "second line", "third line"},
         "second line\nthird line",
         2},
        {"NoLinesKept", 0, {"A", "B"}, "", 0},
    };
    for (const TrimCase &c : cases) {
        SCOPED_TRACE(c.name);
        GuidancePane pane(c.maxLines, 60);
        for (const QString &message : c.messages) {
            if (message == clear)
                pane.clear();
            else
                pane.addMessage(message, MsgIssue::COLOR_INFO);
        }
        EXPECT_EQ(shownText(pane), c.shown);
        EXPECT_EQ(pane.getLine(), c.lines);
    }
}

// Four messages go into a pane of three: the oldest leaves with its colour, and the remaining
// colours must not shift to neighbouring lines.
TEST(GuidancePane, EachLineKeepsItsColour)
{
    GuidancePane pane(3, 60);
    pane.addMessage(QStringLiteral("old"), MsgIssue::COLOR_ADVICE);
    pane.addMessage(QStringLiteral("failed"), MsgIssue::COLOR_ERR);
    pane.addMessage(QStringLiteral("done"), MsgIssue::COLOR_INFO);
    pane.addMessage(QStringLiteral("careful"), MsgIssue::COLOR_WARN);

    EXPECT_EQ(lineColors(pane),
              (QList<QColor>{MsgIssue::COLOR_ERR, MsgIssue::COLOR_INFO, MsgIssue::COLOR_WARN}));
}

TEST(GuidancePane, NewLineScrollsToTheBottomAfterTheOperatorScrolledUp)
{
    GuidancePane pane(100, 40);
    pane.resize(200, 60);
    pane.show();
    for (int i = 0; i < 30; ++i)
        pane.addMessage(QStringLiteral("line %1").arg(i), MsgIssue::COLOR_INFO);
    QScrollBar *bar = pane.verticalScrollBar();
    // The range of the scroll bar is known after the text is laid out, so the test waits for an
    // overflow before it compares positions.
    ASSERT_TRUE(test::waitUntil([&] { return bar->maximum() > 0; }));
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(0);
    // The old maximum is kept so that the wait below ends when the new line has really been laid
    // out; comparing earlier could read the old range.
    const int before = bar->maximum();
    pane.addMessage(QStringLiteral("newest"), MsgIssue::COLOR_INFO);
    EXPECT_TRUE(test::waitUntil([&] { return bar->maximum() > before; }));
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(GuidancePane, LinesFromWorkersArriveInOrderOnTheGuiThread)
{
    GuidancePane pane(3, 60);
    std::thread worker([&pane] {
        for (int i = 1; i <= 50; ++i)
            pane.addMessage(QString::number(i), MsgIssue::COLOR_INFO);
    });
    // join() runs no event loop, so the queued lines cannot have been delivered yet and the count
    // must still be 0.
    worker.join();
    // Nothing is touched on the worker: the lines wait for the GUI thread.
    EXPECT_EQ(pane.getLine(), 0);
    // Of 50 lines the pane keeps 48, 49 and 50, which also shows that they were applied in the
    // order they were sent.
    EXPECT_TRUE(
        test::waitUntil([&] { return shownText(pane) == QStringLiteral("48\n49\n50"); }));
    EXPECT_EQ(pane.getLine(), 3);

    // Clearing from a worker is checked through the event loop in the same way as adding.
    std::thread clearer([&pane] { pane.clear(); });
    clearer.join();
    EXPECT_TRUE(test::waitUntil([&] { return pane.getLine() == 0; }));
    EXPECT_EQ(shownText(pane), QString());
}

class GuidancePaneService : public foundation::logtest::SeamFixture {};

TEST_F(GuidancePaneService, MessageServiceWritesIntoThePane)
{
    GuidancePane pane(3, 60);
    MsgIssue::quietInfo(&pane, QStringLiteral("from the service"));
    EXPECT_EQ(shownText(pane), QStringLiteral("from the service"));
}

// The line count is read under the lock its writers take: a reader waits while a writer holds
// it. (Before, the count was read bare, racing a worker's line.)
TEST(GuidancePane, LineCountIsReadUnderTheWritersLock)
{
    // Two promises fix the order: "held" reports that the writer has the lock before the reader
    // starts, and "release" keeps it there until the timeout was checked.
    GuidancePane pane(10, 40);
    pane.addMessage(QStringLiteral("first"), MsgIssue::COLOR_INFO);
    std::promise<void> held;
    std::promise<void> release;
    std::thread writer([&] {
        std::scoped_lock lock(pane.getPaneLock());
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    // The async policy forces a thread of its own; a deferred call would report deferred instead
    // of timeout and run later on this thread.
    std::future<int> count = std::async(std::launch::async, [&pane] { return pane.getLine(); });
    EXPECT_EQ(count.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.set_value();
    writer.join();
    EXPECT_EQ(count.get(), 1);
}

TEST(GuidancePane, ToolTipReachesTheText)
{
    GuidancePane pane(3, 60);
    pane.setToolTip(QStringLiteral("Messages"));
    EXPECT_EQ(textOf(pane)->toolTip(), QStringLiteral("Messages"));
}

} // namespace
} // namespace kelp::gui
