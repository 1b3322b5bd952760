/*
 * Keeps two lists under one mutex: add and remove edit the recorded one, start copies it to the
 * attached one, and fire reads only the attached one. The connections start receives are held
 * until stop, which the destructor also runs.
 */
#include "gui/StoppableListenerList.h"

#include "gui/ComponentEvent.h"
#include "gui/IfComponentListener.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QObject>

namespace kelp::gui {

StoppableListenerList::~StoppableListenerList()
{
    stop();
}

void StoppableListenerList::add(const std::shared_ptr<IfComponentListener> &listener)
{
    if (!listener)
        return;
    QMutexLocker lock(&i_oLock);
    // Duplicates are kept: a listener added twice is told twice per event, and remove takes out
    // one entry per call.
    i_lstnr_l.append(listener);
}

void StoppableListenerList::remove(const std::shared_ptr<IfComponentListener> &listener)
{
    QMutexLocker lock(&i_oLock);
    i_lstnr_l.removeOne(listener);
}

QList<std::shared_ptr<IfComponentListener>> StoppableListenerList::getListeners() const
{
    QMutexLocker lock(&i_oLock);
    return i_lstnr_l;
}

void StoppableListenerList::start(const Connector &connect)
{
    if (i_bStarted)
        return;
    {
        // Released before connect runs, because the mutex is not recursive and a connector calling
        // add or getListeners would deadlock.
        QMutexLocker lock(&i_oLock);
        i_lstnrAttached_l = i_lstnr_l;
    }
    i_oConnection_l = connect();
    i_bStarted = true;
}

void StoppableListenerList::stop()
{
    if (!i_bStarted)
        return;
    for (const QMetaObject::Connection &connection : std::as_const(i_oConnection_l))
        QObject::disconnect(connection);
    i_oConnection_l.clear();
    QMutexLocker lock(&i_oLock);
    i_lstnrAttached_l.clear();
    i_bStarted = false;
}

void StoppableListenerList::fire(QObject *source, const ComponentEvent &event) const
{
    QList<std::shared_ptr<IfComponentListener>> attached;
    {
        // Held for the copy only, so notify can call back into this list. After a stop from within
        // notify, the rest of the copy is still told.
        QMutexLocker lock(&i_oLock);
        attached = i_lstnrAttached_l;
    }
    // A copy: a listener may stop the widget while it is being told.
    for (const std::shared_ptr<IfComponentListener> &listener : attached)
        listener->notify(source, event);
}

} // namespace kelp::gui
