/*
 * Records at construction whether the observer is a QObject, because an empty guard alone cannot
 * tell a destroyed observer from one that never was a QObject. isNull and forward both rely on get
 * for that test.
 */
#include "gui/ObserverRef.h"

#include "gui/IfComponentObserver.h"

#include <QtCore/QObject>

namespace kelp::gui {

ObserverRef::ObserverRef(IfComponentObserver *observer) : i_obsvr(observer)
{
    if (auto *object = dynamic_cast<QObject *>(observer)) {
        i_bGuarded = true;
        i_oGuard = object;
    }
}

bool ObserverRef::isNull() const
{
    return !get();
}

IfComponentObserver *ObserverRef::get() const
{
    if (i_bGuarded && !i_oGuard)
        return nullptr;
    return i_obsvr;
}

void ObserverRef::forward(QObject *source, const ComponentEvent &event) const
{
    if (IfComponentObserver *observer = get())
        observer->update(source, event);
}

} // namespace kelp::gui
