/*
 * Turns the keys of a job table's model into delegates, column widths and column order. Setup runs
 * in one pass: cell editors, then renderers, then widths measured through those delegates or
 * scaled from saved values, then positions, and at the end a listener on the header. The settings
 * in PropMainWindow are the shared state: setup reads widths and positions from them, and the
 * listener writes the widths back on a resize. The width measurement also serves the pane's width
 * hint, which adds up what the visible columns need.
 */
#include "shell/ui/AbJobTableColumnModel.h"

#include "shell/AbJobTableModel.h"
#include "shell/AbJobTabler.h"
#include "shell/JobInfo.h"
#include "shell/ui/DateTableCellRenderer.h"
#include "shell/ui/FileSizeTableCellRenderer.h"
#include "shell/ui/ImageTableCellRenderer.h"
#include "shell/ui/MultiLineCellRenderer.h"

#include "settings/PropMainWindow.h"

#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/ComboBoxTableCellEditor.h"
#include "gui/ui/IfComboBoxItemReplier.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/NumberSpinnerFactory.h"
#include "gui/ui/NumberSpinnerTableCellEditor.h"
#include "gui/ui/StoppableComboBox.h"
#include "gui/ui/TablePane.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/lang/TimeCalc.h"
#include "foundation/values/UnitUtil.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::shell {

