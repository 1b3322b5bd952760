/*
 * Keeps the column widths of one row table in step with the editor window settings, in both
 * directions. initTableColumns() sizes the header's sections from the stored widths and then
 * connects the listener, which writes the widths back as soon as a section is resized. Several of
 * these objects can be connected to the same header, one for each row table it has shown, so the
 * listener acts only while its own model is the one in the view.
 */
#include "color/ui/ReplaceTableColumnModel.h"

#include "color/ReplaceInfo.h"
#include "color/ReplaceTableModel.h"

#include "settings/PropEditorWindow.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <optional>

namespace kelp::color {

namespace {
namespace replacecolumns {

// Answers a width only for a whole number above zero: " 85 " gives 85, while "0", "-5" or "abc"
// give none and leave the caller to work out a default.
std::optional<int> storedWidth(const QString &key)
{
    const settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    if (!settings.containsKey(key))
        return std::nullopt;
    bool ok = false;
    const int width = settings.getString(key).trimmed().toInt(&ok);
    return ok && width > 0 ? std::optional<int>(width) : std::nullopt;
}

} // namespace replacecolumns
} // namespace

void ReplaceTableColumnModel::ReplaceTableColumnModelListener::columnMarginChanged()
{
    QTableView *table = i_oOwner.i_oTable;
    ReplaceTableModel *model = i_oOwner.i_tmdRep;
    if (!table || !model || table->model() != model)
        return;
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const QHeaderView *header = table->horizontalHeader();
    for (int column = 0; column < model->getColumnCount(); ++column)
        settings.set(model->getWidthKey(column), header->sectionSize(column));
}

ReplaceTableColumnModel::ReplaceTableColumnModel(ReplaceTableModel *model, QObject *parent)
    : QObject(parent), i_tmdRep(model),
      i_lsnrTableColumnModel(new ReplaceTableColumnModelListener(*this, this)),
      i_sCellPrefix(model ? model->getCellPrefix() : QString())
{
}

ReplaceTableColumnModel::~ReplaceTableColumnModel() = default;

int ReplaceTableColumnModel::getDefaultWidth(const QString &key)
{
    if (key == QLatin1String(ReplaceInfo::SPOT))
        return 70;
    if (key == QLatin1String(ReplaceInfo::OUTPUT))
        return 170;
    return 150;
}

void ReplaceTableColumnModel::initTableColumns(QTableView *table)
{
    // The listener must be off while the widths are set: the first resizeSection() would otherwise
    // make it store the current size of every column, over the stored widths the loop has yet to
    // read.
    QObject::disconnect(i_oListening);
    i_oTable = table;
    if (!table || !i_tmdRep)
        return;
    _setCellWidth(table);
    i_oListening = connect(table->horizontalHeader(), &QHeaderView::sectionResized,
                           i_lsnrTableColumnModel,
                           [listener = i_lsnrTableColumnModel] { listener->columnMarginChanged(); });
}

void ReplaceTableColumnModel::_setCellWidth(QTableView *table)
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    QHeaderView *header = table->horizontalHeader();
    const QStringList keys = i_tmdRep->getKeys();
    for (int column = 0; column < i_tmdRep->getColumnCount(); ++column) {
        const QString key = i_tmdRep->getWidthKey(column);
        // With no width stored a column is at least as wide as its title.
        const int width = replacecolumns::storedWidth(key).value_or(
            std::max(getDefaultWidth(keys.at(column)), header->sectionSizeHint(column)));
        settings.set(key, width);
        header->resizeSection(column, width);
    }
}

} // namespace kelp::color
