// Base of the condition window's settings tabs (image, colour, print, print area): read-only
// information panels of the selected condition in a scroll pane, apply buttons above it and an
// update button below. Update buttons work for a selected condition while no hot-folder change
// runs; apply buttons only while the condition is appliable (its device profile exists). Every
// action runs on the GUI thread. Owned by the tabbed pane.
#pragma once

#include "conditionwindow/ConditionParamTransfer.h"
#include "conditionwindow/ui/IfConditionWindowColleague.h"
#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>
#include <QtCore/QVariantList>

#include <memory>

class QGridLayout;
class QPushButton;
class QTabWidget;

namespace kelp::conditions {
class AbEditableConditionControler;
class AbPropertyInfoPanel;
} // namespace kelp::conditions
namespace kelp::jobmodel {
class AbXmlArea;
class PropCondition;
class XmlEdit;
class XmlPrint;
} // namespace kelp::jobmodel
namespace kelp::settings {
class AbPropModel;
}

namespace kelp::conditionwindow {

class AbConditionWindowFrame;
class ConditionEditorLink;
class ConditionPropGroup;

class AbPropAppliablePanel : public gui::AbTabablePanel, public IfConditionWindowColleague {
    Q_OBJECT

public:
    static inline const QString SCP_ALL = QStringLiteral("sp_______");
    static inline const QString PNL_ALL = QStringLiteral("pl____all");

    ~AbPropAppliablePanel() override;

    // Keeps the condition (null: none) and hands its documents to the information panels.
    virtual void forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition);
    // Sets the buttons, then shows or clears the information panels.
    void forceDisp() override;
    void forceApplyEnabled(bool appliable) { i_bAppliable = appliable; }

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // The information panels, in their rows.
    const QList<conditions::AbPropertyInfoPanel *> &getInfoPanels() const { return i_pnlInfo_l; }
    QPushButton *getButton(const QString &key) const;

protected:
    AbPropAppliablePanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                         conditions::AbEditableConditionControler *controler);

    // The most-derived constructor builds the tab and shows the (empty) panels.
    void _build();
    // Sets the apply buttons; nothing here.
    virtual void _setApplyEnabled(bool appliable);
    virtual void _dispProperty();
    void _setEnabled();
    // A button pressed (GUI thread); exceptions are handled by the caller.
    virtual void _actionPerformed(const QString &key) = 0;

    // Makers used by the subclasses' _createComponents.
    QPushButton *_createButton(const QString &key);
    void _addInfoPanel(std::unique_ptr<conditions::AbPropertyInfoPanel> panel);
    // Apply buttons above the scroll pane, the update button below it.
    void _layoutButtons(const QList<QPushButton *> &applyButtons, QPushButton *updateButton);
    void _createComponents() override;
    // Re-places the information panels (after a panel was shown or hidden).
    void _relayoutInfoPanels();

    // Messages on the window's guidance pane.
    void _warning(const char *key, const QVariantList &arguments = {});
    void _advice(const char *key);
    // Quiet information formatted with the condition name.
    void _quietInfo(const char *key);
    QString _getName() const;
    // Runs the checks on the job, the editor's print document and the condition's documents,
    // shows every failure and answers whether all passed.
    bool _checks(std::initializer_list<ConditionParamTransfer::Check> checks,
                 const jobmodel::XmlEdit *job);
    // 0 on the colour method's tabs, 1 on the separation methods' (one registry for both).
    int _profileKind() const;

    ConditionEditorLink &_editor() const;
    AbConditionWindowFrame *_window() const;

    ConditionPropGroup *i_mdtrGrp;
    conditions::AbEditableConditionControler *i_ctlrCnd;
    std::shared_ptr<jobmodel::PropCondition> i_propCnd;
    std::shared_ptr<const settings::AbPropModel> i_propModel;
    bool i_bAppliable = false;
    // The documents handed to the panels, kept alive while shown.
    std::shared_ptr<jobmodel::XmlPrint> i_prmPrint;
    std::shared_ptr<jobmodel::XmlEdit> i_prmEdit;
    std::shared_ptr<jobmodel::AbXmlArea> i_prmArea;

private:
    QList<conditions::AbPropertyInfoPanel *> i_pnlInfo_l;
    QList<QPushButton *> i_btnAll_l;
    QWidget *i_pnlAll = nullptr;
};

} // namespace kelp::conditionwindow
