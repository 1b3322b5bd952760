/*
 * Builds a pane, names it, then attaches the observer to the inner list through a filter and
 * starts the list's listeners. Both create methods share that last stage in equip, so an initial
 * selection is already in place before any observer is attached.
 */
#include "gui/ui/ListPaneFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ForwardingListener.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/StoppableList.h"

namespace kelp::gui {

std::shared_ptr<ListPaneFactory> ListPaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ListPaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

namespace {

// The list pane's selection listener: nothing while a drag adjusts the selection, nothing
// when the selection becomes empty.
bool settledSelection(QObject *source, const ComponentEvent &event)
{
    // The cast gives null for any other kind of source, and the event is then dropped. While a
    // drag moves from row 2 to row 5, events flagged as adjusting are held back; one without the
    // flag passes if a row is selected.
    auto *list = qobject_cast<StoppableList *>(source);
    return list && !event.bAdjusting && !list->isSelectionEmpty();
}

ListPane *equip(ListPane *pane, IfComponentObserver *observer)
{
    StoppableList *list = pane->getList();
    if (observer)
        list->addListSelectionListener(
            std::make_shared<ForwardingListener>(observer, &settledSelection));
    // Listeners are started even without an observer, so ones added later by other code are not
    // left stopped.
    list->startListener();
    return pane;
}

} // namespace

ListPane *ListPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                  int visibleRows) const
{
    auto *pane = new ListPane(visibleRows);
    _setDesc(pane, key);
    return equip(pane, observer);
}

ListPane *ListPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                  int visibleRows, const QStringList &items,
                                  int selectedIndex) const
{
    auto *pane = new ListPane(visibleRows, items, selectedIndex);
    _setDesc(pane, key);
    return equip(pane, observer);
}

} // namespace kelp::gui
