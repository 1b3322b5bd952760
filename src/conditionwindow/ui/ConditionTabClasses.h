// The condition window's settings tabs made by class name ("rip.condition.ClPropImagePanel",
// "rip.condition.OrbApPropColorPanel", ...): a compiled table of the known names, so a name
// built from the method and the engine core can only reach one of these classes. An unknown
// name throws ClassNotFoundException, as a class that does not exist. GUI thread only.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QTabWidget;

namespace kelp::conditions {
class AbEditableConditionControler;
}

namespace kelp::conditionwindow {

class AbPropAppliablePanel;
class ConditionPropGroup;

class ConditionTabClasses {
public:
    // The tab joins the tabbed pane, which owns it.
    static AbPropAppliablePanel *create(const QString &className, ConditionPropGroup *group,
                                        const QString &key, QTabWidget *tabPane,
                                        conditions::AbEditableConditionControler *controler);
    static QStringList getClassNames();

private:
    ConditionTabClasses() = delete;
};

} // namespace kelp::conditionwindow
