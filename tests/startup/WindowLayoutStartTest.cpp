// Windows that keep their layout while the operator works in them, on a desktop-sized screen:
// the job editor's device-profile table shown again after another tab fills the table with the
// widths a freshly opened editor gives it, and the job list's row header numbers each row by
// its own row after a job from the hot folder has scrolled the list.
// Pictures of each window are saved when KELP_SCREENSHOT_DIR is set.
#include "DemoProgramTest.h"

#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <optional>

namespace kelp::startuptest::windowlayout {
namespace {

class WindowLayoutStartTest : public DemoProgramTest {
protected:
    // Whether the screen is the desktop-sized one these looks are made on.
    bool onADesktop() const
    {
        const QScreen *screen = i_pWindow ? i_pWindow->screen() : nullptr;
        return screen && screen->availableGeometry().width() >= 1600;
    }

    // What the window shows of a widget now, as the screen has it.
    static QImage shownOf(QWidget &widget)
    {
        QWidget *window = widget.window();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        const QPoint at = widget.mapTo(window, QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Each row of the job list in sight has its own number beside it: the row header puts the
    // row there, and the window shows what the header draws there now.
    void expectRowNumbersInSight(const QString &when)
    {
        SCOPED_TRACE(test::str(when));
        QTableView *table = i_pWindow->getListTable();
        QHeaderView *rows = table->verticalHeader();
        const QImage shown = shownOf(*rows->viewport());
        const QImage drawn =
            rows->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        QStringList wrong;
        for (int y = 0; y < rows->viewport()->height(); y += rows->defaultSectionSize() / 2) {
            const int row = table->rowAt(y);
            if (row < 0)
                continue;
            const int top = std::max(0, rows->sectionViewportPosition(row));
            const int bottom = std::min(rows->viewport()->height(),
                                        top + rows->sectionSize(row)) - 1;
            if (rows->logicalIndexAt(y) != row || rows->visualIndex(row) != row
                || shown.copy(0, top, shown.width(), bottom - top + 1)
                       != drawn.copy(0, top, drawn.width(), bottom - top + 1))
                wrong << QString::number(row + 1);
        }
        wrong.removeDuplicates();
        snapWindow(i_pWindow, QStringLiteral("winlayout-job-list-%1").arg(when));
        EXPECT_TRUE(wrong.isEmpty())
            << "rows " << test::str(wrong.join(u',')) << " show another number; scrolled to "
            << table->verticalScrollBar()->value() << " of " << table->verticalScrollBar()->maximum();
    }

    // Clicks a tab's title through the window, as the mouse does.
    static void clickTab(QWidget &window, QTabWidget &tabs, int index)
    {
        QTabBar *titles = tabs.tabBar();
        const QPoint at = titles->mapTo(&window, titles->tabRect(index).center());
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
};

// The editor's Print conditions tab, shown, left for the Layout tab and shown again three times,
// in two editors opened one after the other: every time its device-profile columns fill the
// table, with the widths the first editor showed first.
TEST_F(WindowLayoutStartTest, TheProfileTableKeepsItsWidthsWhenShownAgain)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        if (!onADesktop())
            GTEST_SKIP() << "looked at on a desktop-sized screen";
        spool(QStringLiteral("poster.pdf"));
        if (HasFatalFailure())
            return;
        EditorSteps steps(*i_pWindow, *i_pList);
        std::optional<QList<int>> fresh;
        for (int opened = 1; opened <= 2; ++opened) {
            SCOPED_TRACE(opened);
            steps.edit({QStringLiteral("poster.pdf")});
            ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() != nullptr; }))
                << test::str(said());
            editor::AbJobEditor *editor = EditorSteps::openEditor();
            QCoreApplication::processEvents();
            auto *tabs = editor->findChild<QTabWidget *>(
                QString::fromLatin1(editor::AbJobEditor::TAB_FUNC));
            // The tab is made when first shown: found by its key.
            const int index =
                EditorSteps::tabIndexOf(*editor, editor::AbJobEditor::PNL_CONDITIONS);
            ASSERT_TRUE(tabs && index >= 0);
            printcondition::AbConditionsPanel *conditions = nullptr;
            QTableView *table = nullptr;
            for (int shown = 1; shown <= 3; ++shown) {
                SCOPED_TRACE(shown);
                clickTab(*editor, *tabs, index);
                if (!conditions) {
                    conditions = qobject_cast<printcondition::AbConditionsPanel *>(tabs->widget(index));
                    ASSERT_NE(conditions, nullptr);
                    table = conditions->findChild<QTableView *>(
                        QString::fromLatin1(printcondition::DeviceProfilePanel::TBL_PROFILE));
                    ASSERT_NE(table, nullptr);
                }
                ASSERT_EQ(tabs->currentWidget(), conditions);
                snapWindow(editor, QStringLiteral("winlayout-print-conditions-%1-%2")
                                       .arg(opened)
                                       .arg(shown));
                const QHeaderView *titles = table->horizontalHeader();
                QList<int> widths;
                for (int column = 0; column < titles->count(); ++column)
                    widths << titles->sectionSize(column);
                if (!fresh)
                    fresh = widths;
                EXPECT_EQ(widths, *fresh) << "columns of the device-profile table";
                EXPECT_EQ(titles->length(), table->viewport()->width())
                    << "the columns fill the table";
                // The Layout tab in front.
                clickTab(*editor, *tabs, 0);
                ASSERT_EQ(tabs->currentIndex(), 0);
            }
            editor->reportCancelEdit();
            ASSERT_TRUE(test::waitUntil([] { return EditorSteps::openEditor() == nullptr; }))
                << test::str(said());
        }
    });
}

// Jobs coming from the hot folder one after another until the job list scrolls: beside every
// row in sight the row header shows that row's number, as the window shows it, after each job.
TEST_F(WindowLayoutStartTest, RowNumbersFollowTheJobListsScroll)
{
    runProgram([this] {
        started();
        if (HasFatalFailure())
            return;
        if (!onADesktop())
            GTEST_SKIP() << "looked at on a desktop-sized screen";
        QScrollBar *scroll = i_pWindow->getListTable()->verticalScrollBar();
        int past = 0;
        for (int job = 1; job <= 40 && past < 3; ++job) {
            // The operator keeps the newest jobs in sight.
            scroll->setValue(scroll->maximum());
            QCoreApplication::processEvents();
            spool(QStringLiteral("job-%1.pdf").arg(job));
            if (HasFatalFailure())
                return;
            expectRowNumbersInSight(QStringLiteral("%1-jobs").arg(job));
            if (HasFatalFailure())
                return;
            if (scroll->maximum() > 0)
                ++past;
        }
        EXPECT_EQ(past, 3) << "the job list never scrolled";
    });
}

} // namespace
} // namespace kelp::startuptest::windowlayout
