/*
 * Adds an off state to an adjust tab, stored as the special user value HEATER_OFF instead of a
 * separate flag. The off box therefore moves the spinner's minimum between HEATER_OFF and i_iMin,
 * and the stored value decides whether the box is checked and the spinner enabled. The base class
 * handles the remaining events and reaches the right heater through the four accessors at the end.
 */
#include "printcondition/ui/AbDeviceHeaterPanel.h"

#include "printcondition/ui/ConditionWidgets.h"

#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"

#include "printsettings/PropDeviceAdjust.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>

namespace kelp::printcondition {

using printsettings::PropDeviceAdjust;

AbDeviceHeaterPanel::AbDeviceHeaterPanel(DeviceAdjustPanel *mediator, const QString &key, QTabWidget *tabPane,
                             int heater)
    : AbDeviceAdjustContent(mediator, key, tabPane), i_nmHeater(heater)
{
}

void AbDeviceHeaterPanel::_createComponents()
{
    // The base creates the spinner that the box works on. The box must exist before the layout
    // step, which places it through _addUserRowExtras().
    AbDeviceAdjustContent::_createComponents();
    i_cbOff = ConditionWidgets::check(i_mprCmp, QLatin1String(CHK_OFF), this);
}

void AbDeviceHeaterPanel::_addUserRowExtras(QGridLayout *grid, int row)
{
    grid->addWidget(i_cbOff, row, 3);
}

void AbDeviceHeaterPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source == i_cbOff) {
        _processHeaterOnOff(i_cbOff);
        return;
    }
    AbDeviceAdjustContent::update(source, event);
}

void AbDeviceHeaterPanel::_processHeaterOnOff(gui::StoppableCheckBox *box)
{
    if (box->isChecked()) {
        // Through the spinner's listener, so the preset's user value becomes 0 (off).
        i_xfUser->setMinimum(PropDeviceAdjust::HEATER_OFF);
        i_xfUser->setValue(PropDeviceAdjust::HEATER_OFF);
    } else {
        // Leaving "off" needs a number back in range: with i_iMin at 30, a spinner at 0 is set to
        // 30.
        i_xfUser->setMinimum(i_iMin);
        if (i_xfUser->getNumber() < i_iMin)
            i_xfUser->setValue(i_iMin);
    }
    // Must come last, since it reads the stored value and not the box.
    _setEnabled();
}

void AbDeviceHeaterPanel::_setEnabled()
{
    // The base call sets the radio buttons and the spinner alike, so the refinements below have to
    // follow it or they would be overwritten.
    AbDeviceAdjustContent::_setEnabled();
    if (_isRemovable()) {
        i_cbOff->setEnabled(true);
        i_xfUser->setEnabled(i_propAdj && _valueOf(*i_propAdj) != PropDeviceAdjust::HEATER_OFF);
    } else {
        _enableStoredChoiceOnly();
        i_cbOff->setEnabled(false);
    }
}

void AbDeviceHeaterPanel::_dispUserValue()
{
    // Stopped for the whole method, so that setChecked() does not run _processHeaterOnOff() and
    // change the preset being shown.
    i_cbOff->stopListener();
    if (_isRemovable()) {
        const int value = _valueOf(*i_propAdj);
        i_cbOff->setChecked(value == PropDeviceAdjust::HEATER_OFF);
        i_xfUser->stopListener();
        // The minimum has to drop before "off" can be shown. A stored 45 with i_iMin at 30 gets
        // minimum 30, a stored HEATER_OFF gets HEATER_OFF.
        i_xfUser->setMinimum(value == PropDeviceAdjust::HEATER_OFF ? PropDeviceAdjust::HEATER_OFF
                                                                   : i_iMin);
        i_xfUser->startListener();
        _showSpinner(value);
    } else {
        i_cbOff->setChecked(false);
        _blankSpinner();
    }
    i_cbOff->startListener();
}

void AbDeviceHeaterPanel::_dispProfileValue()
{
    // Emptiness is tested first, so a profile without a value shows a blank field and not the
    // "off" text.
    const std::optional<foundation::INTEGER> value = forceGetProfileValue();
    if (!value || !value->getInteger())
        i_xfProfile->clear();
    else if (value->intValue() == PropDeviceAdjust::HEATER_OFF)
        i_xfProfile->setText(ConditionWidgets::literal("v003"));
    else
        i_xfProfile->setText(QString::number(value->intValue()));
}

int AbDeviceHeaterPanel::_whichOf(const PropDeviceAdjust &preset) const
{
    return preset.getHeaterMethod(i_nmHeater);
}

int AbDeviceHeaterPanel::_valueOf(const PropDeviceAdjust &preset) const
{
    return preset.getHeaterValue(i_nmHeater);
}

void AbDeviceHeaterPanel::_storeWhich(PropDeviceAdjust &preset, int which) const
{
    preset.setHeaterMethod(i_nmHeater, which);
}

void AbDeviceHeaterPanel::_storeValue(PropDeviceAdjust &preset, int value) const
{
    preset.setHeaterValue(i_nmHeater, value);
}

} // namespace kelp::printcondition
