// The rotation actions of the tile edit pane and the layout preview's popup menu that offers
// them: turn the selected tile to 0, 90, 180 or 270 degrees. Each action runs a CmdTileEditRotate
// that reports the degrees to the pane. GUI thread only; owned by the pane.
#pragma once

#include "gui/ComponentMapper.h"
#include "gui/IfActionCommand.h"
#include "gui/IfActionObserver.h"

#include <memory>

class QMenu;
class QWidget;

namespace kelp::gui {
class ActionMapper;
}

namespace kelp::layout {

class IfTileEditActionsMediator;

class TileEditActions : public gui::IfActionObserver {
public:
    static constexpr const char *ACT_ROTATE = "ac400e020";
    static constexpr const char *ACT_ROTATE_0 = "ac401v003";
    static constexpr const char *ACT_ROTATE_90 = "ac402e021";
    static constexpr const char *ACT_ROTATE_180 = "ac403e022";
    static constexpr const char *ACT_ROTATE_270 = "ac404e023";

    explicit TileEditActions(IfTileEditActionsMediator *mediator);
    ~TileEditActions() override;
    // Every action always enabled; the four rotations bound to their commands (run on the
    // calling thread).
    void enableActions();
    void update(const QString &key, const std::optional<gui::ComponentEvent> &event) override;
    gui::ActionMapper *getActionMapper() const { return i_mprAct.get(); }

private:
    std::unique_ptr<gui::ActionMapper> i_mprAct;
    IfTileEditActionsMediator *i_mdtrActions;
};

class CmdTileEditRotate : public gui::IfActionCommand {
public:
    CmdTileEditRotate(IfTileEditActionsMediator *mediator, int degrees)
        : i_iRotate(degrees), i_mdtrActions(mediator)
    {
    }
    void exec(const std::optional<gui::ComponentEvent> &event) override;

private:
    int i_iRotate;
    IfTileEditActionsMediator *i_mdtrActions;
};

class TileEditMenus {
public:
    static constexpr const char *PMN_LAYPREV = "pm____lay";

    // The popup lives as a child of parent.
    TileEditMenus(gui::ActionMapper *actions, QWidget *parent);
    ~TileEditMenus();
    QMenu *getLayPrevPopup() const { return i_pmnLayPrev; }

private:
    gui::ComponentMapper i_mprLayPrevPop;
    gui::ActionMapper *i_mprAct;
    QMenu *i_pmnLayPrev = nullptr;
};

} // namespace kelp::layout
