/*
 * Checks how table columns take their widths and places from saved settings, how a width changed
 * by hand goes back there, and how large a thumbnail is drawn in its cell. The first two tests
 * call static calculations with plain numbers. The others write settings under the keys a column
 * model asks for, or leave them out, then run initTableColumns on a table view and read its
 * header. The settings are one shared instance, so the keys must be in place before
 * initTableColumns runs.
 */
#include "TablerTestSupport.h"

#include "shell/ExecListTableModel.h"
#include "shell/JobTabler.h"
#include "shell/ui/EditableTableColumnModel.h"
#include "shell/ui/ExecTableColumnModel.h"
#include "shell/ui/ImageTableCellRenderer.h"

#include "settings/PropMainWindow.h"

#include "foundation/lang/TimeCalc.h"

#include <QtCore/QDateTime>

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace kelp::shell {
namespace {

TEST(JobTableColumnWidthTest, SavedWidthsAreProportionsOfTheCurrentTotal)
{
    struct Row {
        const char *name;
        QList<int> saved;
        int total;
        std::optional<QList<int>> widths;
    };
    // A width is saved * total / sum of the saved ones, rounded down: 100 * 800 / 400 gives 200,
    // while 1 * 100 / 3 gives 33 and the pixel left over goes to no column. A zero or an empty
    // list yields no result at all.
    const Row rows[] = {
        {"DoubleTheSavedTotal", {100, 100, 200}, 800, QList<int>({200, 200, 400})},
        {"Truncated", {1, 1, 1}, 100, QList<int>({33, 33, 33})},
        {"AZeroLeavesAllAsTheyAre", {100, 0, 200}, 800, std::nullopt},
        {"NothingSaved", {}, 800, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(AbJobTableColumnModel::queryProportionalWidths(row.saved, row.total), row.widths);
    }
}

TEST(JobTableColumnWidthTest, ThumbnailsKeepTheirShapeInsideTheCell)
{
    struct Row {
        const char *name;
        QRect cell;
        QSize image;
        QRect drawn;
    };
    // The expected rectangles keep 3 pixels of the cell free: 42 leaves room for 39, so 80 by 40
    // shrinks to 39 by 19, and (42 - 19) / 2 puts it at y 11. The 10 by 20 image keeps its size
    // and is centred at x 10 + (103 - 10) / 2 = 56.
    const Row rows[] = {
        {"WideImageFitsTheWidth", QRect(0, 0, 42, 42), QSize(80, 40), QRect(1, 11, 39, 19)},
        {"TallImageFitsTheHeight", QRect(10, 0, 103, 23), QSize(10, 20), QRect(56, 1, 10, 20)},
        {"NoRoom", QRect(0, 0, 2, 2), QSize(10, 10), QRect()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ImageTableCellRenderer::queryImageBounds(row.cell, row.image), row.drawn);
    }
}

// The settings instance is discarded before and after each test, so widths and positions saved by
// one test never reach the next.
class JobTableColumnModelTest : public shelltest::TablerFixture {
protected:
    JobTableColumnModelTest() { settings::PropMainWindow::disposeInstance(); }
    ~JobTableColumnModelTest() override { settings::PropMainWindow::disposeInstance(); }
};

TEST_F(JobTableColumnModelTest, WidthsComeFromTheSettingsAndGoBackThere)
{
    JobTabler tabler(i_oMediator, {1});
    ExecTableColumnModel columns(tabler);
    settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    const QList<int> saved = {100, 100, 200, 100, 300};
    for (int i = 0; i < saved.size(); ++i)
        property.set(columns.queryWidthKey(i), saved.at(i));
    EXPECT_EQ(columns.queryWidthKey(3), QStringLiteral("wExc03"));

    // Not yet shown, as on a restart: the toolkit's first widths say nothing of the window, the
    // columns take back the widths they had.
    QTableView table;
    table.setModel(tabler.getExecModel(1));
    // 80 is not among the saved widths, so a column that initTableColumns left alone would show in
    // the comparison.
    for (int i = 0; i < saved.size(); ++i)
        table.horizontalHeader()->resizeSection(i, 80);
    columns.initTableColumns(&table);
    QList<int> widths;
    for (int i = 0; i < saved.size(); ++i)
        widths << table.horizontalHeader()->sectionSize(i);
    EXPECT_EQ(widths, saved);

    // Shown, the columns share the table's width by the saved proportions.
    QTableView shown;
    shown.setModel(tabler.getExecModel(1));
    shown.resize(1600 + shown.verticalHeader()->sizeHint().width() + 40, 300);
    shown.show();
    // The show and resize events must be delivered first, or the viewport width read below would
    // not be the one the columns share.
    QCoreApplication::processEvents();
    columns.initTableColumns(&shown);
    const int width = shown.viewport()->width();
    ASSERT_GE(width, 1200);
    // The saved widths add up to 800, so column 4 gets 300 / 800 = 3/8 and column 0 gets 1/8; a
    // viewport of 1600 gives 600 and 200. One pixel of tolerance covers the rounding.
    EXPECT_NEAR(shown.horizontalHeader()->sectionSize(4), width * 3 / 8, 1);
    EXPECT_NEAR(shown.horizontalHeader()->sectionSize(0), width / 8, 1);

    table.horizontalHeader()->resizeSection(0, 150);
    EXPECT_EQ(property.getInteger(columns.queryWidthKey(0)), 150);
    // Still the saved 300: scaling the columns of the shown table did not write the scaled widths
    // into the settings.
    EXPECT_EQ(property.getInteger(columns.queryWidthKey(4)), 300);

    // A zero among the saved widths leaves a new table's widths alone.
    property.set(columns.queryWidthKey(2), 0);
    QTableView other;
    other.setModel(tabler.getExecModel(1));
    other.horizontalHeader()->resizeSection(0, 77);
    columns.initTableColumns(&other);
    EXPECT_EQ(other.horizontalHeader()->sectionSize(0), 77);
}

// A first start has no widths saved: each column is as wide as its title and the values it
// shows (a file name of 28 characters, a listing date), not the toolkit's 100 pixels.
TEST_F(JobTableColumnModelTest, WithNothingSavedEveryColumnFitsItsTitleAndValues)
{
    JobTabler tabler(i_oMediator, {1});
    EditableTableColumnModel columns(tabler);
    ASSERT_FALSE(settings::PropMainWindow::getInstance().containsKey(columns.queryWidthKey(0)));
    AbJobTableModel *list = tabler.getListModel(0);
    QTableView table;
    table.setModel(list);
    columns.initTableColumns(&table);
    const QHeaderView *header = table.horizontalHeader();
    const QFontMetrics metrics = table.fontMetrics();
    for (int column = 0; column < list->columnCount(); ++column)
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
            << test::str(list->getKeys().at(column));
    EXPECT_GE(header->sectionSize(list->findColumn(QString::fromLatin1(JobInfo::FILE))),
              28 * metrics.averageCharWidth());
    // A date with two digits in month, day, hour, minute and second, so the text is about as long
    // as a listing date gets.
    const QString date = foundation::TimeCalc::getListDateString(
        QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)));
    EXPECT_GT(header->sectionSize(list->findColumn(QString::fromLatin1(JobInfo::DATE))),
              metrics.horizontalAdvance(date));
}

TEST_F(JobTableColumnModelTest, SavedPositionsReorderTheColumnsAndEditorsSitOnTheirColumns)
{
    JobTabler tabler(i_oMediator, {1});
    EditableTableColumnModel columns(tabler);
    settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    AbJobTableModel *list = tabler.getListModel(0);
    const int count = list->columnCount();
    // The printer column moves to the end, the others one place to the left.
    for (int i = 0; i < count; ++i)
        property.set(columns.queryPositionKey(i), i == 0 ? count - 1 : i - 1);
    QTableView table;
    table.setModel(list);
    columns.initTableColumns(&table);
    // visualIndex takes a model column and returns its place, logicalIndex the reverse: column 0
    // is drawn last and column 1 first.
    EXPECT_EQ(table.horizontalHeader()->visualIndex(0), count - 1);
    EXPECT_EQ(table.horizontalHeader()->logicalIndex(0), 1);
    // Delegates are looked up by model column, not by place, so the moved printer column must
    // still have its editor.
    EXPECT_NE(table.itemDelegateForColumn(list->findColumn(QStringLiteral("a102"))), nullptr);
    EXPECT_NE(table.itemDelegateForColumn(list->findColumn(QStringLiteral("c407"))), nullptr);
    EXPECT_EQ(table.itemDelegateForColumn(list->findColumn(QStringLiteral("c402"))), nullptr)
        << "plain text columns keep the table's default";
}

} // namespace
} // namespace kelp::shell
