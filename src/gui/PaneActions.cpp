/*
 * Makes a pane's actions and runs what is bound to them: update passes the key and event to the
 * mapper. The constructor creates and localises the actions but binds nothing; that is left to
 * enableAction.
 */
#include "gui/PaneActions.h"

#include "gui/ActionFactory.h"
#include "gui/ActionMapper.h"
#include "gui/IfActionCommand.h"
#include "gui/ObservableAction.h"

namespace kelp::gui {

PaneActions::PaneActions(std::initializer_list<const char *> keys)
    : i_mprAct(std::make_unique<ActionMapper>())
{
    for (const char *key : keys)
        i_mprAct->addAction(
            ActionFactory::getInstance()->create(QString::fromLatin1(key), this, i_mprAct.get()));
    i_mprAct->localize();
}

PaneActions::~PaneActions() = default;

void PaneActions::update(const QString &key, const std::optional<ComponentEvent> &event)
{
    i_mprAct->forceCommand(key, event);
}

void PaneActions::enableAction(const char *key, std::shared_ptr<IfActionCommand> command)
{
    ObservableAction *action = i_mprAct->getAction(QString::fromLatin1(key));
    if (!action)
        return;
    // Happens even when command is null, so a submenu title loses its checkers too.
    action->clearEnableChecker();
    if (command)
        i_mprAct->setCommand(action, std::move(command), false);
}

void PaneActions::markChecked(const char *key, bool on)
{
    if (ObservableAction *action = i_mprAct->getAction(QString::fromLatin1(key))) {
        // Only a checkable action can be checked, so this has to come first.
        action->setCheckable(true);
        action->setChecked(on);
    }
}

} // namespace kelp::gui
