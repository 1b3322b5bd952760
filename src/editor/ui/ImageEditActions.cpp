#include "editor/ui/ImageEditActions.h"

#include "editor/IfImageEditActionsMediator.h"

#include "gui/ActionFactory.h"
#include "gui/ActionMapper.h"
#include "gui/ObservableAction.h"
#include "gui/ui/MenuFactory.h"
#include "gui/ui/PopupMenuFactory.h"

#include <QtCore/QVariant>
#include <QtWidgets/QMenu>

namespace kelp::editor {

namespace {

constexpr const char *c_aImageEditActionKeys[] = {
    ImageEditActions::ACT_ROTATE,      ImageEditActions::ACT_ROTATE_0,
    ImageEditActions::ACT_ROTATE_90,   ImageEditActions::ACT_ROTATE_180,
    ImageEditActions::ACT_ROTATE_270,  ImageEditActions::ACT_MIRROR,
    ImageEditActions::ACT_MIRROR_OFF,  ImageEditActions::ACT_MIRROR_ON,
    ImageEditActions::ACT_CLEAR_GROUP,
};

} // namespace

ImageEditActions::ImageEditActions(IfImageEditActionsMediator *mediator)
    : i_mprAct(std::make_unique<gui::ActionMapper>()), i_mdtrActions(mediator)
{
    for (const char *key : c_aImageEditActionKeys)
        i_mprAct->addAction(gui::ActionFactory::getInstance()->create(QString::fromLatin1(key), this,
                                                                      i_mprAct.get()));
    i_mprAct->localize();
}

ImageEditActions::~ImageEditActions() = default;

void ImageEditActions::enableActions()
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
    bind(ACT_ROTATE_0, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 0));
    bind(ACT_ROTATE_90, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 90));
    bind(ACT_ROTATE_180, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 180));
    bind(ACT_ROTATE_270, std::make_shared<CmdImageEditRotate>(i_mdtrActions, 270));
    bind(ACT_MIRROR, nullptr);
    bind(ACT_MIRROR_OFF, std::make_shared<CmdImageEditMirror>(i_mdtrActions, false));
    bind(ACT_MIRROR_ON, std::make_shared<CmdImageEditMirror>(i_mdtrActions, true));
    bind(ACT_CLEAR_GROUP, std::make_shared<CmdImageEditClearGroup>(i_mdtrActions));
}

void ImageEditActions::markCurrent(std::optional<int> rotation, std::optional<bool> mirror)
{
    const auto mark = [this](const char *key, bool on) {
        if (gui::ObservableAction *action = i_mprAct->getAction(QString::fromLatin1(key))) {
            action->setCheckable(true);
            action->setChecked(on);
        }
    };
    mark(ACT_ROTATE_0, rotation == 0);
    mark(ACT_ROTATE_90, rotation == 90);
    mark(ACT_ROTATE_180, rotation == 180);
    mark(ACT_ROTATE_270, rotation == 270);
    mark(ACT_MIRROR_OFF, mirror == false);
    mark(ACT_MIRROR_ON, mirror == true);
}

void ImageEditActions::update(const QString &key, const std::optional<gui::ComponentEvent> &event)
{
    i_mprAct->forceCommand(key, event);
}

ImageEditMenus::ImageEditMenus(gui::ActionMapper *actions, QWidget *parent) : i_mprAct(actions)
{
    const auto action = [this](const char *key) -> QObject * {
        return i_mprAct->getAction(QString::fromLatin1(key));
    };
    const auto entries = [&](std::initializer_list<const char *> keys) {
        QVariantList list;
        for (const char *key : keys)
            if (QObject *a = action(key))
                list << QVariant::fromValue(a);
        return list;
    };
    QMenu *rotate = gui::MenuFactory::getInstance()->create(
        QString::fromLatin1(ImageEditActions::ACT_ROTATE),
        i_mprAct->getAction(QString::fromLatin1(ImageEditActions::ACT_ROTATE)),
        entries({ImageEditActions::ACT_ROTATE_0, ImageEditActions::ACT_ROTATE_90,
                 ImageEditActions::ACT_ROTATE_180, ImageEditActions::ACT_ROTATE_270}));
    QMenu *mirror = gui::MenuFactory::getInstance()->create(
        QString::fromLatin1(ImageEditActions::ACT_MIRROR),
        i_mprAct->getAction(QString::fromLatin1(ImageEditActions::ACT_MIRROR)),
        entries({ImageEditActions::ACT_MIRROR_OFF, ImageEditActions::ACT_MIRROR_ON}));
    i_pmnLayPrev = gui::PopupMenuFactory::getInstance()->create(
        QString::fromLatin1(PMN_LAYOUT), nullptr,
        {QVariant::fromValue<QObject *>(rotate), QVariant::fromValue<QObject *>(mirror)});
    i_pmnLayPrev->setParent(parent, i_pmnLayPrev->windowFlags());
    i_mprLayPrevPop.addComponent(i_pmnLayPrev);
    i_pmnJobsList = gui::PopupMenuFactory::getInstance()->create(
        QString::fromLatin1(PMN_JOBS_LIST), nullptr, entries({ImageEditActions::ACT_CLEAR_GROUP}));
    i_pmnJobsList->setParent(parent, i_pmnJobsList->windowFlags());
    i_mprJobsListPop.addComponent(i_pmnJobsList);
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
