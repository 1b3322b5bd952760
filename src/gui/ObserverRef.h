// How a forwarding listener holds its observer: a plain pointer, plus a guard when the observer
// is a QObject, so events that arrive while the owner is being destroyed are dropped instead of
// reaching a half-destroyed object. Copyable value; GUI thread only.
#pragma once

#include <QtCore/QPointer>

namespace kelp::gui {

class IfComponentObserver;
struct ComponentEvent;

class ObserverRef {
public:
    ObserverRef() = default;
    explicit ObserverRef(IfComponentObserver *observer);

    bool isNull() const;
    IfComponentObserver *get() const;
    // Calls observer->update(source, event) while the observer is alive.
    void forward(QObject *source, const ComponentEvent &event) const;

private:
    IfComponentObserver *i_obsvr = nullptr;
    bool i_bGuarded = false;
    QPointer<QObject> i_oGuard;
};

} // namespace kelp::gui
