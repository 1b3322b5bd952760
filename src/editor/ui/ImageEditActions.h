// The popup menus of the image edit pane: on the layout preview, rotate the selected jobs to 0,
// 90, 180 or 270 degrees or switch their mirror off or on; on the job list, remove the selected
// jobs from the layout group. Each entry is an action of the pane's own action set bound to a
// small command that calls back into the pane. GUI thread only; owned by the pane.
#pragma once

#include "gui/ComponentMapper.h"
#include "gui/IfActionCommand.h"
#include "gui/PaneActions.h"

#include <optional>

class QMenu;
class QWidget;

namespace kelp::gui {
class ActionMapper;
}

namespace kelp::editor {

class IfImageEditActionsMediator;

class ImageEditActions : public gui::PaneActions {
public:
    static constexpr const char *ACT_ROTATE = "ac400e020";
    static constexpr const char *ACT_ROTATE_0 = "ac401v003";
    static constexpr const char *ACT_ROTATE_90 = "ac402e021";
    static constexpr const char *ACT_ROTATE_180 = "ac403e022";
    static constexpr const char *ACT_ROTATE_270 = "ac404e023";
    static constexpr const char *ACT_MIRROR = "ac405e030";
    static constexpr const char *ACT_MIRROR_OFF = "ac406v003";
    static constexpr const char *ACT_MIRROR_ON = "ac407e031";
    static constexpr const char *ACT_CLEAR_GROUP = "ac408o116";

    explicit ImageEditActions(IfImageEditActionsMediator *mediator);
    // Every action always enabled and bound to its command (run on the calling thread).
    void enableActions();
    // Marks the rotation and mirror entries that hold for the selected jobs (none of a kind when
    // they differ or nothing is selected), so the menus show the current values.
    void markCurrent(std::optional<int> rotation, std::optional<bool> mirror);

private:
    IfImageEditActionsMediator *i_mdtrActions;
};

class ImageEditMenus {
public:
    static constexpr const char *PMN_LAYOUT = "pm____lay";
    static constexpr const char *PMN_JOBS_LIST = "pm____jsl";

    // The menus live as children of parent.
    ImageEditMenus(gui::ActionMapper *actions, QWidget *parent);
    ~ImageEditMenus();
    QMenu *getLayPrevPopup() const { return i_pmnLayPrev; }
    QMenu *getJobsImageEditListPopup() const { return i_pmnJobsList; }

private:
    gui::ComponentMapper i_mprLayPrevPop;
    gui::ComponentMapper i_mprJobsListPop;
    gui::ActionMapper *i_mprAct;
    QMenu *i_pmnLayPrev = nullptr;
    QMenu *i_pmnJobsList = nullptr;
};

class CmdImageEditRotate : public gui::IfActionCommand {
public:
    CmdImageEditRotate(IfImageEditActionsMediator *mediator, int degrees)
        : i_iRotate(degrees), i_mdtrActions(mediator)
    {
    }
    void exec(const std::optional<gui::ComponentEvent> &event) override;

private:
    int i_iRotate;
    IfImageEditActionsMediator *i_mdtrActions;
};

class CmdImageEditMirror : public gui::IfActionCommand {
public:
    CmdImageEditMirror(IfImageEditActionsMediator *mediator, bool flag)
        : i_bMirror(flag), i_mdtrActions(mediator)
    {
    }
    void exec(const std::optional<gui::ComponentEvent> &event) override;

private:
    bool i_bMirror;
    IfImageEditActionsMediator *i_mdtrActions;
};

class CmdImageEditClearGroup : public gui::IfActionCommand {
public:
    explicit CmdImageEditClearGroup(IfImageEditActionsMediator *mediator)
        : i_mdtrActions(mediator)
    {
    }
    void exec(const std::optional<gui::ComponentEvent> &event) override;

private:
    IfImageEditActionsMediator *i_mdtrActions;
};

} // namespace kelp::editor
