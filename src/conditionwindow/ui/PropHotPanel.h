// The condition window's hot-folder tab: where the selected condition's hot folder is, with its
// share, driver printer and port, and the buttons that create or remove it. Create and remove
// run on workers under the application's hot-folder-changing flag, set on the GUI thread before
// the worker starts; the worker only calls the controller, and its end is posted back.
// GUI thread only; owned by the tabbed pane.
#pragma once

#include "conditionwindow/ui/IfConditionWindowColleague.h"
#include "gui/ui/AbTabablePanel.h"

#include <memory>

class QPushButton;
class QTabWidget;

namespace kelp::conditions {
class AbEditableConditionControler;
}
namespace kelp::jobmodel {
class PropCondition;
}

namespace kelp::conditionwindow {

class ConditionPropGroup;

class PropHotPanel : public gui::AbTabablePanel, public IfConditionWindowColleague {
    Q_OBJECT

public:
    static inline const QString BTN_CREATE = QStringLiteral("bt202o029");
    static inline const QString BTN_REMOVE = QStringLiteral("bt203o007");
    // Longest condition name that old Windows clients still show in full.
    static constexpr int MAX_OLD_WIN_NAME = 11;

    PropHotPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                 conditions::AbEditableConditionControler *controler);
    ~PropHotPanel() override;

    void forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition)
    {
        i_propCnd = condition;
    }
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // The text a field shows (tests and pictures).
    QString getText(const QString &fieldKey) const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _setEnabled();
    void _dispProperty();
    void _create();
    void _remove();
    void _startChange(bool create);

    ConditionPropGroup *i_mdtrGrp;
    conditions::AbEditableConditionControler *i_ctlrCnd;
    std::shared_ptr<jobmodel::PropCondition> i_propCnd;
};

} // namespace kelp::conditionwindow
