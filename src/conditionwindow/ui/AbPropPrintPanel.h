// The condition window's print tab: moves the whole print document, with the colour settings,
// between the editor and the condition; its apply always reaches every job of the editor.
// Information panels: device profile, the method's print mode, device adjustment (models that
// have it) and what the method adds. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropAppliablePanel.h"

namespace kelp::conditionwindow {

class AbPropPrintPanel : public AbPropAppliablePanel {
    Q_OBJECT

public:
    static inline const QString BTN_APPLY = QStringLiteral("bt210o033");
    static inline const QString BTN_UPDATE = QStringLiteral("bt214o036");

    ~AbPropPrintPanel() override;

protected:
    AbPropPrintPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                     conditions::AbEditableConditionControler *controler);

    void _createComponents() override;
    void _layoutComponents() override;
    void _setApplyEnabled(bool appliable) override;
    void _actionPerformed(const QString &key) override;

    // The method's print-mode panel, and what the method adds below the device adjustment.
    virtual std::unique_ptr<conditions::AbPropertyInfoPanel> _createPrintModePanel() = 0;
    virtual void _createMethodPanels() {}
    virtual void _processUpdateActionPerformed() = 0;
    virtual void _processApplyActionPerformed() = 0;

    // The shared steps: checks, then the print document and colour settings each way.
    void _update(std::initializer_list<ConditionParamTransfer::Check> checks, bool colorMethod);
    void _apply(std::initializer_list<ConditionParamTransfer::Check> checks, bool colorMethod);
};

} // namespace kelp::conditionwindow
