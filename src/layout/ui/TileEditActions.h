// The rotation actions of the tile edit pane and the layout preview's popup menu that offers
// them: turn the selected tile to 0, 90, 180 or 270 degrees. They are the rotation entries of the
// image edit pane's popup. Each action runs a CmdTileEditRotate that reports the degrees to the
// pane. GUI thread only; owned by the pane.
#pragma once

#include "editor/ui/ImageEditActions.h"

#include "gui/ComponentMapper.h"
#include "gui/IfActionCommand.h"
#include "gui/PaneActions.h"

class QMenu;
class QWidget;

namespace kelp::gui {
class ActionMapper;
}

namespace kelp::layout {

class IfTileEditActionsMediator;

class TileEditActions : public gui::PaneActions {
public:
    static constexpr const char *ACT_ROTATE = editor::ImageEditActions::ACT_ROTATE;
    static constexpr const char *ACT_ROTATE_0 = editor::ImageEditActions::ACT_ROTATE_0;
    static constexpr const char *ACT_ROTATE_90 = editor::ImageEditActions::ACT_ROTATE_90;
    static constexpr const char *ACT_ROTATE_180 = editor::ImageEditActions::ACT_ROTATE_180;
    static constexpr const char *ACT_ROTATE_270 = editor::ImageEditActions::ACT_ROTATE_270;

    explicit TileEditActions(IfTileEditActionsMediator *mediator);
    // Every action always enabled; the four rotations bound to their commands (run on the
    // calling thread).
    void enableActions();

private:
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
    static constexpr const char *PMN_LAYPREV = editor::ImageEditMenus::PMN_LAYOUT;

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
