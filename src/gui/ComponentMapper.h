// The keyed widgets of one owner (window, frame, dialog or mappable panel), sorted by key, and
// their localisation. Lives with its owner; GUI thread only, not synchronised.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::gui {

class ComponentMapper {
public:
    ComponentMapper() = default;
    ComponentMapper(const ComponentMapper &) = delete;
    ComponentMapper &operator=(const ComponentMapper &) = delete;

    // Files the component under its current objectName(); an entry with that key is replaced
    // (the replaced widget stays in its container). A component without a name, or a null one,
    // is refused: false, reported to the exception handler.
    bool addComponent(QObject *component);
    // The component filed under key; nullptr when none is, or when it has been destroyed.
    QObject *getComponent(const QString &key) const;
    template <class T> T *getComponentAs(const QString &key) const
    {
        return qobject_cast<T *>(getComponent(key));
    }
    // Removes the entry filed under the component's current name.
    void removeComponent(QObject *component);
    // Every key, ascending by UTF-16 code units; a copy, so the registry may change meanwhile.
    QStringList getKeyIterator() const;

    // Gives every filed component its tool tip and text from the text tables.
    void localize() const;

private:
    // QPointer so that a widget destroyed by its container reads back as absent rather than as
    // a dangling pointer.
    QMap<QString, QPointer<QObject>> i_cmpChild_m;
};

} // namespace kelp::gui
