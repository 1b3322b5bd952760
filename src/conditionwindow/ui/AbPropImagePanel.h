// The condition window's image tab: applies the condition's basic image settings (rotation,
// mirror, scaling, reverse, cut line and, on roll models, scan centering) to the jobs selected in
// the editor's image tab or to all its jobs, and takes them from the one selected job into the
// condition. Each method's tab adds its information panel. GUI thread only.
#pragma once

#include "conditionwindow/ui/AbPropAppliablePanel.h"

namespace kelp::conditionwindow {

class AbPropImagePanel : public AbPropAppliablePanel {
    Q_OBJECT

public:
    static inline const QString BTN_APPLY_SELECTED = QStringLiteral("bt211o034");
    static inline const QString BTN_APPLY_ALL = QStringLiteral("bt213o035");
    static inline const QString BTN_UPDATE = QStringLiteral("bt215o037");
    static inline const QString PNL_INFO = QStringLiteral("pl___t200");

    ~AbPropImagePanel() override;

protected:
    AbPropImagePanel(ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
                     conditions::AbEditableConditionControler *controler);

    void _createComponents() override;
    void _layoutComponents() override;
    void _setApplyEnabled(bool appliable) override;
    void _actionPerformed(const QString &key) override;

    void _updateParam(const jobmodel::XmlEdit &job, jobmodel::XmlEdit &condition,
                      const jobmodel::AbXmlArea *editorArea, jobmodel::AbXmlArea *conditionArea);
    // Whether every job may take the condition's image settings; a refusal is shown.
    virtual bool _isAppliable(const QList<jobmodel::XmlEdit *> &jobs);
    void _applyParam(const QList<jobmodel::XmlEdit *> &jobs, const jobmodel::XmlEdit &condition,
                     jobmodel::AbXmlArea *editorArea, const jobmodel::AbXmlArea *conditionArea);
    // The method's information panel.
    virtual std::unique_ptr<conditions::AbPropertyInfoPanel> _createInfoPanel() = 0;

private:
    void _processUpdate();
    void _processApply(const QList<jobmodel::XmlEdit *> &jobs);
};

} // namespace kelp::conditionwindow
