// The device-profile tab ("pl___c201") of the print-condition tabs: the table of the model's
// installed profiles with its filter row. Choosing a profile row writes the profile's code and
// name into the print parameters and tells the frame. GUI thread; owned by the upper tabbed
// pane of the frame.
#pragma once

#include "printcondition/IfConditionColleague.h"

#include "gui/ui/AbTabablePanel.h"

class QTableView;

namespace kelp::printcondition {

class AbConditionsPanel;
class AbProfileTabler;

class DeviceProfilePanel : public gui::AbTabablePanel, public IfConditionColleague {
    Q_OBJECT

public:
    static constexpr const char *TBL_PROFILE = "tl_______";

    DeviceProfilePanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane,
                       int method);
    ~DeviceProfilePanel() override;

    QTableView *getTable() const { return i_tblProf; }
    // The tabler fills the table; the panel then hears the table's selection.
    void setTabler(AbProfileTabler *tabler);

    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // Selects the document's profile row; initialise first narrows the table to the ink set,
    // media and version of that profile. True when a row was selected.
    bool _selectRow(bool initialise);
    void _processTableSelectionChanged();
    // A click on the header of model column column: sort by it.
    void _processTableHeaderClicked(int column);

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    AbConditionsPanel *i_mdtrCnd;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    int i_idxMethod;
    QTableView *i_tblProf = nullptr;
    AbProfileTabler *i_tblrProf = nullptr;
    bool i_bSelecting = false;
};

} // namespace kelp::printcondition
