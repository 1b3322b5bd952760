#include "gui/AbComponentFactory.h"

#include "foundation/logging/ui/ComponentLocalizer.h"

#include <QtCore/QObject>

namespace kelp::gui {

void AbComponentFactory::_setDesc(QObject *component, const QString &key) const
{
    if (!component)
        return;
    component->setObjectName(key);
    // Ready to show at once; the owner's ComponentMapper::localize does it again for all its
    // widgets (after a change of tables, for example).
    foundation::ComponentLocalizer::getInstance().localizeFromComponent(component);
}

std::recursive_mutex &AbComponentFactory::_getFactoryLock()
{
    static std::recursive_mutex c_oLock;
    return c_oLock;
}

} // namespace kelp::gui
