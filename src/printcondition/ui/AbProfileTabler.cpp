/*
 * Fills the profile table from the device-profile controller, keeps its filter lists in the model
 * and redraws the view after a change. _init must run before the other methods, because the models
 * and the controller are null until _initConcrete sets them. A filter choice arrives in update,
 * narrows the model, and is drawn later through _refreshTable, which also restores the selected
 * row. Access to the model's rows during listing and selection is guarded by the model's own lock.
 */
#include "printcondition/ui/AbProfileTabler.h"

#include "printcondition/AbProfileTableModel.h"
#include "printcondition/ProfileInfo.h"
#include "printcondition/ui/AbProfileTableColumnModel.h"

#include "gui/ComponentEvent.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>

namespace kelp::printcondition {

// The table is also the QObject parent, so the tabler is deleted along with it.
AbProfileTabler::AbProfileTabler(AbConditionsPanel *mediator, QTableView *table)
    : QObject(table), i_mdtrCnd(mediator), i_tblProf(table)
{
}

AbProfileTabler::~AbProfileTabler() = default;

void AbProfileTabler::_init()
{
    // Has to come first, since the lines below use the models it creates. The view has no columns
    // to set up until setModel, and fitting waits until the rows are listed.
    _initConcrete();
    i_tblProf->setModel(i_mdlProf);
    i_mdlColumn->initTableColumns();
    i_bFitColumns = !i_mdlColumn->hasStoredWidths();
    _listupProfile();
    // Until the operator has sized the columns, fit them to what they show.
    if (i_bFitColumns)
        i_mdlColumn->fitColumns();
}

void AbProfileTabler::_listupProfile()
{
    if (!i_ctlrProf)
        return;
    try {
        for (int code : i_ctlrProf->getKeyIterator()) {
            std::shared_ptr<const settings::DeviceProfile> profile = i_ctlrProf->getProfileInfo(code);
            if (!profile)
                continue;
            // Built before the lock is taken, so the lock covers only the two model calls for one
            // row and is free again before _refreshTable takes it.
            const ProfileInfo row = _createProfileInfo(profile);
            QMutexLocker guard(&i_mdlProf->getLock());
            i_mdlProf->addProfile(row);
            i_mdlProf->addLimitItem(row);
        }
    } catch (...) {
        // An exception ends the listing, but rows already added stay and are still shown.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    _refreshTable();
}

ProfileInfo AbProfileTabler::_createProfileInfo(std::shared_ptr<const settings::DeviceProfile> profile)
{
    ProfileInfo row(profile);
    row.put(QLatin1String(AbProfileTableModel::KEY_INKSET), profile->getInksetName());
    row.put(QLatin1String(AbProfileTableModel::KEY_MEDIA), profile->getMediaName());
    row.put(QLatin1String(AbProfileTableModel::KEY_RESOLUTION), profile->getResolutionName());
    row.put(QLatin1String(AbProfileTableModel::KEY_VERSION), profile->getVersionName());
    row.put(QLatin1String(AbProfileTableModel::KEY_OTHER), profile->getOtherConditions());
    return row;
}

void AbProfileTabler::initialLimitProfile(const settings::DeviceProfile &profile)
{
    i_mdlProf->initialLimit(profile);
    _refreshTable();
    if (i_bFitColumns)
        i_mdlColumn->fitColumns();
}

// The combo's object name is the filter key, as in getComboBoxItems. An unchanged choice skips the
// narrowing but is still redrawn.
void AbProfileTabler::update(QObject *source, const gui::ComponentEvent &event)
{
    auto *combo = qobject_cast<QComboBox *>(source);
    if (combo && event.eType == gui::ComponentEvent::Type::ItemSelected) {
        const QString key = combo->objectName();
        const QString item = combo->currentText();
        try {
            if (i_mdlProf->isSelectionChanged(key, item)) {
                i_mdlProf->setLimitItem(key, item);
                i_mdlProf->limit();
                i_mdlProf->widenLimit(key);
            }
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        // The cell editor commits after this: redraw once it has closed, with columns wide
        // enough for the new filter texts until the operator sizes them.
        QTimer::singleShot(0, this, [this] {
            _refreshTable();
            if (i_bFitColumns)
                i_mdlColumn->fitColumns();
        });
        return;
    }
    _refreshTable();
}

QStringList AbProfileTabler::getComboBoxItems(QComboBox *comboBox, const QString &)
{
    // A key without a list in the model yields an empty list.
    return i_mdlProf->getLimitItems(comboBox ? comboBox->objectName() : QString())
        .value_or(QStringList());
}

void AbProfileTabler::_refreshTable()
{
    i_mdlProf->fireTableDataChanged();
    QMutexLocker guard(&i_mdlProf->getLock());
    const std::optional<ProfileInfo> current = i_mdlProf->getCurrentProfile();
    if (!current)
        return;
    const int row = i_mdlProf->getProfileIndex(current->getName());
    if (row > 0)
        i_tblProf->selectRow(row);
}

} // namespace kelp::printcondition
