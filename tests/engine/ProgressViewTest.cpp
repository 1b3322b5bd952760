// The progress view's widgets: the rows a content makes, the inner panels, and updates that a
// step's worker thread makes reaching the row's widgets on the GUI thread.
#include "engine/PrgrsFileName.h"
#include "engine/PrgrsInspectBmf.h"
#include "engine/PrgrsPreRead.h"
#include "engine/PrgrsRender.h"
#include "engine/PrgrsTileNumber.h"
#include "engine/ui/ProgressView.h"

#include "gui/ui/AbCountPanel.h"
#include "gui/ui/AbTimePanel.h"
#include "gui/ui/ColumnTextField.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

namespace kelp::engine {
namespace {

using Contents = std::vector<std::shared_ptr<AbProgressContent>>;
using Counter = AbProgressContent::Counter;

// Waits (bounded) while the GUI thread's queued calls run.
bool settles(const std::function<bool()> &test)
{
    // The condition is tested before the deadline and before any events run, so one that already
    // holds returns at once. One that never holds gives false after 5 seconds, and the caller's
    // assertion fails instead of the test hanging.
    QDeadlineTimer deadline(5000);
    while (!test()) {
        if (deadline.hasExpired())
            return false;
        // Calls queued for this thread run only while its events are processed. The 20 ms cap
        // brings control back to the condition and the deadline even when events keep arriving.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Puts four kinds of content in one view and asks for every component of each. A getter answers
// null where the row has no such cell, so comparing with null tells which cells were made.
TEST(ProgressViewTest, EachContentMakesItsRow)
{
    ProgressView view;
    auto render = std::make_shared<PrgrsRender>(Counter::PAGES);
    auto read = std::make_shared<PrgrsPreRead>();
    auto file = std::make_shared<PrgrsFileName>(QStringLiteral("Poster.pdf"));
    auto tile = std::make_shared<PrgrsTileNumber>(QPoint(2, 3));
    view.addContents({render, read, file, tile});
    // Two bar rows, then a separator and a single cell for each header row.
    EXPECT_EQ(view.getProgressCount(), 6);

    struct Expect {
        const char *name;
        const AbProgressContent *content;
        bool bar, caption, times, pages, fileName, tileNumber;
    };
    for (const Expect &e : {Expect{"Render", render.get(), true, true, true, true, false, false},
                            Expect{"PreRead", read.get(), true, true, false, false, false, false},
                            Expect{"FileName", file.get(), false, false, false, false, true, false},
                            Expect{"Tile", tile.get(), false, false, false, false, false, true}}) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(view.getProgressComponent(*e.content) != nullptr, e.bar);
        EXPECT_EQ(view.getProcessComponent(*e.content) != nullptr, e.caption);
        EXPECT_EQ(view.getPassedComponent(*e.content) != nullptr, e.times);
        EXPECT_EQ(view.getRemainComponent(*e.content) != nullptr, e.times);
        EXPECT_EQ(view.getPageComponent(*e.content) != nullptr, e.pages);
        // None of the four contents counts passes (the render row counts pages), so this cell is
        // missing from every row.
        EXPECT_EQ(view.getTimesComponent(*e.content), nullptr);
        EXPECT_EQ(view.getFileNameComponent(*e.content) != nullptr, e.fileName);
        EXPECT_EQ(view.getTileNumberComponent(*e.content) != nullptr, e.tileNumber);
    }
    EXPECT_EQ(view.getFileNameComponent(*file)->text(), QStringLiteral("Poster.pdf"));
    EXPECT_TRUE(view.getFileNameComponent(*file)->isReadOnly());
}

// The limit is looked at when a call begins, not for each content, so a panel can go past it. The
// calls here add 500, 1 and 2 rows: the second still finds 500 and makes 501, and the third finds
// 501 and opens a new panel.
TEST(ProgressViewTest, ANewInnerPanelStartsPastFiveHundredRows)
{
    ProgressView view;
    Contents many;
    for (int n = 0; n < ProgressView::MAX_PROGRESS; ++n)
        many.push_back(std::make_shared<PrgrsInspectBmf>());
    view.addContents(many);
    // Exactly 500 rows: the next call still fills the same panel.
    view.addContents({std::make_shared<PrgrsInspectBmf>()});
    EXPECT_EQ(view.getInnerPanelCount(), 1);
    EXPECT_EQ(view.getProgressCount(), 501);
    view.addContents({std::make_shared<PrgrsInspectBmf>(), std::make_shared<PrgrsInspectBmf>()});
    EXPECT_EQ(view.getInnerPanelCount(), 2);
    // The count covers the newest panel alone: 2, not the 503 rows added in all.
    EXPECT_EQ(view.getProgressCount(), 2);
    ASSERT_NE(view.getInnerPanel(1), nullptr);
    EXPECT_GE(view.getInnerPanel(1)->geometry().top(), view.getInnerPanel(0)->geometry().top());
}

// Joining a worker proves only that its calls on the content have returned. The widgets follow
// once this thread processes its events, so the checks wait through settles rather than reading
// the bar straight after the join.
TEST(ProgressViewTest, WorkerUpdatesReachTheWidgetsOnTheGuiThread)
{
    ProgressView view;
    auto content = std::make_shared<PrgrsRender>(Counter::PAGES);
    view.addContents({content});
    QProgressBar *bar = view.getProgressComponent(*content);
    ASSERT_NE(bar, nullptr);

    std::thread worker([content] {
        content->setTotalPages(4);
        content->start();
    });
    worker.join();
    // Started at 0: the bar runs without a value.
    ASSERT_TRUE(settles([bar] { return bar->maximum() == 0; }));

    worker = std::thread([content] {
        content->notifyPage(3);
        content->notifyPercent(50);
    });
    worker.join();
    // Page 3 of 4 at 50 % is two full pages and a half: (2 * 100 + 50) / 4 = 62.5, shown as 63.
    ASSERT_TRUE(settles([bar] { return bar->value() == 63; }));
    // The first positive percent also gives the bar its range back, after the maximum of 0 it had
    // while indeterminate.
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->text(), QStringLiteral("63%"));
    gui::AbCountPanel *pages = view.getPageComponent(*content);
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->getCountField()->text().contains(QLatin1Char('3')));
}

// A bar's right end stays where it is while the times beside it change their unit, or show
// none: the time columns keep their width.
TEST(ProgressViewTest, ABarKeepsItsRightEndWhileItsTimesChange)
{
    ProgressView view;
    auto content = std::make_shared<PrgrsRender>(Counter::PAGES);
    view.addContents({content});
    view.resize(1310, 200);
    // The view is shown at a fixed size so that its layout has given the widgets real positions
    // before any are measured.
    view.show();
    QCoreApplication::processEvents();
    QProgressBar *bar = view.getProgressComponent(*content);
    gui::AbTimePanel *passed = view.getPassedComponent(*content);
    gui::AbTimePanel *remain = view.getRemainComponent(*content);
    ASSERT_TRUE(bar && passed && remain);
    // Changing a time may only post a layout request, so events are processed before measuring;
    // otherwise a shift would go unseen. The result is in the view's coordinates.
    const auto rightEnd = [&] {
        QCoreApplication::processEvents();
        return bar->mapTo(&view, QPoint(bar->width(), 0)).x();
    };
    // Taken before any time is set, so the first case also checks the step from empty panels to
    // filled ones.
    const int start = rightEnd();
    struct TimeCase {
        const char *name;
        std::optional<qint64> passedMs, remainMs;
    };
    // The cases run in order on the same panels, so each one tests the change from the one before,
    // such as seconds to minutes or hours to none.
    const TimeCase cases[] = {
        {"Seconds", 5000, 42000},
        {"MinutesAndNone", 5 * 60000, std::nullopt},
        {"Hours", 3 * 3600000, 2 * 3600000},
        {"None", std::nullopt, std::nullopt},
        {"SecondsAgain", 9000, 1000},
    };
    for (const TimeCase &c : cases) {
        SCOPED_TRACE(c.name);
        passed->setTime(c.passedMs);
        remain->setTime(c.remainMs);
        EXPECT_EQ(rightEnd(), start);
    }
    passed->clear();
    remain->clear();
    EXPECT_EQ(rightEnd(), start) << "cleared";
}

// The content is shared and outlives the view. Updates made after the view's destruction must
// still change the content without touching the destroyed widgets.
TEST(ProgressViewTest, ContentsGoOnAfterTheirViewIsGone)
{
    auto content = std::make_shared<PrgrsInspectBmf>();
    {
        ProgressView view;
        view.addContents({content});
        content->start();
    }
    std::thread worker([content] {
        content->notifyPage(2);
        content->notifyPercent(30);
    });
    worker.join();
    // Gives anything still queued from the time of the first view its chance to run, now that the
    // widgets are gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(content->getCurrentPage(), 2);
    // A later view shows where the content is now.
    ProgressView again;
    again.addContents({content});
    QProgressBar *bar = again.getProgressComponent(*content);
    ASSERT_NE(bar, nullptr);
    // No events are processed after addContents, so the new row has to take the content's state
    // while it is being added.
    EXPECT_EQ(bar->value(), content->getCurrentPercent());
}

} // namespace
} // namespace kelp::engine
