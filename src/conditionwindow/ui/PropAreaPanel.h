// The condition window's print-area tab (flatbed models): moves the name of the print-area
// preset between the editor's flatbed area document and the condition's. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropAppliablePanel.h"

namespace kelp::jobmodel {
class XmlAreaF;
}

namespace kelp::conditionwindow {

class PropAreaPanel : public AbPropAppliablePanel {
    Q_OBJECT

public:
    static inline const QString BTN_APPLY = QStringLiteral("bt210o033");
    static inline const QString BTN_UPDATE = QStringLiteral("bt214o036");

    PropAreaPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                  conditions::AbEditableConditionControler *controler);
    ~PropAreaPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _setApplyEnabled(bool appliable) override;
    void _actionPerformed(const QString &key) override;

    static void _updateParam(const jobmodel::XmlAreaF &editorArea, jobmodel::XmlAreaF &conditionArea);
    static void _applyParam(jobmodel::XmlAreaF &editorArea, const jobmodel::XmlAreaF &conditionArea);
    void _processUpdateActionPerformed();
    void _processApplyActionPerformed();
};

} // namespace kelp::conditionwindow
