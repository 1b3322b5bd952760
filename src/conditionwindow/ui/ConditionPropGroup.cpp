/*
 * Builds the tabs for one print method and passes each newly selected condition on to them. The
 * constructor settles the printer model, then builds, and raises i_bBuilt last, so update ignores
 * events that arrive during the build. Afterwards forceSetTarget stores the condition and hands it
 * down, and forceDisp shows it; they belong in that order. A settings tab that has altered the
 * condition calls reportParamChanged, which sets and shows it again in the settings tabs.
 * Hot-folder changes travel the other way, up to the window.
 */
#include "conditionwindow/ui/ConditionPropGroup.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"
#include "conditionwindow/ui/AbPropAppliablePanel.h"
#include "conditionwindow/ui/ConditionEditorLink.h"
#include "conditionwindow/ui/ConditionTabClasses.h"
#include "conditionwindow/ui/PropAreaPanel.h"
#include "conditionwindow/ui/PropHotPanel.h"

#include "conditions/AbEditableConditionControler.h"

#include "jobmodel/PropCondition.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/StoppableTabbedPane.h"
#include "gui/ui/TabbedPaneFactory.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/ColorLiteral.h"
#include "foundation/logging/IfEpilogue.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::conditionwindow {

ConditionPropGroup::ConditionPropGroup(AbConditionWindowFrame *window, const QString &key,
                                       conditions::AbEditableConditionControler *controler,
                                       int method)
    : gui::AbMappablePanel(key), i_mdtrRoot(window), i_ctlrCnd(controler), i_idxMethod(method)
{
    // The model of the printer being edited; the controller's when no editor context is set.
    i_propModel = ConditionEditorLink::getInstance().getModelProperty();
    // The controller is dereferenced here, so it must not be null when the editor link yields no
    // model. The model has to be settled before the build, since _createComponents reads it to
    // decide on the area tab.
    if (!i_propModel)
        i_propModel = controler->getModelProperty();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, foundation::ColorLiteral::BACK_PANE);
    setPalette(palette);
    // Called from this constructor because a virtual call reaches this class's overrides only once
    // the base class part is complete.
    _buildPanel();
    i_bBuilt = true;
}

ConditionPropGroup::~ConditionPropGroup() = default;

QTabWidget *ConditionPropGroup::getTabbedPane() const
{
    return i_tpGroup;
}

void ConditionPropGroup::_createTab(const QString &className, const QString &key)
{
    // The tab is made before the list grows, so a class name that throws adds no entry, and tabs
    // made earlier stay listed.
    i_pnlTab_l.append(ConditionTabClasses::create(className, this, key, i_tpGroup, i_ctlrCnd));
}

void ConditionPropGroup::_createComponents()
{
    i_tpGroup = gui::TabbedPaneFactory::getInstance()->create(TBP_GROUP, this);
    i_mprCmp.addComponent(i_tpGroup);
    // The hot-folder tab is kept out of i_pnlTab_l, so getTab and reportParamChanged, which walk
    // that list, do not reach it.
    i_pnlHot = new PropHotPanel(this, PNL_HOT, i_tpGroup, i_ctlrCnd);
    i_mprCmp.addComponent(i_pnlHot);
    try {
        const QString method = foundation::MethodLiteral::getMethodPrefix(i_idxMethod);
        QString core = foundation::AppStat::getInstance().getCoreDesc();
        // "Orb" is the one core that ConditionTabClasses has names for. With it and the prefix
        // "Cl", the patterns give "rip.condition.ClPropImagePanel" and
        // "rip.condition.OrbClPropColorPanel"; another core would end in the catch block below.
        if (core.isEmpty())
            core = QStringLiteral("Orb");
        _createTab(QString::fromLatin1(PTN_IMAGE).replace(QStringLiteral("{0}"), method),
                   PNL_IMAGE);
        _createTab(QString::fromLatin1(PTN_COLOR)
                       .replace(QStringLiteral("{0}"), core)
                       .replace(QStringLiteral("{1}"), method),
                   PNL_COLOR);
        _createTab(QString::fromLatin1(PTN_PRINT)
                       .replace(QStringLiteral("{0}"), core)
                       .replace(QStringLiteral("{1}"), method),
                   PNL_PRINT);
    } catch (...) {
        // The window cannot work without its tabs: the abort sequence.
        foundation::SimpleExceptionHandler::handleCurrent();
        foundation::IfEpilogue::getInstance().exit(false);
    }
    // A null model counts as not flat and gets no area tab.
    if (i_propModel && i_propModel->isFlat())
        i_pnlTab_l.append(new PropAreaPanel(this, PNL_AREA, i_tpGroup, i_ctlrCnd));
    // Runs after the area tab has been appended, so that one is registered too.
    for (AbPropAppliablePanel *tab : i_pnlTab_l)
        i_mprCmp.addComponent(tab);
}

