// Makes table panes named by their key (the pane, its table and the header alike); presses,
// header presses, released keys and settled selections reach the observer, and a given popup
// menu opens on the popup gesture. Singleton; create on the GUI thread only. The caller owns
// what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QMenu;

namespace kelp::gui {

class IfComponentObserver;
class TablePane;

class TablePaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<TablePaneFactory> getInstance();
    static void disposeInstance();

    TablePane *create(const QString &key) const;
    TablePane *create(const QString &key, IfComponentObserver *observer) const;
    // The popup gesture over the table shows popup and is not forwarded.
    TablePane *create(const QString &key, IfComponentObserver *observer, QMenu *popup) const;

private:
    friend class AbComponentFactory;
    TablePaneFactory() = default;

    static inline std::shared_ptr<TablePaneFactory> c_snglThis;
};

} // namespace kelp::gui
