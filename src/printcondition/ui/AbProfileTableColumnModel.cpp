#include "printcondition/ui/AbProfileTableColumnModel.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ui/ProfileItemCellRenderer.h"

#include "gui/ui/ComboBoxFactory.h"
#include "gui/ui/StoppableComboBox.h"

#include "settings/PropEditorWindow.h"

#include "foundation/lang/JavaMessageFormat.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>

namespace kelp::printcondition {

AbProfileTableColumnModel::AbProfileTableColumnModel(QTableView *table, AbProfileTableModel *model,
                                                     gui::IfComponentObserver *observer,
                                                     gui::IfComboBoxItemReplier *replier)
    : QObject(table), i_tblProf(table), i_mdlProf(model), i_obsEditor(observer),
      i_rplrItem(replier)
{
}

AbProfileTableColumnModel::~AbProfileTableColumnModel() = default;

QString AbProfileTableColumnModel::widthKey(int column) const
{
    return foundation::JavaMessageFormat::format(i_sWidthPattern, {column});
}

QString AbProfileTableColumnModel::positionKey(int column) const
{
    return foundation::JavaMessageFormat::format(i_sPositionPattern, {column});
}

void AbProfileTableColumnModel::initTableColumns()
{
    if (i_sWidthPattern.isEmpty())
        _initConcrete();
    _setCellWidth();
    _setCellPosition();
    _setCellEditors();
    _setCellRenderers();
    // Only the operator's own drag on the titles is stored: widths the table takes while it is
    // laid out or shared out (also while a mouse button is down elsewhere, as on the click that
    // opens the tab) would shift the stored widths a little more on every open.
    QHeaderView *header = i_tblProf->horizontalHeader();
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!i_bTitlePressed || i_bSharing)
            return;
        i_bDragged = true;
        i_iShare_l.clear();
    });
}

bool AbProfileTableColumnModel::hasStoredWidths() const
{
    return settings::PropEditorWindow::getInstance().containsKey(widthKey(0));
}

void AbProfileTableColumnModel::_setCellWidth()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    i_iShare_l.clear();
    if (!settings.containsKey(widthKey(0)))
        return;
    const int columns = i_mdlProf->getColumnCount();
    QList<int> widths;
    qint64 sum = 0;
    for (int c = 0; c < columns; ++c) {
        widths.append(settings.getInteger(widthKey(c)));
        sum += widths.last();
    }
    // Widths that sum to nothing (or less) cannot share out the table's width: keep the
    // current ones rather than divide by 0.
    if (sum <= 0)
        return;
    i_iShare_l = widths;
    QHeaderView *header = i_tblProf->horizontalHeader();
    int total = 0;
    for (int c = 0; c < columns; ++c)
        total += header->sectionSize(c);
    _shareWidths(total);
    // A table not yet laid out has no width of its own: share out the one it gets.
    i_tblProf->viewport()->installEventFilter(this);
}

void AbProfileTableColumnModel::_shareWidths(int total)
{
    qint64 sum = 0;
    for (const int width : std::as_const(i_iShare_l))
        sum += width;
    if (sum <= 0 || total <= 0)
        return;
    QHeaderView *header = i_tblProf->horizontalHeader();
    const QScopedValueRollback<bool> sharing(i_bSharing, true);
    for (int c = 0; c < i_iShare_l.size(); ++c)
        header->resizeSection(c, int(qint64(total) * i_iShare_l.at(c) / sum));
}

bool AbProfileTableColumnModel::eventFilter(QObject *watched, QEvent *event)
{
    // The table keeps the stored proportions at every width it gets until the operator drags
    // a column.
    if (watched == i_tblProf->viewport() && event->type() == QEvent::Resize
        && !i_iShare_l.isEmpty()) {
        const int width = static_cast<QResizeEvent *>(event)->size().width();
        if (width > 0)
            _shareWidths(width);
    }
    if (watched == i_tblProf->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick) {
            i_bTitlePressed = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The drag has ended: its widths are the operator's.
            if (i_bDragged)
                _storeWidths();
            i_bTitlePressed = false;
            i_bDragged = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AbProfileTableColumnModel::_setCellPosition()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    if (!settings.containsKey(positionKey(0)))
        return;
    QHeaderView *header = i_tblProf->horizontalHeader();
    const int columns = i_mdlProf->getColumnCount();
    // Columns go to their places from the first place on: a column moved into place k only
    // shifts the columns at k and beyond, none of which has been placed yet.
    QList<std::pair<int, int>> places; // (stored position, column)
    for (int c = 0; c < columns; ++c) {
        const int position = settings.getInteger(positionKey(c));
        if (position >= 0 && position < columns)
            places.append({position, c});
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[position, column] : std::as_const(places)) {
        const int current = header->visualIndex(column);
        if (current != position)
            header->moveSection(current, position);
    }
}

void AbProfileTableColumnModel::_setCellEditors()
{
    // The renderers below are the editors as well: one delegate per column.
}

void AbProfileTableColumnModel::_setCellRenderers()
{
    const QStringList keys = i_mdlProf->getKeys();
    for (int c = 0; c < keys.size(); ++c) {
        gui::StoppableComboBox *combo =
            gui::ComboBoxFactory::getInstance()->create(keys.at(c), i_obsEditor, 12);
        combo->addItem(QString());
        combo->setParent(i_tblProf);
        combo->hide();
        auto *cell =
            new ProfileItemCellRenderer(combo, i_rplrItem, i_mdlProf->getAllName(), i_tblProf);
        cell->setClickCountToStart(1);
        i_tblProf->setItemDelegateForColumn(c, cell);
    }
}

void AbProfileTableColumnModel::fitColumns()
{
    i_bFitting = true;
    i_tblProf->resizeColumnsToContents();
    // Fitted all at once, the last column is fitted too and gives up the rest of the table's
    // width until the table is resized next, which a tab shown again at its old size never is.
    // It fills the table again, as on the first show.
    QHeaderView *header = i_tblProf->horizontalHeader();
    if (header->stretchLastSection()) {
        header->setStretchLastSection(false);
        header->setStretchLastSection(true);
    }
    i_bFitting = false;
}

void AbProfileTableColumnModel::_storeWidths()
{
    if (i_bFitting)
        return;
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    QHeaderView *header = i_tblProf->horizontalHeader();
    const QStringList titles = i_mdlProf->getTitles();
    for (int c = 0; c < titles.size(); ++c) {
        const int column = i_mdlProf->findColumn(titles.at(c));
        if (column >= 0)
            settings.set(widthKey(c), header->sectionSize(column));
    }
}

} // namespace kelp::printcondition
