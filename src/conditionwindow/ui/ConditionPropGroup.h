// The right half of the condition window: the tabs of the selected condition (hot folder,
// image, colour, print and, on flatbed models, print area). The image, colour and print tabs are
// made by class name for the print method; choosing one of them shows the job editor's tab of
// the same key. GUI thread only; owned by the window.
#pragma once

#include "conditionwindow/ui/IfConditionWindowColleague.h"
#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>

#include <memory>

class QTabWidget;

namespace kelp::conditions {
class AbEditableConditionControler;
}
namespace kelp::jobmodel {
class PropCondition;
}
namespace kelp::settings {
class AbPropModel;
}
namespace kelp::gui {
class StoppableTabbedPane;
}

namespace kelp::conditionwindow {

class AbConditionWindowFrame;
class AbPropAppliablePanel;
class PropHotPanel;

class ConditionPropGroup : public gui::AbMappablePanel, public IfConditionWindowColleague {
    Q_OBJECT

public:
    static inline const QString TBP_GROUP = QStringLiteral("tp_______");
    static inline const QString PNL_HOT = QStringLiteral("pl___c810");
    static inline const QString PNL_IMAGE = QStringLiteral("pl___t200");
    static inline const QString PNL_COLOR = QStringLiteral("pl___t201");
    static inline const QString PNL_PRINT = QStringLiteral("pl___t202");
    static inline const QString PNL_AREA = QStringLiteral("pl___p500");
    static constexpr const char *PTN_IMAGE = "rip.condition.{0}PropImagePanel";
    static constexpr const char *PTN_COLOR = "rip.condition.{0}{1}PropColorPanel";
    static constexpr const char *PTN_PRINT = "rip.condition.{0}{1}PropPrintPanel";

    ConditionPropGroup(AbConditionWindowFrame *window, const QString &key,
                       conditions::AbEditableConditionControler *controler, int method);
    ~ConditionPropGroup() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // A tab changed the condition: every settings tab shows it anew.
    void reportParamChanged();
    void reportHotFolderChanging(QObject *source, bool changing);
    void forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition);
    void forceDisp() override;

    AbConditionWindowFrame *getWindow() const { return i_mdtrRoot; }
    conditions::AbEditableConditionControler *getControler() const { return i_ctlrCnd; }
    int getMethod() const { return i_idxMethod; }
    std::shared_ptr<const settings::AbPropModel> getModel() const { return i_propModel; }
    QTabWidget *getTabbedPane() const;
    PropHotPanel *getHotPanel() const { return i_pnlHot; }
    // The settings tab of that key, or null.
    AbPropAppliablePanel *getTab(const QString &key) const;
    // A condition is selected and its device profile exists for the method.
    bool isAppliable() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _createTab(const QString &className, const QString &key);

    AbConditionWindowFrame *i_mdtrRoot;
    conditions::AbEditableConditionControler *i_ctlrCnd;
    const int i_idxMethod;
    std::shared_ptr<jobmodel::PropCondition> i_propCnd;
    std::shared_ptr<const settings::AbPropModel> i_propModel;
    gui::StoppableTabbedPane *i_tpGroup = nullptr;
    PropHotPanel *i_pnlHot = nullptr;
    QList<AbPropAppliablePanel *> i_pnlTab_l;
    bool i_bBuilt = false;
};

} // namespace kelp::conditionwindow
