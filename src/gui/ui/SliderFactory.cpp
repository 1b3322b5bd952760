/*
 * Builds sliders under their key, forwards their changes to the observer if there is one, and
 * returns them with listening started.
 */
#include "gui/ui/SliderFactory.h"

#include "gui/ForwardingListener.h"
#include "gui/ui/StoppableSlider.h"

namespace kelp::gui {

std::shared_ptr<SliderFactory> SliderFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void SliderFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

StoppableSlider *SliderFactory::create(const QString &key, IfComponentObserver *observer,
                                       Qt::Orientation orientation) const
{
    // Without a range given, the slider runs from 0 to 100 and starts in the middle.
    return create(key, observer, orientation, 0, 100, 50);
}

StoppableSlider *SliderFactory::create(const QString &key, IfComponentObserver *observer,
                                       Qt::Orientation orientation, int minimum, int maximum,
                                       int value) const
{
    // The start value goes in through the constructor, before the forwarding listener is added, so
    // the observer is not told of it.
    auto *slider = new StoppableSlider(orientation, minimum, maximum, value);
    _setDesc(slider, key);
    if (observer)
        slider->addChangeListener(std::make_shared<ForwardingListener>(observer));
    slider->startListener();
    return slider;
}

} // namespace kelp::gui
