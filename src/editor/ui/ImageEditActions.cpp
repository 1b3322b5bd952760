/*
 * Builds the image edit pane's popup menus and the commands behind their entries. ImageEditActions
 * binds each leaf action to a command that carries its value, and ImageEditMenus arranges the same
 * action ids into menus. Running a command only passes its value to the mediator, which is held as
 * a raw pointer, called without a null check and so has to outlive the commands.
 */
#include "editor/ui/ImageEditActions.h"

#include "editor/IfImageEditActionsMediator.h"

#include "gui/ui/ActionMenus.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>

namespace kelp::editor {

ImageEditActions::ImageEditActions(IfImageEditActionsMediator *mediator)
    : PaneActions({ACT_ROTATE, ACT_ROTATE_0, ACT_ROTATE_90, ACT_ROTATE_180, ACT_ROTATE_270,
                   ACT_MIRROR, ACT_MIRROR_OFF, ACT_MIRROR_ON, ACT_CLEAR_GROUP}),
      i_mdtrActions(mediator)
{
}

void ImageEditActions::enableActions()
{
    // The two submenu headings get no command, since only the entries below them act.
    enableAction(ACT_ROTATE, nullptr);
    enableAction(ACT_ROTATE_0, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 0));
    enableAction(ACT_ROTATE_90, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 90));
    enableAction(ACT_ROTATE_180, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 180));
    enableAction(ACT_ROTATE_270, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 270));
    enableAction(ACT_MIRROR, nullptr);
    enableAction(ACT_MIRROR_OFF, std::make_shared<CmdImageEditMirror>(i_mdtrActions, false));
    enableAction(ACT_MIRROR_ON, std::make_shared<CmdImageEditMirror>(i_mdtrActions, true));
    enableAction(ACT_CLEAR_GROUP, std::make_shared<CmdImageEditClearGroup>(i_mdtrActions));
}

// An empty optional compares unequal to every value, so it unticks its whole kind. A rotation of
// 90 ticks ACT_ROTATE_90 alone, and one outside the four ticks nothing.
void ImageEditActions::markCurrent(std::optional<int> rotation, std::optional<bool> mirror)
{
    markChecked(ACT_ROTATE_0, rotation == 0);
    markChecked(ACT_ROTATE_90, rotation == 90);
    markChecked(ACT_ROTATE_180, rotation == 180);
    markChecked(ACT_ROTATE_270, rotation == 270);
    markChecked(ACT_MIRROR_OFF, mirror == false);
    markChecked(ACT_MIRROR_ON, mirror == true);
}

ImageEditMenus::ImageEditMenus(gui::ActionMapper *actions, QWidget *parent) : i_mprAct(actions)
{
    using A = ImageEditActions;
    QMenu *rotate = gui::ActionMenus::submenu(
        i_mprAct, A::ACT_ROTATE, {A::ACT_ROTATE_0, A::ACT_ROTATE_90, A::ACT_ROTATE_180, A::ACT_ROTATE_270});
    QMenu *mirror =
        gui::ActionMenus::submenu(i_mprAct, A::ACT_MIRROR, {A::ACT_MIRROR_OFF, A::ACT_MIRROR_ON});
    // The submenus have to exist by now, because the popup takes them as QObject pointers in its
    // entry list.
    i_pmnLayPrev = gui::ActionMenus::popup(
        PMN_LAYOUT, {QVariant::fromValue<QObject *>(rotate), QVariant::fromValue<QObject *>(mirror)},
        parent, i_mprLayPrevPop);
    i_pmnJobsList = gui::ActionMenus::popup(
        PMN_JOBS_LIST, gui::ActionMenus::entries(i_mprAct, {A::ACT_CLEAR_GROUP}), parent,
        i_mprJobsListPop);
}

ImageEditMenus::~ImageEditMenus() = default;

void CmdImageEditRotate::exec(const std::optional<gui::ComponentEvent> &)
{
    i_mdtrActions->reportChangeActionRotate(i_iRotate);
}

void CmdImageEditMirror::exec(const std::optional<gui::ComponentEvent> &)
{
    i_mdtrActions->reportChangeActionMirror(i_bMirror);
}

void CmdImageEditClearGroup::exec(const std::optional<gui::ComponentEvent> &)
{
    i_mdtrActions->reportActionClearGroup();
}

} // namespace kelp::editor
