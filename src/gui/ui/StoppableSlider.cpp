/*
 * Passes a slider's value changes to its change listeners, through a connection that startListener
 * makes and hands to the listener list.
 */
#include "gui/ui/StoppableSlider.h"

#include "gui/ComponentEvent.h"

namespace kelp::gui {

StoppableSlider::StoppableSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    // A toolkit slider of Java starts at 0..100, value 50.
    setRange(0, 100);
    setValue(50);
}

StoppableSlider::StoppableSlider(Qt::Orientation orientation, int minimum, int maximum, int value,
                                 QWidget *parent)
    : QSlider(orientation, parent)
{
    // The range must come before the value, because setValue clamps to the current range. With 0
    // to 500 and a value of 300, the reverse order would leave 99, the top of Qt's default range.
    setRange(minimum, maximum);
    setValue(value);
}

void StoppableSlider::addChangeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrChange_l.add(listener);
}

void StoppableSlider::removeChangeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lstnrChange_l.remove(listener);
}

void StoppableSlider::stopListener()
{
    i_lstnrChange_l.stop();
}

void StoppableSlider::startListener()
{
    i_lstnrChange_l.start([this] {
        return QList<QMetaObject::Connection>{
            connect(this, &QAbstractSlider::valueChanged, this, [this](int value) {
                i_lstnrChange_l.fire(this,
                                     ComponentEvent::of(ComponentEvent::Type::StateChanged, value));
            })};
    });
}

} // namespace kelp::gui
