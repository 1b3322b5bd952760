/*
 * Builds a tab from four sub-panels and passes the calls it receives on to them. Two lists steer
 * this: one holds the four panels that take the edit and print parameters and redraw, the other
 * just the illustration and image panels, which also hear of device profile changes. Both lists
 * are filled while the components are created, and calls go out in the order of registration.
 */
#include "color/ui/ColorMatchingPanel.h"

#include "color/ui/MatchingPanels.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

namespace {
namespace matchingtab {

// An etched frame around one sub-panel.
QFrame *etched(QWidget *panel)
{
    // Created without a parent; the grid layout that takes the frame gives it one, and the inner
    // layout moves the panel into the frame.
    auto *frame = new QFrame();
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(panel);
    return frame;
}

} // namespace matchingtab
} // namespace

ColorMatchingPanel::ColorMatchingPanel(QTabWidget *tabPane, const QString &key,
                                       AbColorEditPanel *frame)
    : gui::AbTabablePanel(key, tabPane), i_mdtrColor(frame)
{
    _buildPanel();
}

ColorMatchingPanel::~ColorMatchingPanel() = default;

void ColorMatchingPanel::_createComponents()
{
    i_pnlEnable = new MatchingEnablePanel(this, QLatin1String(PNL_ENBL));
    i_pnlInput = new InputProfilePanel(this, QLatin1String(PNL_INPUT));
    i_pnlIllust = new IllustMatchingPanel(this, QLatin1String(PNL_ILLUST));
    i_pnlImage = new ImageMatchingPanel(this, QLatin1String(PNL_IMAGE));
    // The casts give the braced list one element type, without which the loop would not compile.
    for (gui::AbMappablePanel *panel : {static_cast<gui::AbMappablePanel *>(i_pnlEnable),
                                        static_cast<gui::AbMappablePanel *>(i_pnlInput),
                                        static_cast<gui::AbMappablePanel *>(i_pnlIllust),
                                        static_cast<gui::AbMappablePanel *>(i_pnlImage)})
        i_mprCmp.addComponent(panel);
    _addColleague(i_pnlEnable);
    _addColleague(i_pnlInput);
    _addColleague(i_pnlIllust);
    _addDeviceProfileRelatedColleague(i_pnlIllust);
    _addColleague(i_pnlImage);
    _addDeviceProfileRelatedColleague(i_pnlImage);
}

void ColorMatchingPanel::_layoutComponents()
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(i_pnlEnable, 0, 0, 1, 2);
    layout->addWidget(matchingtab::etched(i_pnlIllust), 1, 0);
    layout->addWidget(matchingtab::etched(i_pnlImage), 1, 1);
    layout->addWidget(matchingtab::etched(i_pnlInput), 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Row 3 holds no widget and takes the spare height, so rows 0 to 2 stay together at the top.
    layout->setRowStretch(3, 1);
}

void ColorMatchingPanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    // Loops over a copy, so a colleague may add or remove entries during its call without
    // upsetting the loop; one removed midway is still called this round and must not be deleted
    // yet.
    for (IfColorEditColleague *colleague : QList(i_clgThis_l))
        colleague->forceSetTarget(edit, print);
}

void ColorMatchingPanel::forceDisp()
{
    for (IfColorEditColleague *colleague : QList(i_clgThis_l))
        colleague->forceDisp();
}

void ColorMatchingPanel::forceDeviceProfileChanged()
{
    for (editor::IfDeviceProfileRelatedColleague *colleague : QList(i_clgProfRel_l))
        colleague->forceDeviceProfileChanged();
}

void ColorMatchingPanel::loadProperty()
{
    // The tab keeps no setting of its own; its sub-panels are reached by the base.
    gui::AbTabablePanel::loadProperty();
}

void ColorMatchingPanel::updateProperty()
{
    gui::AbTabablePanel::updateProperty();
}

void ColorMatchingPanel::_addColleague(IfColorEditColleague *colleague)
{
    // Null and repeated entries are dropped, so a panel registered twice is still called once per
    // round.
    if (colleague && !i_clgThis_l.contains(colleague))
        i_clgThis_l.append(colleague);
}

void ColorMatchingPanel::_removeColleague(IfColorEditColleague *colleague)
{
    i_clgThis_l.removeAll(colleague);
}

void ColorMatchingPanel::_addDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    if (colleague && !i_clgProfRel_l.contains(colleague))
        i_clgProfRel_l.append(colleague);
}

void ColorMatchingPanel::_removeDeviceProfileRelatedColleague(
    editor::IfDeviceProfileRelatedColleague *colleague)
{
    // Clears this list alone; a panel that is in both lists must also be taken out through
    // _removeColleague.
    i_clgProfRel_l.removeAll(colleague);
}

} // namespace kelp::color
