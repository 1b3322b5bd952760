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

#include "foundation/AppStat.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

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
    AbJobTabler &i_oTabler;
};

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
    const int value = property.getString(key).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

AbJobTableColumnModel::AbJobTableColumnModel(AbJobTabler &observer, const QString &widthPattern,
                                             const QString &positionPattern, QObject *parent)
    : QObject(parent), i_obsvrEditor(observer), i_sPropWidth(widthPattern),
      i_sPropPos(positionPattern),
      i_rplrPrinter(std::make_unique<JobColumnPrinterReplier>(observer))
{
}

AbJobTableColumnModel::~AbJobTableColumnModel() = default;

QString AbJobTableColumnModel::_format(const QString &pattern, int column)
{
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

std::optional<QList<int>> AbJobTableColumnModel::queryProportionalWidths(const QList<int> &saved,
                                                                         int total)
{
    qint64 sum = 0;
    for (const int width : saved) {
        if (width <= 0)
            return std::nullopt;
        sum += width;
    }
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
    _setCellWidth(table);
    _setCellPosition(table);
    _setCellEditors(table);
    _setCellRenderers(table);
    QHeaderView *header = table->horizontalHeader();
    // One listener per table, however often the table is set up again.
    disconnect(header, &QHeaderView::sectionResized, this, nullptr);
    connect(header, &QHeaderView::sectionResized, this, [this, view = QPointer<QTableView>(table)] {
        if (view)
            _saveWidths(view);
    });
}

void AbJobTableColumnModel::_setCellWidth(QTableView *table) const
{
    const std::optional<int> first = jobColumnSaved(queryWidthKey(0));
    if (!first)
        return;
    QHeaderView *header = table->horizontalHeader();
    const int columns = jobColumnModelOf(table)->columnCount();
    QList<int> saved;
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        saved.append(jobColumnSaved(queryWidthKey(column)).value_or(0));
        total += header->sectionSize(column);
    }
    const std::optional<QList<int>> widths = queryProportionalWidths(saved, total);
    if (!widths)
        return;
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
        if (!position || *position < 0 || *position >= columns)
            continue;
        const int current = header->visualIndex(column);
        if (current != *position)
            header->moveSection(current, *position);
    }
}

void AbJobTableColumnModel::_setCellEditors(QTableView *table)
{
    const AbJobTableModel *model = jobColumnModelOf(table);
    const int printer = model->findColumn(QString::fromLatin1(JobInfo::PRINTER));
    if (printer >= 0) {
        gui::StoppableComboBox *combo = gui::ComboBoxFactory::getInstance()->create(
            QString::fromLatin1(JobInfo::PRINTER), nullptr,
            foundation::AppStat::getInstance().getMaxPrinter());
        combo->setParent(table);
        combo->hide();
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
        if (key == QLatin1String(JobInfo::CYCLE) || key == QLatin1String(JobInfo::PRINTER))
            continue;
        QStyledItemDelegate *renderer = nullptr;
        if (key == QLatin1String(JobInfo::FILESIZE))
            renderer = new FileSizeTableCellRenderer(table);
        else if (key == QLatin1String(JobInfo::STAT))
            renderer = new MultiLineCellRenderer(table);
        else if (model->getColumnClass(column) == JobInfo::ValueType::Date)
            renderer = new DateTableCellRenderer(table);
        else if (model->getColumnClass(column) == JobInfo::ValueType::Image)
            renderer = new ImageTableCellRenderer(table);
        table->setItemDelegateForColumn(column, renderer);
    }
}

void AbJobTableColumnModel::_saveWidths(QTableView *table) const
{
    const AbJobTableModel *model = jobColumnModelOf(table);
    if (!model)
        return;
    settings::PropMainWindow &property = settings::PropMainWindow::getInstance();
    for (int column = 0; column < model->columnCount(); ++column)
        property.set(queryWidthKey(column), table->horizontalHeader()->sectionSize(column));
}

} // namespace kelp::shell
