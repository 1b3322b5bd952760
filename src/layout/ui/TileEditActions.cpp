#include "layout/ui/TileEditActions.h"

#include "layout/IfTileMediator.h"

#include "gui/ActionFactory.h"
#include "gui/ActionMapper.h"
#include "gui/ObservableAction.h"
#include "gui/ui/MenuFactory.h"
#include "gui/ui/PopupMenuFactory.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>

namespace kelp::layout {

namespace {

constexpr const char *c_aTileEditActionKeys[] = {
    TileEditActions::ACT_ROTATE,     TileEditActions::ACT_ROTATE_0,
    TileEditActions::ACT_ROTATE_90,  TileEditActions::ACT_ROTATE_180,
    TileEditActions::ACT_ROTATE_270,
};

} // namespace

TileEditActions::TileEditActions(IfTileEditActionsMediator *mediator)
    : i_mprAct(std::make_unique<gui::ActionMapper>()), i_mdtrActions(mediator)
{
    for (const char *key : c_aTileEditActionKeys)
        i_mprAct->addAction(gui::ActionFactory::getInstance()->create(QString::fromLatin1(key), this,
                                                                      i_mprAct.get()));
    i_mprAct->localize();
}

TileEditActions::~TileEditActions() = default;

void TileEditActions::enableActions()
{
    const auto bind = [this](const char *key, std::shared_ptr<gui::IfActionCommand> command) {
        gui::ObservableAction *action = i_mprAct->getAction(QString::fromLatin1(key));
        if (!action)
            return;
        action->clearEnableChecker();
        if (command)
            i_mprAct->setCommand(action, std::move(command), false);
    };
    bind(ACT_ROTATE, nullptr);
    bind(ACT_ROTATE_0, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 0));
    bind(ACT_ROTATE_90, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 90));
    bind(ACT_ROTATE_180, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 180));
    bind(ACT_ROTATE_270, std::make_shared<CmdTileEditRotate>(i_mdtrActions, 270));
}

void TileEditActions::update(const QString &key, const std::optional<gui::ComponentEvent> &event)
{
    i_mprAct->forceCommand(key, event);
}

void CmdTileEditRotate::exec(const std::optional<gui::ComponentEvent> &)
{
    i_mdtrActions->reportChangeActionRotate(i_iRotate);
}

TileEditMenus::TileEditMenus(gui::ActionMapper *actions, QWidget *parent) : i_mprAct(actions)
{
    QVariantList items;
    for (const char *key : {TileEditActions::ACT_ROTATE_0, TileEditActions::ACT_ROTATE_90,
                            TileEditActions::ACT_ROTATE_180, TileEditActions::ACT_ROTATE_270})
        if (QObject *action = i_mprAct->getAction(QString::fromLatin1(key)))
            items << QVariant::fromValue(action);
    QMenu *rotate = gui::MenuFactory::getInstance()->create(
        QString::fromLatin1(TileEditActions::ACT_ROTATE),
        i_mprAct->getAction(QString::fromLatin1(TileEditActions::ACT_ROTATE)), items);
    i_pmnLayPrev = gui::PopupMenuFactory::getInstance()->create(
        QString::fromLatin1(PMN_LAYPREV), nullptr, {QVariant::fromValue<QObject *>(rotate)});
    i_pmnLayPrev->setParent(parent, i_pmnLayPrev->windowFlags());
    i_mprLayPrevPop.addComponent(i_pmnLayPrev);
    i_mprLayPrevPop.localize();
}

TileEditMenus::~TileEditMenus() = default;

} // namespace kelp::layout
