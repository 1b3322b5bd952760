/*
 * Passes a widget's events on to the observer held in the ObserverRef, after an optional filter
 * has agreed.
 */
#include "gui/ForwardingListener.h"

#include "gui/ComponentEvent.h"

namespace kelp::gui {

ForwardingListener::ForwardingListener(IfComponentObserver *observer, Filter filter)
    : i_oObserver(observer), i_fnFilter(std::move(filter))
{
}

void ForwardingListener::notify(QObject *source, const ComponentEvent &event)
{
    // The filter is tested for emptiness first, since calling an empty std::function throws.
    if (i_fnFilter && !i_fnFilter(source, event))
        return;
    i_oObserver.forward(source, event);
}

bool ForwardingListener::onlySelected(QObject *, const ComponentEvent &event)
{
    return event.eType == ComponentEvent::Type::ItemSelected;
}

} // namespace kelp::gui
