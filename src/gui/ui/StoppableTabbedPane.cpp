#include "gui/ui/StoppableTabbedPane.h"

#include "gui/ComponentEvent.h"

namespace kelp::gui {

StoppableTabbedPane::StoppableTabbedPane(QWidget *parent) : QTabWidget(parent) {}

StoppableTabbedPane::StoppableTabbedPane(QTabWidget::TabPosition placement, QWidget *parent)
    : QTabWidget(parent)
{
    setTabPosition(placement);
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
