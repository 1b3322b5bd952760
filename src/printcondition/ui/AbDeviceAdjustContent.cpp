/*
 * Drives a tab on which one device item takes its value from the printer, the device profile or
 * the user. User events arrive in update() and go straight into the shared preset, while
 * forceDisp() carries the preset back into the widgets. Subclasses choose the item through
 * _whichOf(), _valueOf(), _storeWhich() and _storeValue(). The print serves just to name the
 * device profile that is looked up.
 */
#include "printcondition/ui/AbDeviceAdjustContent.h"

#include "printcondition/PrintConditionContext.h"
#include "printcondition/ui/ConditionWidgets.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/TextFieldFactory.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "printsettings/PropDeviceAdjust.h"

#include "jobmodel/XmlPrint.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace kelp::printcondition {

using printsettings::PropDeviceAdjust;

AbDeviceAdjustContent::AbDeviceAdjustContent(DeviceAdjustPanel *mediator, const QString &key,
                                             QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrDevice(mediator),
      i_ctlrProf(PrintConditionContext::profileControler())
{
}

AbDeviceAdjustContent::~AbDeviceAdjustContent() = default;

void AbDeviceAdjustContent::_createComponents()
{
    i_rbWhich = ConditionWidgets::radios(
        i_mprCmp,
        {QLatin1String(RDO_PANEL), QLatin1String(RDO_PROFILE), QLatin1String(RDO_USER)}, this,
        this);
    i_xfProfile = gui::TextFieldFactory::getInstance()->create(QLatin1String(TXT_PROFILE), 3);
    i_xfProfile->setReadOnly(true);
    i_xfProfile->setAlignment(Qt::AlignRight);
    // Room for eight zeros in the field's font plus 16 pixels: with a digit 7 pixels wide, 7 * 8 +
    // 16 = 72.
    i_xfProfile->setMaximumWidth(i_xfProfile->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 16);
    i_mprCmp.addComponent(i_xfProfile);
    // Kept as members too, because the heater tabs lower the spinner's minimum for "off" and need
    // i_iMin to restore it.
    i_iMin = PrintConditionContext::modelInteger(_minKey(), 0);
    i_iMax = PrintConditionContext::modelInteger(_maxKey(), 0);
    i_xfUser = ConditionWidgets::spinner(i_mprCmp, QLatin1String(SPN_USER), this, 0, 3, i_iMin,
                                         i_iMax);
    // Tests the first character, so _unit() must return "" rather than null for no unit. A widget
    // can sit in just one grid cell, hence two labels: for "u021" they are lb_p_u021 in the
    // profile row and lb_u_u021 in the user row.
    if (*_unit()) {
        ConditionWidgets::label(i_mprCmp, QStringLiteral("lb_p_") + QLatin1String(_unit()));
        ConditionWidgets::label(i_mprCmp, QStringLiteral("lb_u_") + QLatin1String(_unit()));
    }
}

// The choices fill rows 0 to 2; column 3 is left for _addUserRowExtras(). Column 4 and row 3 stay
// empty and take the spare space, which keeps the controls at the top left.
void AbDeviceAdjustContent::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    i_nRow = 0;
    grid->addWidget(ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_PANEL)), i_nRow++, 0);
    grid->addWidget(ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_PROFILE)), i_nRow, 0);
    grid->addWidget(i_xfProfile, i_nRow, 1);
    if (*_unit())
        grid->addWidget(
            i_mprCmp.getComponentAs<QWidget>(QStringLiteral("lb_p_") + QLatin1String(_unit())),
            i_nRow, 2);
    ++i_nRow;
    grid->addWidget(ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_USER)), i_nRow, 0);
    grid->addWidget(i_xfUser, i_nRow, 1);
    if (*_unit())
        grid->addWidget(
            i_mprCmp.getComponentAs<QWidget>(QStringLiteral("lb_u_") + QLatin1String(_unit())),
            i_nRow, 2);
    _addUserRowExtras(grid, i_nRow);
    ++i_nRow;
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(i_nRow, 1);
}

void AbDeviceAdjustContent::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source || !i_propAdj)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(RDO_PANEL))
        _storeWhich(*i_propAdj, PropDeviceAdjust::TYPE_OPNL);
    else if (name == QLatin1String(RDO_PROFILE))
        _storeWhich(*i_propAdj, PropDeviceAdjust::TYPE_PROF);
    else if (name == QLatin1String(RDO_USER))
        _storeWhich(*i_propAdj, PropDeviceAdjust::TYPE_USER);
    else if (name == QLatin1String(SPN_USER)) {
        // The fraction is cut off, and a number equal to the stored one is not written again.
        const int value = int(i_xfUser->getNumber());
        if (value != _valueOf(*i_propAdj))
            _storeValue(*i_propAdj, value);
    }
}

