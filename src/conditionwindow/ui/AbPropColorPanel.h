// The condition window's colour tab: takes the colour settings of the job selected first in
// the editor's colour tab, and the editor's print document, into the condition; applies the
// condition's to the jobs selected there or to all jobs. The method's tabs add their
// information panels and the order of their checks. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropAppliablePanel.h"

namespace kelp::conditionwindow {

class AbPropColorPanel : public AbPropAppliablePanel {
    Q_OBJECT

public:
    static inline const QString BTN_APPLY_SELECTED = QStringLiteral("bt212o034");
    static inline const QString BTN_APPLY_ALL = QStringLiteral("bt213o035");
    static inline const QString BTN_UPDATE = QStringLiteral("bt216o037");

    ~AbPropColorPanel() override;

protected:
    AbPropColorPanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                     conditions::AbEditableConditionControler *controler);

    void _createComponents() override;
    void _layoutComponents() override;
    void _setApplyEnabled(bool appliable) override;
    void _actionPerformed(const QString &key) override;

    // The whole print document but the special-ink emphasis and composition settings.
    static void _updatePrintParam(const jobmodel::XmlPrint &source, jobmodel::XmlPrint &target);
    static void _applyPrintParam(const jobmodel::XmlPrint &source, jobmodel::XmlPrint &target);
    // The job the update reads: the first selected in the editor's colour tab. None is
    // refused with advice and changes nothing.
    jobmodel::XmlEdit *_getUpdateJob();
    virtual void _processUpdateActionPerformed() = 0;
    virtual void _processApplyActionPerformed(const QList<jobmodel::XmlEdit *> &jobs) = 0;
};

} // namespace kelp::conditionwindow
