// Makes an exclusive group of stoppable radio buttons, one per key and named by it; only a
// button becoming selected reaches the observer. Singleton; create on the GUI thread only. The
// caller owns the group and files and lays out each of its buttons.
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

class RadioButtonGroupFactory : public AbComponentFactory {
public:
    static std::shared_ptr<RadioButtonGroupFactory> getInstance();
    static void disposeInstance();

    // No keys give an empty group. Button i gets icons[i] and selectedIcons[i] when the lists
    // are long enough. One listener, shared by all buttons, each button started.
    QButtonGroup *create(const QStringList &keys, IfComponentObserver *observer) const;
    QButtonGroup *create(const QStringList &keys, IfComponentObserver *observer,
                         const QList<QIcon> &icons) const;
    QButtonGroup *create(const QStringList &keys, IfComponentObserver *observer,
                         const QList<QIcon> &icons, const QList<QIcon> &selectedIcons) const;

private:
    friend class AbComponentFactory;
    RadioButtonGroupFactory() = default;

    static inline std::shared_ptr<RadioButtonGroupFactory> c_snglThis;
};

} // namespace kelp::gui
