// Makes list panes named by their key; settled, non-empty selections of the inner list reach
// the observer with the inner list (carrying the key) as source. Singleton; create on the GUI
// thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class ListPane;

class ListPaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ListPaneFactory> getInstance();
    static void disposeInstance();

    ListPane *create(const QString &key, IfComponentObserver *observer, int visibleRows) const;
    // items in order, selectedIndex selected (-1: none); filling reaches no one.
    ListPane *create(const QString &key, IfComponentObserver *observer, int visibleRows,
                     const QStringList &items, int selectedIndex) const;

private:
    friend class AbComponentFactory;
    ListPaneFactory() = default;

    static inline std::shared_ptr<ListPaneFactory> c_snglThis;
};

} // namespace kelp::gui
