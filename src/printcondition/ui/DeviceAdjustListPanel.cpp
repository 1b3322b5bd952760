/*
 * Keeps three things in step: the preset name in the print parameters, the selected row and the
 * preset opened from the registry. forceSetTarget only stores the parameters; forceDisp then looks
 * up the row for their preset name, and the change of selection opens that preset and reports it
 * to the mediator, which passes it to the adjustment group. Adding and removing refill the list
 * and then select by the same lookup. i_sLastProp holds the name under which the open preset is
 * saved and handed back.
 */
#include "printcondition/ui/DeviceAdjustListPanel.h"

#include "printcondition/ui/ConditionWidgets.h"
#include "printcondition/ui/DeviceAdjustPanel.h"

#include "editor/EditorControler.h"

#include "gui/ComponentEvent.h"
#include "gui/ListModelUtil.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/TextFieldFactory.h"
#include "gui/ui/WindowSizing.h"

#include "printsettings/DeviceAdjustControler.h"
#include "printsettings/PropDeviceAdjust.h"

#include "jobmodel/XmlPrint.h"

#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/STRING.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace kelp::printcondition {

DeviceAdjustListPanel::DeviceAdjustListPanel(DeviceAdjustPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrDev(mediator),
      i_ctlrAdj(editor::EditorControler::getInstance().getDeviceAdjustControler())
{
    // Filling the list needs the widgets made while the panel is built, so _initList comes second.
    _buildPanel();
    _initList();
}

DeviceAdjustListPanel::~DeviceAdjustListPanel() = default;

void DeviceAdjustListPanel::_createComponents()
{
    i_ltPreset = ConditionWidgets::list(i_mprCmp, QLatin1String(LST_PRESET), this, 6);
    i_btRemove = ConditionWidgets::button(i_mprCmp, QLatin1String(BTN_REMOVE), this);
    i_xfName = gui::TextFieldFactory::getInstance()->create(QLatin1String(TXT_NAME));
    i_mprCmp.addComponent(i_xfName);
    i_btAdd = ConditionWidgets::button(i_mprCmp, QLatin1String(BTN_ADD), this);
}

void DeviceAdjustListPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_ltPreset, 0, 0, 1, 2);
    grid->addWidget(i_btRemove, 1, 1);
    grid->addWidget(i_xfName, 2, 0);
    grid->addWidget(i_btAdd, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

void DeviceAdjustListPanel::_initList()
{
    const QStringList names = i_ctlrAdj ? i_ctlrAdj->getPropertyIterator() : QStringList();
    gui::StoppableList *list = i_ltPreset->getList();
    ConditionWidgets::setListItems(list, names);
    // However the divider beside it is placed, the list shows every preset's name whole, and the
    // name field has room for a name as long.
    const int entries = list->sizeHintForColumn(0) + 2 * list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The minimum only grows, so the list stays as wide after its longest name is removed. For
    // example, a text width of 180, a frame of 1 and a scroll bar of 17 give 180 + 2 + 17 = 199.
    if (i_ltPreset->minimumWidth() < entries)
        i_ltPreset->setMinimumWidth(entries);
    for (const QString &name : names)
        gui::WindowSizing::giveTextRoom(*i_xfName, name);
}

void DeviceAdjustListPanel::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_PRESET))
        _processSelectionChanged();
    else if (name == QLatin1String(BTN_REMOVE))
        _processRemoveActionPerformed();
    else if (name == QLatin1String(BTN_ADD))
        _processAddActionPerformed();
}

void DeviceAdjustListPanel::forceSetTarget(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
}

void DeviceAdjustListPanel::forceDisp()
{
    _selectList();
}

void DeviceAdjustListPanel::_selectList()
{
    if (!i_prmPrint || !i_ctlrAdj)
        return;
    // Parameters that name no preset get the default written into them, so showing the tab can
    // change the print parameters.
    if (i_prmPrint->getDeviceAdjustSet().isEmpty())
        i_prmPrint->setDeviceAdjustSet(i_ctlrAdj->getDefaultPropertyName());
    gui::StoppableList *list = i_ltPreset->getList();
    // Case is ignored here: parameters that say "FILM" find the row "Film", and when that row gets
    // selected _processSelectionChanged writes the list's spelling back. A name that is not in the
    // list leaves the selection and the open preset as they are.
    const int row = gui::ListModelUtil::getIndexOfIgnoreCase(i_prmPrint->getDeviceAdjustSet(),
                                                             list->model());
    if (row < 0)
        return;
    if (list->getSelectedIndex() != row)
        ConditionWidgets::selectListRow(list, row);
    else if (!i_propAdj)
        _processSelectionChanged();
    // The row already selected keeps its open preset and the edits made to it.
}

void DeviceAdjustListPanel::_processSelectionChanged()
{
    // A selection made before the print parameters are set opens nothing; the next forceDisp makes
    // up for it through the branch for a row already selected with no open preset.
    if (!i_prmPrint || !i_ctlrAdj)
        return;
    gui::StoppableList *list = i_ltPreset->getList();
    const int row = list->getSelectedIndex();
    if (row < 0)
        return;
    const QString name = ConditionWidgets::listItems(list).value(row);
    i_prmPrint->setDeviceAdjustSet(name);
    // The last preset is handed back before the new one is fetched. When both are the same name,
    // the other order would dispose of the preset just opened.
    if (!i_sLastProp.isEmpty())
        i_ctlrAdj->disposeProperty(i_sLastProp);
    i_sLastProp = name;
    i_propAdj = i_ctlrAdj->getProperty(name);
    i_mdtrDev->reportPropertySelectionChanged(i_propAdj);
    _setEnabled();
}

