// The AM screen tab ("pl___t207") of RIP-separated jobs: dot shape, screen ruling and one
// screen angle per plate, written into the print parameters at every change. GUI thread;
// owned by the lower tabbed pane of the frame.
#pragma once

#include "printcondition/IfConditionColleague.h"

#include "gui/ui/AbTabablePanel.h"

namespace kelp::gui {
class ListPane;
class NumberSpinner;
} // namespace kelp::gui

namespace kelp::printcondition {

class AbConditionsPanel;

class RpAmScreenPanel : public gui::AbTabablePanel, public IfConditionColleague {
    Q_OBJECT

public:
    static constexpr const char *LST_SHAPE = "lt_____sp";
    static constexpr const char *SPN_LPI = "sn____lpi";
    static constexpr const char *SPN_CYAN = "sn______c";
    static constexpr const char *SPN_MAGENTA = "sn______m";
    static constexpr const char *SPN_YELLOW = "sn______y";
    static constexpr const char *SPN_BLACK = "sn______k";

    RpAmScreenPanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane);
    ~RpAmScreenPanel() override;

    void forceSetTarget(jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

protected:
    void _layoutComponents() override;
    void _createComponents() override;
    void _initList();
    void _stopListener();
    void _startListener();

private:
    AbConditionsPanel *i_mdtrCnd;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    gui::ListPane *i_ltShape = nullptr;
    gui::NumberSpinner *i_snLpi = nullptr;
    QList<gui::NumberSpinner *> i_snAngle_a;
};

} // namespace kelp::printcondition
