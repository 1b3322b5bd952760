// Makes stoppable check boxes named by their key, whose selections and deselections reach the
// observer. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QAbstractButton;
class QIcon;

namespace kelp::gui {

class IfComponentObserver;
class StoppableCheckBox;

class CheckBoxFactory : public AbComponentFactory {
public:
    static std::shared_ptr<CheckBoxFactory> getInstance();
    static void disposeInstance();

    // The check box's item listener forwards every item event; recorded, then started.
    StoppableCheckBox *create(const QString &key, IfComponentObserver *observer) const;
    StoppableCheckBox *create(const QString &key, IfComponentObserver *observer,
                              const QIcon &icon) const;
    // selectedIcon shows while the box is checked.
    StoppableCheckBox *create(const QString &key, IfComponentObserver *observer, const QIcon &icon,
                              const QIcon &selectedIcon) const;

private:
    friend class AbComponentFactory;
    CheckBoxFactory() = default;

    static inline std::shared_ptr<CheckBoxFactory> c_snglThis;
};

// Shows the selected icon on a check box or radio button while it is checked, the plain icon
// otherwise.
void showSelectedIcon(QAbstractButton *button, const QIcon &icon, const QIcon &selectedIcon);

} // namespace kelp::gui
