/*
 * Keeps the selected row of a profile table and the profile name in the print parameters in step,
 * in both directions. Until both a print target and a tabler are set, display and selection
 * handling do nothing. forceDisp goes from the document to the table through _selectRow. A user's
 * choice goes the other way, through update and _processTableSelectionChanged into the print
 * parameters, and then to the mediator. i_bSelecting marks selection changes the panel causes
 * itself, so that they are not taken for the user's.
 */
#include "printcondition/ui/DeviceProfilePanel.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ui/AbConditionsPanel.h"
#include "printcondition/ui/AbProfileTabler.h"

#include "gui/ComponentEvent.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace kelp::printcondition {

DeviceProfilePanel::DeviceProfilePanel(AbConditionsPanel *mediator, const QString &key,
                                       QTabWidget *tabPane, int method)
    : gui::AbTabablePanel(key, tabPane), i_mdtrCnd(mediator), i_idxMethod(method)
{
    _buildPanel();
}

DeviceProfilePanel::~DeviceProfilePanel() = default;

void DeviceProfilePanel::_createComponents()
{
    i_tblProf = new QTableView(this);
    i_tblProf->setObjectName(QLatin1String(TBL_PROFILE));
    i_tblProf->setSelectionBehavior(QAbstractItemView::SelectRows);
    i_tblProf->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every trigger opens an editor, a single click included; which cells can be edited is still
    // up to the model's item flags.
    i_tblProf->setEditTriggers(QAbstractItemView::AllEditTriggers);
    i_tblProf->verticalHeader()->hide();
    i_tblProf->horizontalHeader()->setSectionsMovable(true);
    i_tblProf->horizontalHeader()->setSectionsClickable(true);
    i_tblProf->horizontalHeader()->setStretchLastSection(true);
    // The titles keep one font whether or not a profile row is selected.
    i_tblProf->horizontalHeader()->setHighlightSections(false);
    // The view's own sorting stays off because _processTableHeaderClicked sorts the model under
    // its lock and then restores the selection.
    i_tblProf->setSortingEnabled(false);
    i_mprCmp.addComponent(i_tblProf);
}

void DeviceProfilePanel::_layoutComponents()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(i_tblProf);
}

void DeviceProfilePanel::setTabler(AbProfileTabler *tabler)
{
    i_tblrProf = tabler;
    // The table has a selection model only once it has a model, and setModel replaces it, so this
    // connection covers just the model in place at this call.
    if (QItemSelectionModel *selection = i_tblProf->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
            gui::ComponentEvent event =
                gui::ComponentEvent::of(gui::ComponentEvent::Type::ListSelection);
            update(i_tblProf, event);
        });
    // Qt reports no click for a press that ended a column move or resize, so a drag never
    // sorts.
    connect(i_tblProf->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { _processTableHeaderClicked(column); });
}

void DeviceProfilePanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
}

void DeviceProfilePanel::forceDisp()
{
    _selectRow(true);
}

void DeviceProfilePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source != i_tblProf)
        return;
    if (event.eType == gui::ComponentEvent::Type::ListSelection && !i_bSelecting)
        _processTableSelectionChanged();
}

// Finds the document's profile by name, so it still works after sorting or filtering has moved the
// rows.
bool DeviceProfilePanel::_selectRow(bool initialise)
{
    if (!i_prmPrint || !i_tblrProf)
        return false;
    AbProfileTableModel *model = i_tblrProf->getModel();
    const QString name = i_prmPrint->getDeviceProfileName();
    settings::AbDeviceProfileControler *controler = i_tblrProf->getControler();
    std::shared_ptr<const settings::DeviceProfile> profile =
        controler && !name.isEmpty() ? controler->getProfileInfo(name) : nullptr;
    // Covers the narrowing as well as the selection. The rollback restores the former value, so a
    // caller that had already set the flag, such as the header click, keeps it set.
    const QScopedValueRollback<bool> quiet(i_bSelecting, true);
    if (initialise && profile)
        i_tblrProf->initialLimitProfile(*profile);
    QMutexLocker guard(&model->getLock());
    const int row = model->getProfileIndex(name);
    // Row 0 is the filter row, so an index of 0 counts as not found, just as a negative one does.
    if (row <= 0) {
        i_tblProf->clearSelection();
        return false;
    }
    // The model's lock is held while this signals a selection change; the flag makes update return
    // before _processTableSelectionChanged could lock the model again.
    i_tblProf->selectRow(row);
    model->setCurrentProfile(model->getProfile(row));
    return true;
}

void DeviceProfilePanel::_processTableSelectionChanged()
{
    if (!i_prmPrint || !i_tblrProf)
        return;
    const QModelIndexList rows = i_tblProf->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    if (row < 0)
        return;
    // The filter row is no profile: the selection jumps back to the document's row, and false
    // leaves the filters as they are.
    if (row == 0) {
        _selectRow(false);
        return;
    }
    AbProfileTableModel *model = i_tblrProf->getModel();
    // Declared outside the locked block so that the print parameters and the mediator are dealt
    // with after the lock is released.
    std::optional<ProfileInfo> chosen;
    {
        QMutexLocker guard(&model->getLock());
        chosen = model->getProfile(row);
        if (!chosen)
            return;
        model->setCurrentProfile(chosen);
    }
    const QString name = chosen->getName();
    // Names differing only in case count as the same profile: with "gloss" stored, choosing
    // "Gloss" writes and reports nothing.
    if (name.compare(i_prmPrint->getDeviceProfileName(), Qt::CaseInsensitive) == 0)
        return;
    settings::AbDeviceProfileControler *controler = i_tblrProf->getControler();
    // Without a controller the name is still stored, with an empty code.
    i_prmPrint->setDeviceProfile(controler ? controler->getProfileCode(name) : std::nullopt, name);
    i_mdtrCnd->reportProfileChanged();
}

// The column is the header's logical index, so it still names the right model column after the
// user has moved columns.
void DeviceProfilePanel::_processTableHeaderClicked(int column)
{
    if (!i_tblrProf)
        return;
    AbProfileTableModel *model = i_tblrProf->getModel();
    try {
        QMutexLocker guard(&model->getLock());
        model->sort(column);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    // A failed sort is handled above and the refresh still runs. The lock is already released
    // here, as _selectRow takes it again.
    const QScopedValueRollback<bool> quiet(i_bSelecting, true);
    model->fireTableDataChanged();
    _selectRow(false);
}

} // namespace kelp::printcondition
