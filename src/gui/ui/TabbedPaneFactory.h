// Makes stoppable tabbed panes named by their key; every page change reaches the observer,
// each after a throttled memory reclaim (switching pages is when big panels are dropped).
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QWidget;

namespace kelp::gui {

class IfComponentObserver;
class StoppableTabbedPane;

class TabbedPaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<TabbedPaneFactory> getInstance();
    static void disposeInstance();

    // Tabs on top by default. The listener is started before tabs are added, so adding them
    // and selecting the index reach the observer. Each tab is titled by its page's name (key)
    // until localisation retitles it; a tabable panel is told its tabbed pane.
    StoppableTabbedPane *create(const QString &key, IfComponentObserver *observer) const;
    StoppableTabbedPane *create(const QString &key, IfComponentObserver *observer,
                                int tabPlacement) const;
    StoppableTabbedPane *create(const QString &key, IfComponentObserver *observer,
                                const QList<QWidget *> &tabs, int selectedIndex) const;
    // tabPlacement: a QTabWidget::TabPosition.
    StoppableTabbedPane *create(const QString &key, IfComponentObserver *observer,
                                const QList<QWidget *> &tabs, int selectedIndex,
                                int tabPlacement) const;

private:
    friend class AbComponentFactory;
    TabbedPaneFactory() = default;

    static inline std::shared_ptr<TabbedPaneFactory> c_snglThis;
};

} // namespace kelp::gui
