// Makes an exclusive group of toggle buttons, one per key and named by it; only a button
// becoming selected reaches the observer. Singleton; create on the GUI thread only. The caller
// owns the group and files and lays out each of its buttons.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QButtonGroup;
class QIcon;

namespace kelp::gui {

class IfComponentObserver;

class ToggleButtonGroupFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ToggleButtonGroupFactory> getInstance();
    static void disposeInstance();

    QButtonGroup *create(const QStringList &keys, IfComponentObserver *observer) const;
    QButtonGroup *create(const QStringList &keys, IfComponentObserver *observer,
                         const QList<QIcon> &icons) const;

private:
    friend class AbComponentFactory;
    ToggleButtonGroupFactory() = default;

    static inline std::shared_ptr<ToggleButtonGroupFactory> c_snglThis;
};

} // namespace kelp::gui
