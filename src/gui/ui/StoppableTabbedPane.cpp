#include "gui/ui/StoppableTabbedPane.h"

#include "gui/ComponentEvent.h"

#include <QtCore/QEvent>
#include <QtWidgets/QTabBar>

namespace kelp::gui {

StoppableTabbedPane::StoppableTabbedPane(QWidget *parent) : QTabWidget(parent) {}

StoppableTabbedPane::StoppableTabbedPane(QTabWidget::TabPosition placement, QWidget *parent)
    : QTabWidget(parent)
{
    setTabPosition(placement);
}

StoppableTabbedPane::Placement StoppableTabbedPane::_placement() const
{
    const QTabBar *bar = tabBar();
    return Placement{size(),        bar->sizeHint(), bar->minimumSizeHint(), count(),
                     tabPosition(), tabShape(),      documentMode()};
}

bool StoppableTabbedPane::event(QEvent *event)
{
    // The base lays the pane out again on every layout request and repaints all of it, pages
    // included, though a page's own layout changed only its size hint. Corner widgets are not
    // used on these panes.
    if (event->type() != QEvent::LayoutRequest || !isVisible() || cornerWidget(Qt::TopLeftCorner) ||
        cornerWidget(Qt::TopRightCorner))
        return QTabWidget::event(event);
    const Placement now = _placement();
    if (i_oPlaced == now) {
        updateGeometry();
        return QWidget::event(event);
    }
    const bool done = QTabWidget::event(event);
    i_oPlaced = _placement();
    return done;
}

void StoppableTabbedPane::addChangeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrChange_l.add(listener);
}

void StoppableTabbedPane::removeChangeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrChange_l.remove(listener);
}

void StoppableTabbedPane::stopListener()
{
    i_lstnrChange_l.stop();
}

void StoppableTabbedPane::startListener()
{
    i_lstnrChange_l.start([this] {
        return QList<QMetaObject::Connection>{
            connect(this, &QTabWidget::currentChanged, this, [this](int index) {
                i_lstnrChange_l.fire(this,
                                     ComponentEvent::of(ComponentEvent::Type::StateChanged, index));
            })};
    });
}

} // namespace kelp::gui