void ConditionPropGroup::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(i_tpGroup, 0, 0);
}

// Reacts to a change of tab in the group's own pane. A page that is not an AbPropAppliablePanel
// fails the cast and leaves the editor's tab as it is. An exception from the editor is handled
// here, so it does not reach the caller of update.
void ConditionPropGroup::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!i_bBuilt || source != i_tpGroup || event.eType != gui::ComponentEvent::Type::StateChanged)
        return;
    try {
        // The settings tabs share their keys, and so their titles, with the editor's tabs.
        if (auto *tab = dynamic_cast<AbPropAppliablePanel *>(i_tpGroup->currentWidget()))
            ConditionEditorLink::getInstance().changeCurrentColleague(tab->objectName());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Compares object names, so a tab is found by the key it was created with. PNL_HOT yields null, as
// the hot-folder tab is not in the list.
AbPropAppliablePanel *ConditionPropGroup::getTab(const QString &key) const
{
    for (AbPropAppliablePanel *tab : i_pnlTab_l)
        if (tab->objectName() == key)
            return tab;
    return nullptr;
}

bool ConditionPropGroup::isAppliable() const
{
    if (!i_propCnd)
        return false;
    // A condition without a print parameter is treated like one whose profile is missing.
    std::shared_ptr<jobmodel::XmlPrint> print = i_propCnd->getPrintParam();
    return print && print->isExistProfile(i_idxMethod);
}

// Only hands the condition over; forceDisp must follow to show it. The group keeps its own copy of
// the pointer because isAppliable judges by it, and a null condition makes that false.
void ConditionPropGroup::forceSetTarget(const std::shared_ptr<jobmodel::PropCondition> &condition)
{
    i_propCnd = condition;
    i_pnlHot->forceSetTarget(condition);
    for (AbPropAppliablePanel *tab : i_pnlTab_l)
        tab->forceSetTarget(condition);
}

void ConditionPropGroup::forceDisp()
{
    // Worked out once, so the tabs agree on whether apply is possible.
    const bool appliable = isAppliable();
    for (AbPropAppliablePanel *tab : i_pnlTab_l)
        tab->forceApplyEnabled(appliable);
    i_pnlHot->forceDisp();
    for (AbPropAppliablePanel *tab : i_pnlTab_l)
        tab->forceDisp();
}

void ConditionPropGroup::reportParamChanged()
{
    // The change may have named another device profile, so the answer is worked out afresh. The
    // condition object is the same, but it is set again because its contents may differ from what
    // the tabs last took from it.
    const bool appliable = isAppliable();
    for (AbPropAppliablePanel *tab : i_pnlTab_l) {
        tab->forceApplyEnabled(appliable);
        tab->forceSetTarget(i_propCnd);
        tab->forceDisp();
    }
}

void ConditionPropGroup::reportHotFolderChanging(QObject *source, bool changing)
{
    i_mdtrRoot->reportHotFolderChanging(source, changing);
}

} // namespace kelp::conditionwindow
