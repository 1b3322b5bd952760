// Binds the device-profile table to its model, columns and the device-profile controller of
// the editor's method: lists every installed profile of the model into the table, narrows it
// when a filter cell changes, and supplies the filter cells' items. GUI thread; owned by the
// print-condition tabs frame.
#pragma once

#include "gui/IfComponentObserver.h"
#include "gui/ui/IfComboBoxItemReplier.h"

#include <QtCore/QObject>

#include <memory>

class QTableView;

namespace kelp::settings {
class AbDeviceProfileControler;
class DeviceProfile;
} // namespace kelp::settings

namespace kelp::printcondition {

class AbConditionsPanel;
class AbProfileTableColumnModel;
class AbProfileTableModel;
class ProfileInfo;

class AbProfileTabler : public QObject,
                        public gui::IfComponentObserver,
                        public gui::IfComboBoxItemReplier {
    Q_OBJECT

public:
    ~AbProfileTabler() override;

    // A filter combo box chose an item: narrow the table to it.
    void update(QObject *source, const gui::ComponentEvent &event) override;
    void tableChanged() {}
    virtual void initialLimitProfile(const settings::DeviceProfile &profile);
    QStringList getComboBoxItems(QComboBox *comboBox, const QString &value) override;

    AbProfileTableModel *getModel() const { return i_mdlProf; }
    settings::AbDeviceProfileControler *getControler() const { return i_ctlrProf; }

protected:
    AbProfileTabler(AbConditionsPanel *mediator, QTableView *table);
    // The concrete tabler's constructor runs this once its own kind is set.
    void _init();
    virtual void _listupProfile();
    virtual void _initConcrete() = 0;
    virtual ProfileInfo _createProfileInfo(std::shared_ptr<const settings::DeviceProfile> profile);
    void _refreshTable();

    AbConditionsPanel *i_mdtrCnd;
    QTableView *i_tblProf;
    settings::AbDeviceProfileControler *i_ctlrProf = nullptr;
    // Owned by the table, as the view needs it until it is gone.
    AbProfileTableModel *i_mdlProf = nullptr;
    AbProfileTableColumnModel *i_mdlColumn = nullptr;
    // No stored widths: the columns follow what they show.
    bool i_bFitColumns = false;
};

} // namespace kelp::printcondition
