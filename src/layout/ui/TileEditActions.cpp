/*
 * Binds the tile rotation actions to commands and builds the preview popup that offers them. Each
 * command carries its own angle and, when run, passes it to the pane's mediator.
 */
#include "layout/ui/TileEditActions.h"

#include "layout/IfTileMediator.h"

#include "gui/ui/ActionMenus.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>

namespace kelp::layout {

TileEditActions::TileEditActions(IfTileEditActionsMediator *mediator)
    : PaneActions({ACT_ROTATE, ACT_ROTATE_0, ACT_ROTATE_90, ACT_ROTATE_180, ACT_ROTATE_270}),
      i_mdtrActions(mediator)
{
}

void TileEditActions::enableActions()
{
    // The parent entry only opens the submenu, so it is enabled without a command.
    enableAction(ACT_ROTATE, nullptr);
    enableAction(ACT_ROTATE_0, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 0));
    enableAction(ACT_ROTATE_90, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 90));
    enableAction(ACT_ROTATE_180, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 180));
    enableAction(ACT_ROTATE_270, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 270));
}

void CmdTileEditRotate::exec(const std::optional<gui::ComponentEvent> &)
{
    // The event is ignored; the angle was fixed when enableActions created the command, for
    // example 90 for ACT_ROTATE_90.
    i_mdtrActions->reportChangeActionRotate(i_iRotate);
}

TileEditMenus::TileEditMenus(gui::ActionMapper *actions, QWidget *parent) : i_mprAct(actions)
{
    // The submenu is built first because the popup takes it as its single entry.
    QMenu *rotate = gui::ActionMenus::submenu(
        i_mprAct, TileEditActions::ACT_ROTATE,
        {TileEditActions::ACT_ROTATE_0, TileEditActions::ACT_ROTATE_90,
         TileEditActions::ACT_ROTATE_180, TileEditActions::ACT_ROTATE_270});
    i_pmnLayPrev = gui::ActionMenus::popup(PMN_LAYPREV, {QVariant::fromValue<QObject *>(rotate)},
                                           parent, i_mprLayPrevPop);
    i_mprLayPrevPop.localize();
}

TileEditMenus::~TileEditMenus() = default;

} // namespace kelp::layout
