// The listener protocol of the stoppable widgets: listeners are only recorded; startListener
// connects the widget's notifications and attaches every recorded listener at once,
// stopListener disconnects them. Both are idempotent. Owned by its widget; GUI thread only
// (the list itself is guarded, so a listener may be recorded from elsewhere).
#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>

#include <functional>
#include <memory>

class QObject;

namespace kelp::gui {

class IfComponentListener;
struct ComponentEvent;

class StoppableListenerList {
public:
    using Connector = std::function<QList<QMetaObject::Connection>()>;

    StoppableListenerList() = default;
    ~StoppableListenerList();
    StoppableListenerList(const StoppableListenerList &) = delete;
    StoppableListenerList &operator=(const StoppableListenerList &) = delete;

    // Appends to the recorded list; a started widget notifies it after the next stop/start.
    void add(const std::shared_ptr<IfComponentListener> &listener);
    // Removes from the recorded list only; a listener attached now stays attached until stop.
    void remove(const std::shared_ptr<IfComponentListener> &listener);
    QList<std::shared_ptr<IfComponentListener>> getListeners() const;

    // Attaches the recorded listeners and makes the connections connect returns; nothing when
    // already started, so each event reaches a listener once however often start is called.
    void start(const Connector &connect);
    // Breaks the connections and detaches every listener; nothing when already stopped.
    void stop();
    bool isStarted() const { return i_bStarted; }

    // Tells the attached listeners, in registration order.
    void fire(QObject *source, const ComponentEvent &event) const;

private:
    mutable QMutex i_oLock;
    QList<std::shared_ptr<IfComponentListener>> i_lstnr_l;
    QList<std::shared_ptr<IfComponentListener>> i_lstnrAttached_l;
    QList<QMetaObject::Connection> i_oConnection_l;
    bool i_bStarted = false;
};

} // namespace kelp::gui
