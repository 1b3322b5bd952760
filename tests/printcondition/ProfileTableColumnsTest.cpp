// The columns and cells of the device-profile table: stored column positions, the focused
// filter cell's colours, and the first click on a filter cell.
#include "PrintConditionTestSupport.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ClProfileTableModel.h"
#include "printcondition/ui/AbProfileTabler.h"
#include "printcondition/ui/ClConditionsPanel.h"
#include "printcondition/ui/ClProfileTableColumnModel.h"
#include "printcondition/ui/DeviceProfilePanel.h"

#include "settings/PropEditorWindow.h"

#include <QtCore/QHash>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kelp::printcondition {
namespace {

using conditiontest::ConditionFixture;

class ProfileTableColumnsTest : public ConditionFixture {};

// Every arrangement of the five stored positions opens with each column where it was stored.
TEST_F(ProfileTableColumnsTest, StoredPositionsPlaceEveryArrangement)
{
    settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    std::array<int, 5> positions{0, 1, 2, 3, 4};
    QStringList wrong;
    int arrangements = 0;
    do {
        for (int c = 0; c < 5; ++c)
            window.set(QStringLiteral("PrintClTableC%1").arg(c, 2, 10, QLatin1Char('0')),
                       positions[c]);
        ClProfileTableModel model;
        QTableView table;
        auto *columns = new ClProfileTableColumnModel(&table, &model, nullptr, nullptr);
        table.setModel(&model);
        columns->initTableColumns();
        QString stored;
        QString opened;
        for (int c = 0; c < 5; ++c) {
            stored += QString::number(positions[c]);
            opened += QString::number(table.horizontalHeader()->visualIndex(c));
        }
        if (opened != stored)
            wrong << stored + QStringLiteral(" opens ") + opened;
        ++arrangements;
    } while (std::next_permutation(positions.begin(), positions.end()));
    EXPECT_EQ(arrangements, 120);
    EXPECT_TRUE(wrong.isEmpty()) << test::str(wrong.join(QStringLiteral(", ")));
}

class ProfileTableCellsTest : public ConditionFixture {
protected:
    void SetUp() override
    {
        usePrinter(QStringLiteral("010501"), 0,
                   QStringLiteral("01050100_Full_Banner_1440x1440_v2"));
        i_pPanel = std::make_unique<ClConditionsPanel>(nullptr, QStringLiteral("pl___t202"));
        i_pPanel->resize(900, 700);
        i_pPanel->forceSetTarget(&i_oPrint);
        i_pPanel->forceDisp();
        i_pPanel->show();
        QApplication::processEvents();
        i_pTable = i_pPanel->getProfilePanel()->getTable();
    }

    // A cell painted by its renderer, focused or not, into a picture of the cell's size.
    QImage paintCell(int row, int column, bool focused) const
    {
        const QModelIndex index = i_pTable->model()->index(row, column);
        QStyleOptionViewItem option;
        option.initFrom(i_pTable->viewport());
        option.widget = i_pTable;
        option.rect = QRect(QPoint(0, 0), i_pTable->visualRect(index).size());
        option.state |= QStyle::State_Enabled;
        if (focused)
            option.state |= QStyle::State_HasFocus;
        QImage picture(option.rect.size(), QImage::Format_RGB32);
        picture.fill(Qt::magenta);
        QPainter painter(&picture);
        i_pTable->itemDelegateForIndex(index)->paint(&painter, option, index);
        return picture;
    }

    std::unique_ptr<ClConditionsPanel> i_pPanel;
    QTableView *i_pTable = nullptr;
};

// The focused filter cell that can be edited takes the table's own text and base colours; a
// focused cell that cannot be edited keeps its row's colour.
TEST_F(ProfileTableCellsTest, FocusedEditableFilterCellTakesTheFocusColours)
{
    const QColor filterRow(120, 188, 188);
    const QColor profileRow(231, 231, 231);
    const QColor focusBackground = i_pTable->palette().color(QPalette::Base);
    ASSERT_NE(focusBackground, filterRow);
    struct Case {
        const char *name;
        int row, column;
        bool focused;
        QColor background;
    };
    const Case cases[] = {
        {"FilterCell", 0, 0, false, filterRow},
        {"FocusedFilterCell", 0, 0, true, focusBackground},
        {"FocusedFilterCellOfAColumnWithoutFilter", 0, 4, true, filterRow},
        {"FocusedProfileCell", 1, 1, true, profileRow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = paintCell(c.row, c.column, c.focused);
        // The background is the colour of most of the cell's pixels.
        QHash<QRgb, int> counts;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ++counts[picture.pixel(x, y)];
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        EXPECT_EQ(QColor(most), c.background);
    }
}

// A click on a filter cell while another cell is current: the press reaches the cell's renderer,
// which makes the cell current (opening its editor, as the table edits on every trigger) and
// edits it; the editor opens once, without the toolkit complaining that editing failed.
TEST_F(ProfileTableCellsTest, ClickOnAFilterCellEditsItWithoutAWarning)
{
    static QStringList warnings;
    warnings.clear();
    i_pTable->setCurrentIndex(i_pTable->model()->index(1, 1));
    QApplication::processEvents();
    const QModelIndex cell = i_pTable->model()->index(0, 3);
    QStyleOptionViewItem option;
    option.widget = i_pTable;
    option.rect = i_pTable->visualRect(cell);
    const QPoint at = option.rect.center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at),
                      QPointF(i_pTable->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, {});
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg || type == QtCriticalMsg)
                warnings << text;
        });
    const bool taken =
        i_pTable->itemDelegateForIndex(cell)->editorEvent(&press, i_pTable->model(), option, cell);
    QApplication::processEvents();
    qInstallMessageHandler(previous);

    EXPECT_TRUE(taken);
    EXPECT_TRUE(warnings.isEmpty()) << test::str(warnings.join(QLatin1Char('|')));
    const QString key = i_pPanel->getTabler()->getModel()->getKeys().at(3);
    auto *combo = i_pTable->findChild<QComboBox *>(key);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(i_pTable->indexWidget(cell), combo);
}

} // namespace
} // namespace kelp::printcondition
