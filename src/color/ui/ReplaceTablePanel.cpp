/*
 * Keeps the table's selection and the stored colour (i_idxSpot, i_vlKcmy) in agreement, whichever
 * side changes first. A row chosen by the operator passes through _processTableSelectionChanged()
 * into the stored colour and on to the mediator; a colour set from outside is stored first, and
 * _selectRow() then looks for its row. i_bSelecting separates the two directions, so it must be
 * set around every selection change the panel makes itself. The row tables come from outside
 * through setReplaceTableModel(), while the panel holds one set of columns for each of them.
 */
#include "color/ui/ReplaceTablePanel.h"

#include "color/IfReplaceTableMediator.h"
#include "color/ReplaceTableModel.h"
#include "color/ui/ReplaceTableColumnModel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/TablePane.h"
#include "gui/ui/TablePaneFactory.h"
#include "gui/ui/WindowSizing.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace kelp::color {

ReplaceTablePanel::ReplaceTablePanel(IfReplaceTableMediator *mediator, const QString &key,
                                     QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrRep(mediator)
{
    _buildPanel();
    if (auto *used = gui::KeyedWidgets::radio(i_mprCmp, QString::fromLatin1(RDO_IMAGE_USED))) {
        // The listener is stopped around the preset so that it does not count as the operator's
        // choice. Nothing needs reporting, since i_iMode already starts as DSP_IMAGE_USED.
        used->stopListener();
        used->setChecked(true);
        used->startListener();
    }
}

ReplaceTablePanel::~ReplaceTablePanel()
{
    // Qt deletes child widgets in the base class destructor, when the members of this class are
    // already gone. With the connection cut, a selection signal sent that late cannot reach the
    // handler.
    QObject::disconnect(i_oSelection);
}

void ReplaceTablePanel::_createComponents()
{
    gui::KeyedWidgets::radios(
        i_mprCmp,
        {QString::fromLatin1(RDO_IMAGE_USED), QString::fromLatin1(RDO_IMAGE_NOT_USED)}, this,
        this);
    i_tblRep = gui::TablePaneFactory::getInstance()->create(QString::fromLatin1(TBL_REP), this);
    i_mprCmp.addComponent(i_tblRep);
    QTableView *table = i_tblRep->getTable();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsClickable(true);
    table->horizontalHeader()->setStretchLastSection(false);
    // Titles read from their start when a column is narrower (the name column starts at 70
    // pixels); the full title shows as the header's tool tip.
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { _processTableHeaderClicked(column); });
    table->installEventFilter(this);
    // Three entries stay in sight however the divider above is moved.
    gui::WindowSizing::showRows(*table, 3);
}

void ReplaceTablePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(gui::KeyedWidgets::radio(i_mprCmp, QString::fromLatin1(RDO_IMAGE_USED)), 0, 0,
                    Qt::AlignLeft);
    grid->addWidget(gui::KeyedWidgets::radio(i_mprCmp, QString::fromLatin1(RDO_IMAGE_NOT_USED)),
                    0, 1, Qt::AlignLeft);
    grid->addWidget(i_tblRep, 1, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

QTableView *ReplaceTablePanel::getTable() const
{
    return i_tblRep ? i_tblRep->getTable() : nullptr;
}

ReplaceTableModel *ReplaceTablePanel::_model() const
{
    QTableView *table = getTable();
    return table ? qobject_cast<ReplaceTableModel *>(table->model()) : nullptr;
}

ReplaceTableColumnModel *ReplaceTablePanel::_columns(ReplaceTableModel *model)
{
    // The lookup inserts an empty entry for a model not seen before, which is filled just below.
    // The model's address serves only as a key, so the entry can still be erased by it while the
    // model is being destroyed.
    std::unique_ptr<ReplaceTableColumnModel> &columns = i_clmRep_m[model];
    if (!columns) {
        columns = std::make_unique<ReplaceTableColumnModel>(model);
        // A row table that goes (its tabler's end) takes its columns with it.
        connect(model, &QObject::destroyed, this, [this, model] { i_clmRep_m.erase(model); });
    }
    return columns.get();
}

void ReplaceTablePanel::setReplaceTableModel(ReplaceTableModel *model)
{
    QTableView *table = getTable();
    if (!table || !model)
        return;
    // Setting the same model again leaves the view its selection model, and without this the
    // handler would then be connected twice.
    QObject::disconnect(i_oSelection);
    table->setModel(model);
    // Setting a model gives the view a new selection model.
    i_oSelection = connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                           [this] { _processTableSelectionChanged(); });
    // The columns come before the fitting: their listener is attached by then, so a column that
    // gets widened also has its new width stored.
    _columns(model)->initTableColumns(table);
    gui::WindowSizing::fitColumns(*table, false);
}

void ReplaceTablePanel::initTableColumns()
{
    if (ReplaceTableModel *model = _model()) {
        _columns(model)->initTableColumns(getTable());
        gui::WindowSizing::fitColumns(*getTable(), false);
    }
}

