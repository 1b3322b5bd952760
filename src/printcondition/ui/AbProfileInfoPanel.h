// The profile information tab ("pl___p407"): read-only install and creation dates, name,
// descriptive text and user comment of the device profile the print parameters name. GUI
// thread; owned by the lower tabbed pane of the frame.
#pragma once

#include "printcondition/IfConditionColleague.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

class QLineEdit;
class QPlainTextEdit;

namespace kelp::printcondition {

class AbConditionsPanel;

class AbProfileInfoPanel : public gui::AbTabablePanel,
                           public IfConditionColleague,
                           public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    ~AbProfileInfoPanel() override;
    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;

protected:
    AbProfileInfoPanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane);
    void _layoutComponents() override;
    void _createComponents() override;
    void _dispProperty();

    AbConditionsPanel *i_mdtrCnd;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    QLineEdit *i_xfInstall = nullptr;
    QLineEdit *i_xfCreate = nullptr;
    QLineEdit *i_xfName = nullptr;
    QPlainTextEdit *i_xfInfo = nullptr;
    QPlainTextEdit *i_xfComment = nullptr;
};

} // namespace kelp::printcondition
