#include "gui/ui/TabbedPaneFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"
#include "gui/IfComponentListener.h"
#include "gui/ui/AbTabablePanel.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "foundation/monitors/MemStatControler.h"

#include <QtWidgets/QTabBar>

namespace kelp::gui {

std::shared_ptr<TabbedPaneFactory> TabbedPaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void TabbedPaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

namespace {

// The tabbed pane's change listener: reclaims memory when the operator changes the tab of a
// shown pane, then forwards every change. A pane that is still being built (its tabs added, its
// first tab chosen) is not shown yet and reclaims nothing.
class TabChangeListener final : public IfComponentListener {
public:
    explicit TabChangeListener(IfComponentObserver *observer) : i_oObserver(observer) {}
    void notify(QObject *source, const ComponentEvent &event) override
    {
        const auto *pane = qobject_cast<const QWidget *>(source);
        if (!pane || pane->isVisible())
            foundation::MemStatControler::getInstance().invokeGc();
        i_oObserver.forward(source, event);
    }

private:
    ObserverRef i_oObserver;
};

} // namespace

StoppableTabbedPane *TabbedPaneFactory::create(const QString &key,
                                               IfComponentObserver *observer) const
{
    return create(key, observer, {}, -1, QTabWidget::North);
}

StoppableTabbedPane *TabbedPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                               int tabPlacement) const
{
    return create(key, observer, {}, -1, tabPlacement);
}

StoppableTabbedPane *TabbedPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                               const QList<QWidget *> &tabs,
                                               int selectedIndex) const
{
    return create(key, observer, tabs, selectedIndex, QTabWidget::North);
}

StoppableTabbedPane *TabbedPaneFactory::create(const QString &key, IfComponentObserver *observer,
                                               const QList<QWidget *> &tabs, int selectedIndex,
                                               int tabPlacement) const
{
    auto *pane = new StoppableTabbedPane(static_cast<QTabWidget::TabPosition>(tabPlacement));
    _setDesc(pane, key);
    // Java wraps tabs onto further rows; Qt's tab bar has one row, so it shows every tab
    // whole instead of hiding some behind scroll buttons.
    pane->setUsesScrollButtons(false);
    pane->setElideMode(Qt::ElideNone);
    if (observer)
        pane->addChangeListener(std::make_shared<TabChangeListener>(observer));
    pane->startListener();
    for (QWidget *tab : tabs) {
        if (!tab)
            continue;
        pane->addTab(tab, tab->objectName());
        if (auto *tabable = qobject_cast<AbTabablePanel *>(tab))
            tabable->setParentTab(pane);
    }
    if (selectedIndex >= 0 && selectedIndex < pane->count())
        pane->setCurrentIndex(selectedIndex);
    return pane;
}

} // namespace kelp::gui
