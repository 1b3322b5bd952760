// Makes an exclusive group of check-box menu items (checkable actions); only an item becoming
// selected reaches the observer. Singleton; create on the GUI thread only. The caller owns the
// group, which owns its items.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QActionGroup;
class QIcon;

namespace kelp::gui {

class IfComponentObserver;

class CheckBoxMenuItemGroupFactory : public AbComponentFactory {
public:
    static std::shared_ptr<CheckBoxMenuItemGroupFactory> getInstance();
    static void disposeInstance();

    // Items named by their keys; item i gets icons[i] when the list is long enough.
    QActionGroup *create(const QStringList &keys, IfComponentObserver *observer) const;
    QActionGroup *create(const QStringList &keys, IfComponentObserver *observer,
                         const QList<QIcon> &icons) const;
    // Items without keys, by texts (and icons) or by icons only: they get no name.
    QActionGroup *create(IfComponentObserver *observer, const QStringList &texts,
                         const QList<QIcon> &icons) const;
    QActionGroup *create(IfComponentObserver *observer, const QList<QIcon> &icons) const;

private:
    QActionGroup *_create(qsizetype count, const QStringList &keys, const QStringList &texts,
                          const QList<QIcon> &icons, IfComponentObserver *observer) const;

private:
    friend class AbComponentFactory;
    CheckBoxMenuItemGroupFactory() = default;

    static inline std::shared_ptr<CheckBoxMenuItemGroupFactory> c_snglThis;
};

} // namespace kelp::gui
