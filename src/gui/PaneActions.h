// The action set of one pane: a registry of its own (ActionMapper) holding the actions of the
// given keys, made by the action factory with the set as their observer and localised. The pane
// binds a command to each action once it is built (enableAction), and the set runs the command of
// the action that fired. The pane's popup menus are built from the registry (gui/ui/ActionMenus.h).
// GUI thread only; owned by the pane.
#pragma once

#include "gui/IfActionObserver.h"

#include <initializer_list>
#include <memory>

namespace kelp::gui {

class ActionMapper;
class IfActionCommand;

class PaneActions : public IfActionObserver {
public:
    ~PaneActions() override;
    // Runs the command bound to the action that fired.
    void update(const QString &key, const std::optional<ComponentEvent> &event) override;
    ActionMapper *getActionMapper() const { return i_mprAct.get(); }

protected:
    // Creates the actions in key order, then localises them.
    explicit PaneActions(std::initializer_list<const char *> keys);
    // Removes every enable checker of the action under key, so it is always enabled, and binds
    // command to it, run on the calling thread; the title of a submenu has no command.
    void enableAction(const char *key, std::shared_ptr<IfActionCommand> command);
    // Makes the action under key a checkable entry showing on.
    void markChecked(const char *key, bool on);

    std::unique_ptr<ActionMapper> i_mprAct;
};

} // namespace kelp::gui
