// Makes popup menus named by their key; the notice that the menu is about to show reaches the
// observer, after its entries bound to actions are greyed by their checkers. Singleton; create
// on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QMenu;
class QVariant;
template <typename T> class QList;
using QVariantList = QList<QVariant>;

namespace kelp::gui {

class IfComponentObserver;

class PopupMenuFactory : public AbComponentFactory {
public:
    static std::shared_ptr<PopupMenuFactory> getInstance();
    static void disposeInstance();

    QMenu *create(const QString &key) const;
    QMenu *create(const QString &key, IfComponentObserver *observer) const;
    // Entries as MenuFactory takes them.
    QMenu *create(const QString &key, IfComponentObserver *observer,
                  const QVariantList &entries) const;

private:
    friend class AbComponentFactory;
    PopupMenuFactory() = default;

    static inline std::shared_ptr<PopupMenuFactory> c_snglThis;
};

} // namespace kelp::gui
