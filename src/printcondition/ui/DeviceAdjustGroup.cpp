/*
 * Sends the open preset's heater temperatures to the printer and passes targets, presets and
 * display calls on to one tab per adjustment item. The preset list hands over a preset through the
 * mediator; the group keeps it as i_propAdj, which supplies the temperatures and decides whether
 * the update button works. A press of apply makes a plan on the GUI thread, runs the command on a
 * worker and comes back through a future watcher. i_bApplying spans that round trip, so the group
 * has one command under way at a time.
 */
#include "printcondition/ui/DeviceAdjustGroup.h"

#include "printcondition/HeaterApplyPlan.h"
#include "printcondition/PrintConditionContext.h"
#include "printcondition/ui/AbDeviceAdjustContent.h"
#include "printcondition/ui/AfterHeaterPanel.h"
#include "printcondition/ui/ConditionWidgets.h"
#include "printcondition/ui/DeviceAdjustPanel.h"
#include "printcondition/ui/FeedCorrectionPanel.h"
#include "printcondition/ui/MediaFeedSpeedPanel.h"
#include "printcondition/ui/PreHeaterPanel.h"
#include "printcondition/ui/PrintHeaterPanel.h"

#include "editor/EditorControler.h"

#include "settings/AbPropModel.h"
#include "settings/PortControler.h"
#include "settings/PrnCmdControler.h"

#include "printsettings/PropDeviceAdjust.h"

#include "foundation/logging/GuiThreadCall.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace kelp::printcondition {

DeviceAdjustGroup::DeviceAdjustGroup(DeviceAdjustPanel *mediator, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrDev(mediator)
{
    _buildPanel();
}

DeviceAdjustGroup::~DeviceAdjustGroup()
{
    // The command may still be on its way: let it finish before the group goes (it reports
    // through the editor's guidance pane). It may ask the operator (a port error with no pane
    // to show it, no memory): the wait serves its question. The futures are taken first, since
    // a question's dialog may deliver the end of a command and delete its watcher.
    QList<QFuture<bool>> commands;
    for (auto *watcher : findChildren<QFutureWatcher<bool> *>())
        commands.append(watcher->future());
    // An exception that leaves a destructor ends the program, so it is handled here.
    try {
        foundation::GuiThreadCall::whileServing([&commands] {
            for (QFuture<bool> command : commands)
                command.waitForFinished();
        });
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void DeviceAdjustGroup::_createComponents()
{
    i_tpItems = new QTabWidget(this);
    i_tpItems->setObjectName(QLatin1String(TAB_ITEMS));
    i_mprCmp.addComponent(i_tpItems);
    using settings::AbPropModel;
    // An item whose model flag is off gets no panel, so i_clgAdj_l holds between none and five
    // panels and _contentOf returns null for the absent ones.
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_D_FEED_CORRECTION))
        _addAdjustContentColleague(
            new FeedCorrectionPanel(i_mdtrDev, QStringLiteral("pl___p402"), i_tpItems));
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_D_PRE_HEATER_TEMP))
        _addAdjustContentColleague(
            new PreHeaterPanel(i_mdtrDev, QStringLiteral("pl___p403"), i_tpItems));
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_D_PRINT_HEATER_TEMP))
        _addAdjustContentColleague(
            new PrintHeaterPanel(i_mdtrDev, QStringLiteral("pl___p404"), i_tpItems));
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_D_AFTER_HEATER_TEMP))
        _addAdjustContentColleague(
            new AfterHeaterPanel(i_mdtrDev, QStringLiteral("pl___p405"), i_tpItems));
    if (PrintConditionContext::modelFlag(AbPropModel::KEY_D_MEDIA_FEED_SPEED))
        _addAdjustContentColleague(
            new MediaFeedSpeedPanel(i_mdtrDev, QStringLiteral("pl___p408"), i_tpItems));
    ConditionWidgets::titleTabs(i_tpItems);
    i_btApply = ConditionWidgets::button(i_mprCmp, QLatin1String(BTN_APPLY), this);
    i_btUpdate = ConditionWidgets::button(i_mprCmp, QLatin1String(BTN_UPDATE), this);
}

void DeviceAdjustGroup::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(i_tpItems, 0, 0, 1, 3);
    // Without a model, or with one whose heaters cannot be adjusted, the button is hidden but
    // still exists, which lets _setEnabled use i_btApply without a null check.
    const auto model = PrintConditionContext::model();
    if (model && model->isHeaterAdjustable())
        grid->addWidget(i_btApply, 1, 1);
    else
        i_btApply->hide();
    grid->addWidget(i_btUpdate, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
}

void DeviceAdjustGroup::_addAdjustContentColleague(AbDeviceAdjustContent *content)
{
    i_clgAdj_l.append(content);
    i_mprCmp.addComponent(content);
}

void DeviceAdjustGroup::_removeAdjustContentColleague(AbDeviceAdjustContent *content)
{
    i_clgAdj_l.removeAll(content);
}

AbDeviceAdjustContent *DeviceAdjustGroup::_contentOf(const char *key) const
{
    // The match is on the object name, so the keys in _processApplyHeaterTemp must stay equal to
    // those given to the panels in _createComponents.
    for (AbDeviceAdjustContent *content : i_clgAdj_l)
        if (content->objectName() == QLatin1String(key))
            return content;
    return nullptr;
}

void DeviceAdjustGroup::update(QObject *source, const gui::ComponentEvent &)
{
    if (!source)
        return;
    if (source->objectName() == QLatin1String(BTN_UPDATE))
        i_mdtrDev->reportUpdatePressed();
    else if (source->objectName() == QLatin1String(BTN_APPLY))
        _processApplyHeaterTemp();
}