// Keeps a plain pointer that forceDeviceProfileChanged() reads later, so the print must live until
// another one or null is set. Nothing is redrawn here.
void AbDeviceAdjustContent::forceSetTarget(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
    i_propProf = print && i_ctlrProf ? i_ctlrProf->getProfileInfo(print->getDeviceProfileName())
                                     : nullptr;
}

// The preset is shared, not copied, so edits show up in the caller's object. With null, update()
// stores nothing.
void AbDeviceAdjustContent::forceSetTarget(const std::shared_ptr<PropDeviceAdjust> &preset)
{
    i_propAdj = preset;
    forceDisp();
}

void AbDeviceAdjustContent::forceReflectProperty(const std::shared_ptr<PropDeviceAdjust> &preset)
{
    if (!preset)
        return;
    // The choice is read from the widgets, not from i_propAdj; user is the fallback when neither
    // of the other buttons is checked.
    int which = PropDeviceAdjust::TYPE_USER;
    if (ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_PANEL))->isChecked())
        which = PropDeviceAdjust::TYPE_OPNL;
    else if (ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_PROFILE))->isChecked())
        which = PropDeviceAdjust::TYPE_PROF;
    _storeWhich(*preset, which);
    _storeValue(*preset, int(i_xfUser->getNumber()));
}

void AbDeviceAdjustContent::forceDisp()
{
    if (!i_propAdj)
        return;
    _setEnabled();
    _dispSelection();
    _dispProfileValue();
    _dispUserValue();
}

void AbDeviceAdjustContent::forceDeviceProfileChanged()
{
    i_propProf = i_prmPrint && i_ctlrProf
        ? i_ctlrProf->getProfileInfo(i_prmPrint->getDeviceProfileName())
        : nullptr;
    _dispProfileValue();
}

// False without a preset, so a caller that got true may dereference i_propAdj.
bool AbDeviceAdjustContent::_isRemovable() const
{
    return i_propAdj
        && i_propAdj->getBoolean(QLatin1String(PropDeviceAdjust::KEY_REMOVABLE));
}

void AbDeviceAdjustContent::_setEnabled()
{
    const bool removable = _isRemovable();
    for (QAbstractButton *button : i_rbWhich->buttons())
        button->setEnabled(removable);
    i_xfUser->setEnabled(removable);
}

void AbDeviceAdjustContent::_enableStoredChoiceOnly()
{
    // A stored TYPE_OPNL or TYPE_PROF leaves its own button enabled, TYPE_USER leaves all three,
    // and -1 (no preset) none.
    const int which = i_propAdj ? _whichOf(*i_propAdj) : -1;
    ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_PANEL))
        ->setEnabled(which == PropDeviceAdjust::TYPE_OPNL || which == PropDeviceAdjust::TYPE_USER);
    ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_PROFILE))
        ->setEnabled(which == PropDeviceAdjust::TYPE_PROF || which == PropDeviceAdjust::TYPE_USER);
    ConditionWidgets::radio(i_mprCmp, QLatin1String(RDO_USER))
        ->setEnabled(which == PropDeviceAdjust::TYPE_USER);
}

void AbDeviceAdjustContent::_dispSelection()
{
    const int which = i_propAdj ? _whichOf(*i_propAdj) : -1;
    const char *keys[] = {RDO_PANEL, RDO_PROFILE, RDO_USER};
    // Qt refuses to uncheck the checked button of an exclusive group, and checking one would
    // uncheck another whose listener still runs. The loop also relies on the stored types being 0,
    // 1 and 2 in the order of keys.
    i_rbWhich->setExclusive(false);
    for (int i = 0; i < 3; ++i) {
        gui::StoppableRadioButton *button = ConditionWidgets::radio(i_mprCmp, QLatin1String(keys[i]));
        button->stopListener();
        button->setChecked(i == which);
        button->startListener();
    }
    i_rbWhich->setExclusive(true);
}

void AbDeviceAdjustContent::_dispProfileValue()
{
    // Either the optional or the INTEGER inside it can be without a value; both cases leave the
    // field blank.
    const std::optional<foundation::INTEGER> value = forceGetProfileValue();
    if (!value || !value->getInteger())
        i_xfProfile->clear();
    else
        i_xfProfile->setText(QString::number(value->intValue()));
}

void AbDeviceAdjustContent::_blankSpinner()
{
    // With the listener running, emptying the text could come back through update() as a user
    // value.
    i_xfUser->stopListener();
    i_xfUser->getTextField()->clear();
    i_xfUser->startListener();
}

void AbDeviceAdjustContent::_showSpinner(int value)
{
    i_xfUser->stopListener();
    i_xfUser->setValue(value);
    i_xfUser->startListener();
}

} // namespace kelp::printcondition
