#include "gui/ActionFactory.h"

#include "gui/IfImageResource.h"
#include "gui/ObservableAction.h"

#include "foundation/logging/ui/ActionLocalizer.h"

#include <QtGui/QIcon>
#include <QtGui/QPixmap>

namespace kelp::gui {

std::shared_ptr<ActionFactory> ActionFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ActionFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ObservableAction *ActionFactory::create(const QString &key, IfActionObserver *observer,
                                        QObject *parent) const
{
    auto *action = new ObservableAction(key, observer, parent);
    // An action takes its name, accelerator and mnemonic from the action tables.
    action->setObjectName(key);
    foundation::ActionLocalizer::getInstance().localizeFromMap({{key, action}});
    const QString image = QStringLiteral("ActionIcon_%1.png").arg(key);
    // Most actions have no picture: only one that exists is read.
    const IfImageResource &images = IfImageResource::getInstance();
    if (const std::optional<QImage> icon =
            images.isExistImage(image) ? images.loadImage(image) : std::nullopt;
        icon && !icon->isNull()) {
        action->setIcon(QIcon(QPixmap::fromImage(*icon)));
    }
    return action;
}

} // namespace kelp::gui
