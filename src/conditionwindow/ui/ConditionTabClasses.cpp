/*
 * Turns a class name into a new settings tab by looking it up in a fixed table of names and
 * factories. ConditionPropGroup builds the names from its patterns and calls create, which runs
 * the factory of the matching row. getClassNames reads the same table, so both know the same set.
 * A new tab class needs its include and a row here, spelled exactly as the patterns produce it.
 */
#include "conditionwindow/ui/ConditionTabClasses.h"

#include "conditionwindow/ui/ApPropImagePanel.h"
#include "conditionwindow/ui/ClPropImagePanel.h"
#include "conditionwindow/ui/OrbApPropColorPanel.h"
#include "conditionwindow/ui/OrbApPropPrintPanel.h"
#include "conditionwindow/ui/OrbClPropColorPanel.h"
#include "conditionwindow/ui/OrbClPropPrintPanel.h"
#include "conditionwindow/ui/OrbRpPropColorPanel.h"
#include "conditionwindow/ui/OrbRpPropPrintPanel.h"
#include "conditionwindow/ui/RpPropImagePanel.h"

#include "foundation/lang/ClassNotFoundException.h"

#include <functional>
#include <vector>

namespace kelp::conditionwindow {

namespace {

using TabFactory = std::function<AbPropAppliablePanel *(
    ConditionPropGroup *, const QString &, QTabWidget *, conditions::AbEditableConditionControler *)>;

struct TabClass {
    // Points at a string literal, which lives as long as the program, so nothing has to be copied
    // or freed.
    const char *sName;
    TabFactory oMake;
};

// Wraps the constructor of T in a common signature. T must derive from AbPropAppliablePanel and
// accept these four arguments, or the table does not compile.
template <class T> TabFactory tabFactory()
{
    return [](ConditionPropGroup *group, const QString &key, QTabWidget *tabPane,
              conditions::AbEditableConditionControler *controler) -> AbPropAppliablePanel * {
        return new T(group, key, tabPane, controler);
    };
}

const std::vector<TabClass> &tabClasses()
{
    // Built on the first call and kept from then on, so the references handed out stay valid.
    // Three methods with three tabs each make nine rows; the image names carry no core because
    // PTN_IMAGE has a place for the method only.
    static const std::vector<TabClass> table = {
        {"rip.condition.ClPropImagePanel", tabFactory<ClPropImagePanel>()},
        {"rip.condition.ApPropImagePanel", tabFactory<ApPropImagePanel>()},
        {"rip.condition.RpPropImagePanel", tabFactory<RpPropImagePanel>()},
        {"rip.condition.OrbClPropColorPanel", tabFactory<OrbClPropColorPanel>()},
        {"rip.condition.OrbApPropColorPanel", tabFactory<OrbApPropColorPanel>()},
        {"rip.condition.OrbRpPropColorPanel", tabFactory<OrbRpPropColorPanel>()},
        {"rip.condition.OrbClPropPrintPanel", tabFactory<OrbClPropPrintPanel>()},
        {"rip.condition.OrbApPropPrintPanel", tabFactory<OrbApPropPrintPanel>()},
        {"rip.condition.OrbRpPropPrintPanel", tabFactory<OrbRpPropPrintPanel>()},
    };
    return table;
}

} // namespace

AbPropAppliablePanel *ConditionTabClasses::create(const QString &className,
                                                  ConditionPropGroup *group, const QString &key,
                                                  QTabWidget *tabPane,
                                                  conditions::AbEditableConditionControler *controler)
{
    // The match is exact and case-sensitive: "rip.condition.orbClPropColorPanel" would find
    // nothing and throw.
    for (const TabClass &entry : tabClasses())
        if (className == QLatin1String(entry.sName))
            return entry.oMake(group, key, tabPane, controler);
    throw foundation::ClassNotFoundException(className);
}

QStringList ConditionTabClasses::getClassNames()
{
    QStringList names;
    for (const TabClass &entry : tabClasses())
        names.append(QString::fromLatin1(entry.sName));
    return names;
}

} // namespace kelp::conditionwindow
