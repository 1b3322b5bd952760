/*
 * Keeps an owner's widgets in a sorted map under the names they had when added, and hands the
 * living ones to the localizer in one batch. The map holds guarded pointers and owns no widget, so
 * an entry can outlast its widget.
 */
#include "gui/ComponentMapper.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/ui/ComponentLocalizer.h"

namespace kelp::gui {

using foundation::ExceptionUtil;
using foundation::SimpleExceptionHandler;

bool ComponentMapper::addComponent(QObject *component)
{
    bool result = false;
    try {
        if (!component)
            ExceptionUtil::abnormalReturn(QStringLiteral("no component"));
        const QString key = component->objectName();
        if (key.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("component without a key"));
        i_cmpChild_m.insert(key, QPointer<QObject>(component));
        result = true;
    } catch (...) {
        // Failures end here, so the caller sees only false and the map stays unchanged.
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

QObject *ComponentMapper::getComponent(const QString &key) const
{
    const auto found = i_cmpChild_m.constFind(key);
    return found == i_cmpChild_m.cend() ? nullptr : found.value().data();
}

void ComponentMapper::removeComponent(QObject *component)
{
    // Matches by name, not by pointer, so the widget must still bear the name it was filed under.
    if (component)
        i_cmpChild_m.remove(component->objectName());
}

QStringList ComponentMapper::getKeyIterator() const
{
    return i_cmpChild_m.keys();
}

void ComponentMapper::localize() const
{
    QMap<QString, QObject *> components;
    for (auto it = i_cmpChild_m.cbegin(); it != i_cmpChild_m.cend(); ++it) {
        // Destroyed widgets are skipped, so the localizer gets no null pointers.
        if (QObject *component = it.value().data())
            components.insert(it.key(), component);
    }
    foundation::ComponentLocalizer::getInstance().localizeFromMap(components);
}

} // namespace kelp::gui
