#include "gui/ui/MappableWalk.h"

#include "gui/ComponentMapper.h"
#include "gui/ui/AbMappablePanel.h"

namespace kelp::gui {

void MappableWalk::loadProperty(const ComponentMapper &mapper)
{
    for (const QString &key : mapper.getKeyIterator()) {
        // Widgets that are not panels carry no settings of their own here.
        if (auto *panel = qobject_cast<AbMappablePanel *>(mapper.getComponent(key)))
            panel->loadProperty();
    }
}

void MappableWalk::updateProperty(const ComponentMapper &mapper)
{
    for (const QString &key : mapper.getKeyIterator()) {
        if (auto *panel = qobject_cast<AbMappablePanel *>(mapper.getComponent(key)))
            panel->updateProperty();
    }
}

} // namespace kelp::gui
