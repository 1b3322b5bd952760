/*
 * Edits the AM screen values of a print: dot shape, ruling and plate angles. The constructor
 * builds the controls and then fills the shape list; forceSetTarget only stores the print, and
 * forceDisp copies its values into the controls. Edits come back through update, which finds the
 * changed control by object name and writes that one value. Listeners are stopped during forceDisp
 * so that showing a value is not taken for an edit.
 */
#include "printcondition/ui/RpAmScreenPanel.h"

#include "printcondition/ui/ConditionWidgets.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableList.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/logging/AmScreenLiteral.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace kelp::printcondition {

RpAmScreenPanel::RpAmScreenPanel(AbConditionsPanel *mediator, const QString &key,
                                 QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrCnd(mediator)
{
    _buildPanel();
    // Needs i_ltShape, so it can only follow the build.
    _initList();
}

RpAmScreenPanel::~RpAmScreenPanel() = default;

void RpAmScreenPanel::_createComponents()
{
    for (const char *key : {"lb___p300", "lb___p203", "lb___u120", "lb___p211", "lb___p212",
                            "lb___p213", "lb___p214"})
        ConditionWidgets::label(i_mprCmp, QLatin1String(key));
    i_ltShape = ConditionWidgets::list(i_mprCmp, QLatin1String(LST_SHAPE), this, 10);
    i_snLpi = ConditionWidgets::spinner(i_mprCmp, QLatin1String(SPN_LPI), this, 0, 3, 16, 150);
    // The order cyan, magenta, yellow, black fixes the indexes 0 to 3 that the layout, forceDisp
    // and update rely on.
    for (const char *key : {SPN_CYAN, SPN_MAGENTA, SPN_YELLOW, SPN_BLACK})
        i_snAngle_a.append(
            ConditionWidgets::spinner(i_mprCmp, QLatin1String(key), this, 2, 5, 0, 360));
}

void RpAmScreenPanel::_layoutComponents()
{
    // Created without a parent; the scroll area takes ownership in setWidget below.
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("pl_____am"));
    auto *grid = new QGridLayout(inner);
    // Finds a label by its key, so each key used here must also be in the list in
    // _createComponents.
    auto labelOf = [this](const char *key) {
        return i_mprCmp.getComponentAs<QWidget>(QLatin1String(key));
    };
    grid->addWidget(labelOf("lb___p300"), 0, 0, 1, 3);
    grid->addWidget(i_ltShape, 1, 0, 1, 3);
    grid->addWidget(labelOf("lb___p203"), 2, 0);
    grid->addWidget(i_snLpi, 2, 1);
    grid->addWidget(labelOf("lb___u120"), 2, 2);
    const char *angleLabels[] = {"lb___p211", "lb___p212", "lb___p213", "lb___p214"};
    // Angle i goes into grid row 3 + i: cyan (0) into row 3, black (3) into row 6. The label order
    // must match that of the spinners.
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(labelOf(angleLabels[i]), 3 + i, 0);
        grid->addWidget(i_snAngle_a.at(i), 3 + i, 1);
    }
    // Column 3 and row 7 hold no control; they take up the spare room and keep the controls
    // together at the top left.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sp_____am"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// Shapes are added in index order, so the list row equals the shape number that update stores and
// forceDisp selects.
void RpAmScreenPanel::_initList()
{
    QStringList shapes;
    for (int index = 0; index < 10; ++index)
        shapes.append(foundation::AmScreenLiteral::getShapeName(index));
    ConditionWidgets::setListItems(i_ltShape->getList(), shapes);
}

// Has to cover the same controls as _startListener, or one would stay silent after a display or
// report while it is being filled.
void RpAmScreenPanel::_stopListener()
{
    i_ltShape->getList()->stopListener();
    i_snLpi->stopListener();
    for (gui::NumberSpinner *spinner : std::as_const(i_snAngle_a))
        spinner->stopListener();
}

void RpAmScreenPanel::_startListener()
{
    i_ltShape->getList()->startListener();
    i_snLpi->startListener();
    for (gui::NumberSpinner *spinner : std::as_const(i_snAngle_a))
        spinner->startListener();
}

void RpAmScreenPanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
}

// Without a target the controls keep what they last showed.
void RpAmScreenPanel::forceDisp()
{
    if (!i_prmPrint)
        return;
    // Otherwise the defaults below could be written into the print through update, merely because
    // it was displayed.
    _stopListener();
    // Values missing from the print are shown as shape 0, ruling 45 and angles 15, 75, 0 and 45
    // for cyan, magenta, yellow and black; they are not stored here.
    ConditionWidgets::selectListRow(i_ltShape->getList(), i_prmPrint->getRipSepShape().value_or(0));
    i_snLpi->setValue(i_prmPrint->getRipSepLpi().value_or(45));
    i_snAngle_a.at(0)->setValue(i_prmPrint->getRipSepAngleCyan().value_or(15.0f));
    i_snAngle_a.at(1)->setValue(i_prmPrint->getRipSepAngleMagenta().value_or(75.0f));
    i_snAngle_a.at(2)->setValue(i_prmPrint->getRipSepAngleYellow().value_or(0.0f));
    i_snAngle_a.at(3)->setValue(i_prmPrint->getRipSepAngleBlack().value_or(45.0f));
    _startListener();
}

void RpAmScreenPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!i_prmPrint || !source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_SHAPE)) {
        // With no row selected the index is negative, and the stored shape is kept.
        const int index = i_ltShape->getList()->getSelectedIndex();
        if (index >= 0)
            i_prmPrint->setRipSepShape(index);
    } else if (name == QLatin1String(SPN_LPI)) {
        // The ruling is stored as a whole number; the conversion drops any fraction.
        i_prmPrint->setRipSepLpi(int(i_snLpi->getNumber()));
    } else if (name == QLatin1String(SPN_CYAN)) {
        i_prmPrint->setRipSepAngleCyan(float(i_snAngle_a.at(0)->getNumber()));
    } else if (name == QLatin1String(SPN_MAGENTA)) {
        i_prmPrint->setRipSepAngleMagenta(float(i_snAngle_a.at(1)->getNumber()));
    } else if (name == QLatin1String(SPN_YELLOW)) {
        i_prmPrint->setRipSepAngleYellow(float(i_snAngle_a.at(2)->getNumber()));
    } else if (name == QLatin1String(SPN_BLACK)) {
        i_prmPrint->setRipSepAngleBlack(float(i_snAngle_a.at(3)->getNumber()));
    }
}

} // namespace kelp::printcondition