void DeviceAdjustListPanel::_processRemoveActionPerformed()
{
    if (!i_ctlrAdj || !i_prmPrint)
        return;
    gui::StoppableList *list = i_ltPreset->getList();
    // With no row selected the index is -1, for which value() gives an empty name, and nothing is
    // removed.
    const QString name = ConditionWidgets::listItems(list).value(list->getSelectedIndex());
    if (name.isEmpty())
        return;
    i_propAdj.reset();
    if (!i_ctlrAdj->removeProperty(name))
        return;
    const QString fallback = i_ctlrAdj->getDefaultPropertyName();
    i_prmPrint->setDeviceAdjustSet(fallback);
    // Cleared so that the selection change that follows does not hand back a preset that no longer
    // exists.
    i_sLastProp.clear();
    i_propAdj = i_ctlrAdj->getProperty(fallback);
    // The group gets the fallback before the list is refilled, so it lets go of the removed preset
    // first.
    i_mdtrDev->reportPropertySelectionChanged(i_propAdj);
    _initList();
    _selectList();
    _setEnabled();
}

void DeviceAdjustListPanel::_processAddActionPerformed()
{
    if (!i_ctlrAdj || !i_prmPrint)
        return;
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    if (!i_ctlrAdj->checkPropertyCount()) {
        editor.showAdvice(
            foundation::MsgLocalizer::getFormatString(QStringLiteral("AJ0_PRP005_MAX_OVER"), {}));
        return;
    }
    const QString name = i_xfName->text();
    // Comes before the overwrite question, so the operator is not asked about a name that is
    // refused anyway.
    if (i_ctlrAdj->isReadonlyProperty(name)) {
        editor.showAdvice(
            foundation::MsgLocalizer::getFormatString(QStringLiteral("EJ0_PRP003_CANT_USE"), {}));
        return;
    }
    // Must be taken before newProperty: the failure branch below needs to know whether the name
    // was there beforehand.
    const bool existed = i_ctlrAdj->isExistProperty(name);
    if (existed) {
        const QString question =
            foundation::MsgLocalizer::getFormatString(QStringLiteral("IJ1_FLE004_EXIST"), {name})
            + QLatin1Char('\n')
            + foundation::MsgLocalizer::getFormatString(QStringLiteral("CJ0_FLE005_OVERWRITE"), {});
        if (foundation::MsgIssue::infoYesNo(window(), question) != foundation::MsgIssue::YES_OPTION)
            return;
    }
    foundation::STRING message;
    if (!i_ctlrAdj->checkPropertyName(message, name)) {
        editor.showWarning(message.getString());
        return;
    }
    std::shared_ptr<printsettings::PropDeviceAdjust> preset = i_ctlrAdj->newProperty(name);
    if (!preset)
        return;
    // Goes out before the save, so that whatever the adjustment tabs set in the preset is part of
    // what is written.
    i_mdtrDev->reportNewPropertyCreated(preset);
    if (!i_ctlrAdj->saveProperty(name)) {
        // A new name goes again; an existing preset keeps its file (the save put the last good
        // copy back), and the edited copy in memory is dropped so the next open reads it.
        if (existed)
            i_ctlrAdj->disposeProperty(name);
        else
            (void)i_ctlrAdj->removeProperty(name);
        return;
    }
    // A name that differs only in case counts as the same preset: with "Film" open, adding "FILM"
    // must not dispose of what was just saved.
    if (!i_sLastProp.isEmpty() && i_sLastProp.compare(name, Qt::CaseInsensitive) != 0)
        i_ctlrAdj->disposeProperty(i_sLastProp);
    i_sLastProp = name;
    i_propAdj = preset;
    i_mdtrDev->reportPropertySelectionChanged(preset);
    // _selectList looks up the row by this name, and _initList must have put the name into the
    // list by then, or no row is found.
    i_prmPrint->setDeviceAdjustSet(name);
    _initList();
    _selectList();
    _setEnabled();
    editor.showPresetAdded(name);
}

bool DeviceAdjustListPanel::_isRemovable() const
{
    // False also when no preset is open, so the callers need no null check of their own.
    return i_propAdj && i_propAdj->getBoolean(QLatin1String(printsettings::PropDeviceAdjust::KEY_REMOVABLE));
}

void DeviceAdjustListPanel::_setEnabled()
{
    i_btRemove->setEnabled(_isRemovable());
}

bool DeviceAdjustListPanel::forcePropertyUpdate()
{
    // Having nothing to save counts as success: a preset that is not removable, or none at all,
    // gives true without a call to the registry.
    return !_isRemovable() || !i_ctlrAdj || i_ctlrAdj->saveProperty(i_sLastProp);
}

void DeviceAdjustListPanel::forcePropertySave()
{
    // The update button: a failed write has asked the operator already and the list keeps the
    // unsaved values for the next try.
    if (i_propAdj && i_ctlrAdj)
        (void)i_ctlrAdj->saveProperty(i_sLastProp);
}

void DeviceAdjustListPanel::forcePropertyDispose()
{
    if (_isRemovable() && i_ctlrAdj)
        i_ctlrAdj->disposeProperty(i_sLastProp);
}

} // namespace kelp::printcondition
