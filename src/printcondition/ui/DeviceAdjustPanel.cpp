/*
 * Connects the preset list with the adjustment group, which do not know each other, in a splitter
 * whose position is kept in the editor's settings. Targets and display calls go out to both as
 * colleagues. A preset opened in the list is passed to the group, and a press of update in the
 * group goes back to the list, which does the saving.
 */
#include "printcondition/ui/DeviceAdjustPanel.h"

#include "printcondition/ui/DeviceAdjustGroup.h"
#include "printcondition/ui/DeviceAdjustListPanel.h"

#include "settings/PropEditorWindow.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSplitter>

namespace kelp::printcondition {

DeviceAdjustPanel::DeviceAdjustPanel(AbConditionsPanel *mediator, const QString &key,
                                     QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrCnd(mediator)
{
    _buildPanel();
}

DeviceAdjustPanel::~DeviceAdjustPanel() = default;

void DeviceAdjustPanel::_createComponents()
{
    i_ppSide = new QSplitter(Qt::Horizontal, this);
    i_ppSide->setObjectName(QLatin1String(SPL_SIDE));
    i_mprCmp.addComponent(i_ppSide);
    // The group does not exist while the list is built. A row selected that early reports nothing,
    // as the list has no print parameters yet.
    i_pnlList = new DeviceAdjustListPanel(this, QLatin1String(PNL_LIST));
    i_mprCmp.addComponent(i_pnlList);
    // The list is added before the group and so is called first: its forceDisp can open a preset
    // and hand it to the group before the group's own forceDisp runs.
    _addColleague(i_pnlList);
    _addDeviceProfileRelatedColleague(i_pnlList);
    i_pnlGrp = new DeviceAdjustGroup(this, QLatin1String(PNL_GROUP));
    i_mprCmp.addComponent(i_pnlGrp);
    _addColleague(i_pnlGrp);
    _addDeviceProfileRelatedColleague(i_pnlGrp);
}

void DeviceAdjustPanel::_layoutComponents()
{
    i_ppSide->addWidget(i_pnlList);
    i_ppSide->addWidget(i_pnlGrp);
    i_ppSide->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_ppSide);
}

void DeviceAdjustPanel::loadProperty()
{
    settings::PropEditorWindow &settings = settings::PropEditorWindow::getInstance();
    const int left = settings.containsKey(QStringLiteral("PrintAdjustSplitH"))
        ? settings.getInteger(QStringLiteral("PrintAdjustSplitH"))
        : 400;
    // A splitter not laid out yet may be narrower than the stored position. With left 400 and
    // width 0 the total is 500, giving sizes 400 and 100; with width 1200 they are 400 and 800.
    const int total = qMax(i_ppSide->width(), left + 100);
    i_ppSide->setSizes({left, total - left});
    gui::AbTabablePanel::loadProperty();
}

void DeviceAdjustPanel::updateProperty()
{
    const QList<int> sizes = i_ppSide->sizes();
    if (!sizes.isEmpty())
        settings::PropEditorWindow::getInstance().set(QStringLiteral("PrintAdjustSplitH"),
                                                      sizes.first());
    gui::AbTabablePanel::updateProperty();
}

void DeviceAdjustPanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    // Walks a copy, so a colleague added or removed during the calls does not disturb the loop.
    for (IfDeviceAdjustColleague *colleague : QList(i_clgThis_l))
        colleague->forceSetTarget(print);
}

void DeviceAdjustPanel::forceDisp()
{
    for (IfDeviceAdjustColleague *colleague : QList(i_clgThis_l))
        colleague->forceDisp();
}

void DeviceAdjustPanel::forceDeviceProfileChanged()
{
    // A list of its own lets a colleague take display calls without profile changes; the two
    // panels here are in both.
    for (IfDeviceAdjustColleague *colleague : QList(i_clgProf_l))
        colleague->forceDeviceProfileChanged();
}

bool DeviceAdjustPanel::forcePropertyUpdate()
{
    return i_pnlList->forcePropertyUpdate();
}

void DeviceAdjustPanel::forcePropertyDispose()
{
    i_pnlList->forcePropertyDispose();
}

void DeviceAdjustPanel::reportUpdatePressed()
{
    i_pnlList->forcePropertySave();
}

void DeviceAdjustPanel::reportPropertySelectionChanged(
    const std::shared_ptr<printsettings::PropDeviceAdjust> &preset)
{
    i_pnlGrp->forceSetTarget(preset);
}

void DeviceAdjustPanel::reportNewPropertyCreated(
    const std::shared_ptr<printsettings::PropDeviceAdjust> &preset)
{
    // Leaves the group's target as it is; that changes only with reportPropertySelectionChanged.
    i_pnlGrp->forceReflectProperty(preset);
}

void DeviceAdjustPanel::_addColleague(IfDeviceAdjustColleague *colleague)
{
    i_clgThis_l.append(colleague);
}

void DeviceAdjustPanel::_removeColleague(IfDeviceAdjustColleague *colleague)
{
    i_clgThis_l.removeAll(colleague);
}

void DeviceAdjustPanel::_addDeviceProfileRelatedColleague(IfDeviceAdjustColleague *colleague)
{
    i_clgProf_l.append(colleague);
}

void DeviceAdjustPanel::_removeDeviceProfileRelatedColleague(IfDeviceAdjustColleague *colleague)
{
    i_clgProf_l.removeAll(colleague);
}

} // namespace kelp::printcondition