void ReplaceTablePanel::repaintTable()
{
    QTableView *table = getTable();
    if (!table)
        return;
    // New or changed rows: a column narrower than a text now in it ("... White:100") widens to
    // it, and the width is stored for the next open.
    gui::WindowSizing::fitColumns(*table, false);
    table->viewport()->update();
}

void ReplaceTablePanel::forceSetSelecteReplaceInfo(std::optional<int> spot, std::optional<int> kcmy)
{
    i_idxSpot = spot;
    i_vlKcmy = kcmy;
    _selectRow();
}

void ReplaceTablePanel::forceDisp()
{
    _selectRow();
}

// Brings the selection to the stored colour. If the colour has a row, that row is selected and
// scrolled into sight without a report; if it has none, the selection is cleared and the mediator
// is told with false as last argument, where an operator's choice gives true. The stored colour
// stays either way, so forceDisp() can find it once the rows have changed.
void ReplaceTablePanel::_selectRow()
{
    QTableView *table = getTable();
    ReplaceTableModel *model = _model();
    if (!table || !model)
        return;
    const int row = model->getReplaceIndex(i_idxSpot, i_vlKcmy);
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    const int current = selected.isEmpty() ? -1 : selected.first().row();
    // The test for row >= 0 matters: with no row found and nothing selected both values are -1,
    // and the mediator must still get its report.
    if (row >= 0 && row == current)
        return;
    if (row >= 0) {
        i_bSelecting = true;
        table->selectRow(row);
        table->scrollTo(model->index(row, 0));
        i_bSelecting = false;
        return;
    }
    i_bSelecting = true;
    table->clearSelection();
    i_bSelecting = false;
    if (i_mdtrRep)
        i_mdtrRep->reportSelecteReplaceInfoChanged(i_idxSpot, i_vlKcmy, false);
}

void ReplaceTablePanel::_processTableSelectionChanged()
{
    if (i_bSelecting || i_iMode == DSP_IMAGE_NOT_USED)
        return;
    QTableView *table = getTable();
    ReplaceTableModel *model = _model();
    if (!table || !model)
        return;
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    std::optional<int> spot;
    std::optional<int> kcmy;
    if (!selected.isEmpty()) {
        if (const std::optional<ReplaceInfo> row = model->getReplace(selected.first().row())) {
            spot = row->getSpotIndex();
            kcmy = row->getKcmy();
        }
    }
    // Two empty values compare equal as well, so clearing an already empty selection reports
    // nothing.
    if (spot == i_idxSpot && kcmy == i_vlKcmy)
        return;
    // Stored before the reports: if the mediator answers by setting the same colour here,
    // _selectRow() finds its row already selected and stops.
    i_idxSpot = spot;
    i_vlKcmy = kcmy;
    if (i_mdtrRep) {
        i_mdtrRep->reportSelecteReplaceInfo();
        i_mdtrRep->reportSelecteReplaceInfoChanged(spot, kcmy, true);
    }
}

void ReplaceTablePanel::_processTableHeaderClicked(int column)
{
    ReplaceTableModel *model = _model();
    if (!model)
        return;
    model->sortColumn(column);
    model->fireTableDataChanged();
    // The sort moved the rows under the selection: select the stored colour's row again.
    i_bSelecting = true;
    // Clearing makes the current row -1, so _selectRow() cannot return early and scrolls to the
    // colour's new place. Without the flag the handler would take the empty selection for a choice
    // and drop the stored colour.
    getTable()->clearSelection();
    i_bSelecting = false;
    _selectRow();
}

void ReplaceTablePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || event.eType != gui::ComponentEvent::Type::ItemSelected)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(RDO_IMAGE_USED))
        _changeDisplayMode(DSP_IMAGE_USED);
    else if (name == QLatin1String(RDO_IMAGE_NOT_USED))
        _changeDisplayMode(DSP_IMAGE_NOT_USED);
}

void ReplaceTablePanel::_changeDisplayMode(int mode)
{
    // The mode is set first, so that selection signals are already ignored when the table changes
    // to DSP_IMAGE_NOT_USED. The mediator then hears that no colour is selected before it hears of
    // the new mode.
    i_iMode = mode;
    if (QTableView *table = getTable())
        table->setSelectionMode(mode == DSP_IMAGE_NOT_USED ? QAbstractItemView::NoSelection
                                                           : QAbstractItemView::SingleSelection);
    i_idxSpot.reset();
    i_vlKcmy.reset();
    if (i_mdtrRep) {
        i_mdtrRep->reportSelecteReplaceInfoChanged(std::nullopt, std::nullopt, false);
        i_mdtrRep->reportChangeDisplayMode(mode);
    }
}

bool ReplaceTablePanel::eventFilter(QObject *watched, QEvent *event)
{
    // Escape pressed in the table cancels the setup and goes no further; other events take the
    // base class's way.
    if (watched == getTable() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        if (i_mdtrRep)
            i_mdtrRep->reportCancelSetup(std::nullopt);
        return true;
    }
    return gui::AbMappablePanel::eventFilter(watched, event);
}

} // namespace kelp::color