void DeviceAdjustGroup::forceSetTarget(jobmodel::XmlPrint *print)
{
    i_prmPrint = print;
    for (AbDeviceAdjustContent *content : std::as_const(i_clgAdj_l))
        content->forceSetTarget(print);
}

void DeviceAdjustGroup::forceSetTarget(
    const std::shared_ptr<printsettings::PropDeviceAdjust> &preset)
{
    // The buttons and the apply command work from this pointer. It may be null: the update button
    // is then disabled and a press of apply does nothing.
    i_propAdj = preset;
    for (AbDeviceAdjustContent *content : std::as_const(i_clgAdj_l))
        content->forceSetTarget(preset);
    _setEnabled();
}

void DeviceAdjustGroup::forceReflectProperty(
    const std::shared_ptr<printsettings::PropDeviceAdjust> &preset)
{
    // Unlike forceSetTarget, this leaves i_propAdj and the buttons alone. A new preset only passes
    // through the panels before it is saved; it becomes the group's target once the list reports
    // it as selected.
    for (AbDeviceAdjustContent *content : std::as_const(i_clgAdj_l))
        content->forceReflectProperty(preset);
}

void DeviceAdjustGroup::forceDisp()
{
    for (AbDeviceAdjustContent *content : std::as_const(i_clgAdj_l))
        content->forceDisp();
}

void DeviceAdjustGroup::forceDeviceProfileChanged()
{
    for (AbDeviceAdjustContent *content : std::as_const(i_clgAdj_l))
        content->forceDeviceProfileChanged();
}

void DeviceAdjustGroup::_setEnabled()
{
    // The port is asked only when this method runs, so a change of its state shows at the next
    // change of preset or at the start or end of a command.
    const auto port = editor::EditorControler::getInstance().getPortControler();
    i_btApply->setEnabled(!i_bApplying && port && port->isCommandActive());
    i_btUpdate->setEnabled(i_propAdj
                           && i_propAdj->getBoolean(QLatin1String(
                               printsettings::PropDeviceAdjust::KEY_REMOVABLE)));
}

void DeviceAdjustGroup::_processApplyHeaterTemp()
{
    if (!i_propAdj || i_bApplying)
        return;
    using settings::AbPropModel;
    // The arrays run in parallel: index 0 is the pre heater, 1 the print heater, 2 the after
    // heater. The plan counts its heaters from 1, so index 2 here is heater(3) there.
    const std::array<const char *, 3> modelKeys{AbPropModel::KEY_D_PRE_HEATER_TEMP,
                                                AbPropModel::KEY_D_PRINT_HEATER_TEMP,
                                                AbPropModel::KEY_D_AFTER_HEATER_TEMP};
    const std::array<const char *, 3> tabKeys{"pl___p403", "pl___p404", "pl___p405"};
    std::array<bool, 3> present{};
    std::array<std::optional<int>, 3> profile{};
    for (std::size_t i = 0; i < 3; ++i) {
        present[i] = PrintConditionContext::modelFlag(modelKeys[i]);
        // The entry stays empty when the tab is absent or has no profile value, which keeps that
        // case apart from a temperature of 0.
        if (AbDeviceAdjustContent *content = _contentOf(tabKeys[i]))
            if (const auto value = content->forceGetProfileValue())
                profile[i] = value->getInteger();
    }
    const HeaterApplyPlan plan = HeaterApplyPlan::make(*i_propAdj, present, profile);
    editor::EditorControler &editor = editor::EditorControler::getInstance();
    settings::PrnCmdControler *command = editor.getPrnCmdControler();
    if (!command)
        return;
    QObject *guidance = editor.getGuidance();
    // Raised before the worker starts, so a second press returns at the top of this method. The
    // finished handler clears it after a failed command too.
    i_bApplying = true;
    _setEnabled();
    // Must be a child of the group: the destructor finds running commands by searching its
    // children for watchers.
    auto *watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture, so that even a command that ends at once is reported. The plan
    // is copied in, so the messages name the temperatures that were sent, whatever happens to the
    // preset in the meantime.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, plan] {
        // The watcher lives on until control is back in the event loop, so result() can still be
        // read below.
        watcher->deleteLater();
        i_bApplying = false;
        _setEnabled();
        if (!watcher->result())
            return;
        const char *messages[] = {"IJ1_EDT200_PRE_HEATER_APPLIED", "IJ1_EDT201_PRN_HEATER_APPLIED",
                                  "IJ1_EDT202_AFT_HEATER_APPLIED"};
        // With heaters 1 and 2 present and 3 not, messages[0] and messages[1] are shown and the
        // third is passed over.
        for (int n = 1; n <= 3; ++n)
            if (plan.heater(n).bPresent)
                editor::EditorControler::getInstance().showQuietInfo(
                    foundation::MsgLocalizer::getFormatString(QLatin1String(messages[n - 1]),
                                                              {plan.heater(n).sText}));
    });
    // The command library reports through the guidance pane, which takes messages from any
    // thread; only values cross to the worker.
    watcher->setFuture(QtConcurrent::run([command, guidance, plan]() -> bool {
        // Left alone, QtConcurrent would keep the exception and throw it again where the result is
        // read. As a false result it takes the same way as a refused command.
        try {
            // Only the three-heater command carries the after-heater temperature; the other one
            // sends heaters 1 and 2.
            if (plan.isThreeHeaters())
                return command->setHeaterTempVqx3(plan.heater(1).iTemp, plan.heater(2).iTemp,
                                                  plan.heater(3).iTemp, guidance);
            return command->setHeaterTemp(plan.heater(1).iTemp, plan.heater(2).iTemp, guidance);
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
            return false;
        }
    }));
}

} // namespace kelp::printcondition