namespace {

// The printer cell asks the tabler for the printers it may offer each time editing starts.
class JobColumnPrinterReplier final : public gui::IfComboBoxItemReplier {
public:
    explicit JobColumnPrinterReplier(AbJobTabler &tabler) : i_oTabler(tabler) {}
    QStringList getComboBoxItems(QComboBox *, const QString &value) override
    {
        return i_oTabler.getComboBoxItems(value);
    }

private:
    // Not owned: the tabler has to outlive this object and the cell editor that asks through it.
    AbJobTabler &i_oTabler;
};

// Gives null when the table has no model or shows another kind, a proxy model included, because
// just the model set directly on the table is looked at. The private setup methods use the result
// unchecked, relying on the test in initTableColumns.
const AbJobTableModel *jobColumnModelOf(const QTableView *table)
{
    return qobject_cast<const AbJobTableModel *>(table->model());
}

// A saved integer; none when missing, empty or not a number.
std::optional<int> jobColumnSaved(const QString &key)
{
    const settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    if (!property.containsKey(key))
        return std::nullopt;
    bool ok = false;
    // Zero and negative numbers count as saved values here, so the callers have to reject those
    // they can't use.
    const int value = property.getString(key).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Characters a file name column has room for before any file is listed.
constexpr int FILE_NAME_CHARACTERS = 28;
// Room beside a value for the drop-down arrow or the spin buttons of the printer and copies cells.
constexpr int EDITOR_BUTTONS = 24;

// Values a column of that key typically shows, for its width before (or beyond) the rows it holds.
QStringList jobColumnSamples(const QString &key, AbJobTabler &tabler)
{
    using foundation::JobStatLiteral;
    QStringList samples;
    if (key == QLatin1String(JobInfo::STAT)) {
        // A status name can span several lines in its cell, so each line becomes a sample of its
        // own and the longest line, not the whole text, sets the width.
        for (const int status :
             {JobStatLiteral::IDX_FAILED, JobStatLiteral::IDX_CANCELING, JobStatLiteral::IDX_CANCEL,
              JobStatLiteral::IDX_SPOOL_WAIT, JobStatLiteral::IDX_SPOOL_READ,
              JobStatLiteral::IDX_SPOOL_EXEC, JobStatLiteral::IDX_SPOOL_JPEG,
              JobStatLiteral::IDX_JOB_STANDBY, JobStatLiteral::IDX_JOB_EDIT,
              JobStatLiteral::IDX_JOB_WAIT_RIP, JobStatLiteral::IDX_JOB_WAIT_SEP,
              JobStatLiteral::IDX_JOB_WAIT_PRN, JobStatLiteral::IDX_JOB_WAIT_TILE,
              JobStatLiteral::IDX_JOB_PRINTED, JobStatLiteral::IDX_EXEC_READ,
              JobStatLiteral::IDX_EXEC_RENDER, JobStatLiteral::IDX_EXEC_EDITSEP,
              JobStatLiteral::IDX_EXEC_LAYOUT, JobStatLiteral::IDX_EXEC_PRINT,
              JobStatLiteral::IDX_EXEC_RIP_AND, JobStatLiteral::IDX_EXEC_TILING,
              JobStatLiteral::IDX_EXEC_REMOVE, JobStatLiteral::IDX_EXEC_LAYER,
              JobStatLiteral::IDX_JOB_WAIT_OFF | JobStatLiteral::IDX_JOB_STANDBY})
            samples << JobStatLiteral::getStatusName(status).split(QLatin1Char('\n'));
    } else if (key == QLatin1String(JobInfo::RIPDATA)) {
        for (const int state : {JobStatLiteral::IDX_RIPPED_NONE, JobStatLiteral::IDX_RIPPED_EXIST,
                                JobStatLiteral::IDX_RIPPED_PARTIAL})
            samples << JobStatLiteral::getRipDataStatusName(state);
    } else if (key == QLatin1String(JobInfo::GROUP)) {
        for (const int kind : {JobStatLiteral::IDX_GRP_NONE, JobStatLiteral::IDX_GRP_ARRANGED,
                               JobStatLiteral::IDX_GRP_LAYERED})
            samples << JobStatLiteral::getGroupStatusName(kind);
    } else if (key == QLatin1String(JobInfo::DATE)) {
        // Morning and afternoon: the day-half marks differ in width.
        for (const int hour : {10, 22})
            samples << foundation::TimeCalc::getListDateString(
                QDateTime(QDate(2026, 12, 28), QTime(hour, 58, 58)));
    } else if (key == QLatin1String(JobInfo::FILESIZE)) {
        samples << foundation::UnitUtil::getFileSizeString(std::int64_t(999'900'000));
    } else if (key == QLatin1String(JobInfo::FORMAT)) {
        samples << QStringLiteral("PostScript");
    } else if (key == QLatin1String(JobInfo::METHOD)) {
        for (const int method : {foundation::MethodLiteral::IDX_COLOR,
                                 foundation::MethodLiteral::IDX_APP_SEP,
                                 foundation::MethodLiteral::IDX_RIP_SEP,
                                 foundation::MethodLiteral::IDX_VQX})
            samples << foundation::MethodLiteral::getMethodName(method);
    } else if (key == QLatin1String(JobInfo::PRINTER)) {
        // Takes the printers known at the time of measuring; a longer name added later widens the
        // column only when it is measured again.
        samples << tabler.getComboBoxItems(QString());
    } else if (key == QLatin1String(JobInfo::CYCLE)) {
        // The widest count the copies spinner accepts; keep it in step with the maximum set in
        // _setCellEditors.
        samples << QStringLiteral("999");
    }
    // Empty for a key without a branch above. Such a column gets its width from its title and rows
    // alone, except the file name column, which queryNeededWidth handles by a character count.
    return samples;
}

} // namespace

AbJobTableColumnModel::AbJobTableColumnModel(AbJobTabler &observer, const QString &widthPattern,
                                             const QString &positionPattern, QObject *parent)
    : QObject(parent), i_obsvrEditor(observer), i_sPropWidth(widthPattern),
      i_sPropPos(positionPattern),
      i_rplrPrinter(std::make_unique<JobColumnPrinterReplier>(observer))
{
}

// Defined here because the unique_ptr needs the complete replier type to delete it, and the header
// only declares that type.
AbJobTableColumnModel::~AbJobTableColumnModel() = default;

QString AbJobTableColumnModel::_format(const QString &pattern, int column)
{
    // Pads the index with zeros to two digits: column 3 gives "03", column 12 gives "12". The
    // saved settings are found by these keys, so a changed format would leave existing entries
    // unread.
    return pattern.arg(column, 2, 10, QLatin1Char('0'));
}

QString AbJobTableColumnModel::queryWidthKey(int column) const
{
    return _format(i_sPropWidth, column);
}

QString AbJobTableColumnModel::queryPositionKey(int column) const
{
    return _format(i_sPropPos, column);
}

// Sums and products are 64-bit, so width times total can't overflow an int. Saved widths 100, 200,
// 100 with a total of 600 have the sum 400 and become 150, 300, 150. Truncation can leave a few
// pixels over: 1, 1, 1 with a total of 100 gives 33 each, 99 in all.
std::optional<QList<int>> AbJobTableColumnModel::queryProportionalWidths(const QList<int> &saved,
                                                                         int total)
{
    qint64 sum = 0;
    for (const int width : saved) {
        if (width <= 0)
            return std::nullopt;
        sum += width;
    }
    // With no widths the sum would be 0 and the division below undefined; past this point every
    // width is positive, and so is the sum.
    if (saved.isEmpty())
        return std::nullopt;
    QList<int> widths;
    for (const int width : saved)
        widths.append(int(qint64(width) * total / sum));
    return widths;
}

void AbJobTableColumnModel::initTableColumns(QTableView *table)
{
    if (!table || !jobColumnModelOf(table))
        return;
    // The renderers first: a column's width is measured with the texts they draw.
    _setCellEditors(table);
    _setCellRenderers(table);
    _setCellWidth(table);
    _setCellPosition(table);
    QHeaderView *header = table->horizontalHeader();
    // One listener per table, however often the table is set up again.
    disconnect(header, &QHeaderView::sectionResized, this, nullptr);
    // Each resize writes the widths of all columns, not just the changed one. Tables sharing this
    // object write to the same keys, so the one resized last decides what is saved. Connecting
    // after the setup steps keeps a table's first setup from saving the widths it is just being
    // given.
    connect(header, &QHeaderView::sectionResized, this, [this, view = QPointer<QTableView>(table)] {
        if (view)
            _saveWidths(view);
    });
}

// Takes the largest of three widths: the title, each row as its delegate would draw it, and the
// sample texts plus margin. It visits all rows, so the cost grows with the list. A column out of
// range or a table with another model gives 0.
int AbJobTableColumnModel::queryNeededWidth(QTableView *table, int column) const
{
    const AbJobTableModel *model = jobColumnModelOf(table);
    if (!model || column < 0 || column >= model->columnCount())
        return 0;
    const QString key = model->getKeys().at(column);
    const QFontMetrics metrics = table->fontMetrics();
    // The style takes the text margin off both sides of the cell, and again off the text's
    // own rectangle when it lays out a wrapping text: room for both keeps a value on one line.
    const int margin =
        4 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    int needed = table->horizontalHeader()->sectionSizeHint(column);
    // The delegates must already be installed, or the rows are measured with the wrong one. A
    // column without its own delegate falls back to the table's default.
    QAbstractItemDelegate *renderer = table->itemDelegateForColumn(column);
    if (!renderer)
        renderer = table->itemDelegate();
    QStyleOptionViewItem option;
    option.initFrom(table);
    // initFrom sets the font metrics but not the view item's font, which the delegates' size hints
    // depend on.
    option.font = table->font();
    for (int row = 0; row < model->rowCount(); ++row)
        needed = std::max(needed, renderer->sizeHint(option, model->index(row, column)).width());
    int text = 0;
    for (const QString &sample : jobColumnSamples(key, i_obsvrEditor))
        text = std::max(text, metrics.horizontalAdvance(sample));
    if (key == QLatin1String(JobInfo::FILE))
        text = std::max(text, metrics.averageCharWidth() * FILE_NAME_CHARACTERS);
    // The button room counts even if there is no sample text. With a sample 70 pixels wide and a
    // focus margin of 2, the margin is 4 × (2 + 1) = 12, so a printer cell needs 70 + 24 + 12 =
    // 106 pixels and a plain cell 82.
    if (key == QLatin1String(JobInfo::PRINTER) || key == QLatin1String(JobInfo::CYCLE))
        text += EDITOR_BUTTONS;
    if (text > 0)
        needed = std::max(needed, text + margin);
    return needed;
}

void AbJobTableColumnModel::keepRoomForColumns(QTableView *table) const
{
    if (!table || !jobColumnModelOf(table))
        return;
    // The scroll bar is counted even while it isn't showing, so that its appearance in a longer
    // list doesn't cover part of the last column.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    // isHidden tells whether the row numbers were explicitly hidden. isVisible would also be false
    // before the window is shown, and their width would then be missing.
    if (!table->verticalHeader()->isHidden())
        width += table->verticalHeader()->sizeHint().width();
    for (int column = 0; column < jobColumnModelOf(table)->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            width += queryNeededWidth(table, column);
    // A table whose parent is not a TablePane gets no hint, and the sum is dropped.
    if (auto *pane = qobject_cast<gui::TablePane *>(table->parentWidget()))
        pane->setWidthHint(width);
}

void AbJobTableColumnModel::_setCellWidth(QTableView *table) const
{
    QHeaderView *header = table->horizontalHeader();
    const int columns = jobColumnModelOf(table)->columnCount();
    // The entry for column 0 decides for the whole table: without it all columns are measured,
    // with it the saved widths are used.
    const std::optional<int> first = jobColumnSaved(queryWidthKey(0));
    if (!first) {
        // Nothing saved yet: every column as wide as its title and what it shows.
        for (int column = 0; column < columns; ++column)
            header->resizeSection(column, queryNeededWidth(table, column));
        return;
    }
    QList<int> saved;
    int total = 0;
    int savedTotal = 0;
    for (int column = 0; column < columns; ++column) {
        // A missing or unreadable entry becomes 0, which makes queryProportionalWidths give none:
        // with 80 saved for one column and nothing for the next, no width is changed.
        saved.append(jobColumnSaved(queryWidthKey(column)).value_or(0));
        savedTotal += saved.last();
        total += header->sectionSize(column);
    }
    // The columns of a shown table fill it, as they did when their widths were saved. A table
    // not yet shown has only the toolkit's first widths, unrelated to the window it opens in:
    // its columns take back the widths they had, so a restart cuts no title or value.
    if (table->isVisible())
        total = std::max(total, table->viewport()->width());
    else
        total = savedTotal;
    // Saved widths 100, 200, 100 in a shown table with an 800-pixel viewport and narrower columns
    // become 200, 400, 200. In a table not yet shown the total equals their sum, 400, so each
    // comes back exactly, without rounding.
    const std::optional<QList<int>> widths = queryProportionalWidths(saved, total);
    if (!widths)
        return;
    // On a table set up before, the earlier listener is still connected at this point and would
    // save a mix of new and old widths after each step.
    const QSignalBlocker quiet(header);
    for (int column = 0; column < columns; ++column)
        header->resizeSection(column, widths->at(column));
}

void AbJobTableColumnModel::_setCellPosition(QTableView *table) const
{
    if (!jobColumnSaved(queryPositionKey(0)))
        return;
    QHeaderView *header = table->horizontalHeader();
    const int columns = jobColumnModelOf(table)->columnCount();
    for (int column = 0; column < columns; ++column) {
        const std::optional<int> position = jobColumnSaved(queryPositionKey(column));
        // An unusable entry skips just its own column, and the check keeps moveSection within the
        // header's range.
        if (!position || *position < 0 || *position >= columns)
            continue;
        // moveSection works on visual indexes, and each move shifts other columns, so the current
        // place is looked up anew for every column.
        const int current = header->visualIndex(column);
        if (current != *position)
            header->moveSection(current, *position);
    }
}

// Columns are found by key, so a model without a printer or copies column simply gets no such
// editor. The editor widgets and delegates are children of the table and go with it; a view
// doesn't take ownership of its delegates.
void AbJobTableColumnModel::_setCellEditors(QTableView *table)
{
    const AbJobTableModel *model = jobColumnModelOf(table);
    const int printer = model->findColumn(QString::fromLatin1(JobInfo::PRINTER));
    if (printer >= 0) {
        gui::StoppableComboBox *combo = gui::ComboBoxFactory::getInstance()->create(
            QString::fromLatin1(JobInfo::PRINTER), nullptr,
            foundation::AppStat::getInstance().getMaxPrinter());
        combo->setParent(table);
        // Without an explicit hide, a child widget would appear on top of the table when the table
        // is shown.
        combo->hide();
        // The delegate gets a plain pointer to the replier, which this object owns, so this object
        // must live as long as printer cells can be edited.
        table->setItemDelegateForColumn(
            printer, new gui::ComboBoxTableCellEditor(combo, i_rplrPrinter.get(), table));
    }
    const int cycle = model->findColumn(QString::fromLatin1(JobInfo::CYCLE));
    if (cycle >= 0) {
        gui::NumberSpinner *spinner = gui::NumberSpinnerFactory::getInstance()->create(
            QString::fromLatin1(JobInfo::CYCLE), nullptr);
        spinner->setParent(table);
        spinner->hide();
        spinner->setMinimum(1);
        spinner->setMaximum(999);
        spinner->setStepSize(1.0);
        table->setItemDelegateForColumn(cycle,
                                        new gui::NumberSpinnerTableCellEditor(spinner, table));
    }
}

void AbJobTableColumnModel::_setCellRenderers(QTableView *table)
{
    const AbJobTableModel *model = jobColumnModelOf(table);
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString key = model->getKeys().at(column);
        // These two columns already have their delegates from _setCellEditors; setting another
        // here would replace the editor.
        if (key == QLatin1String(JobInfo::CYCLE) || key == QLatin1String(JobInfo::PRINTER))
            continue;
        QStyledItemDelegate *renderer = nullptr;
        // The key is tested before the value type, so file size and status get their own renderers
        // whatever type the model reports for them.
        if (key == QLatin1String(JobInfo::FILESIZE))
            renderer = new FileSizeTableCellRenderer(table);
        else if (key == QLatin1String(JobInfo::STAT))
            renderer = new MultiLineCellRenderer(table);
        else if (model->getColumnClass(column) == JobInfo::ValueType::Date)
            renderer = new DateTableCellRenderer(table);
        else if (model->getColumnClass(column) == JobInfo::ValueType::Image)
            renderer = new ImageTableCellRenderer(table);
        // A null renderer is set on purpose: it returns the column to the table's default delegate
        // and clears one left by an earlier setup.
        table->setItemDelegateForColumn(column, renderer);
    }
}

void AbJobTableColumnModel::_saveWidths(QTableView *table) const
{
    const AbJobTableModel *model = jobColumnModelOf(table);
    // Checked again because this runs from the header's signal, long after setup, when the table
    // may show a different model.
    if (!model)
        return;
    settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    // Widths are stored by model column, not by place on screen, so moving columns doesn't mix up
    // their entries.
    for (int column = 0; column < model->columnCount(); ++column)
        property.set(queryWidthKey(column), table->horizontalHeader()->sectionSize(column));
}

} // namespace kelp::shell
