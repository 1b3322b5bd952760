/*
 * Builds image components with no parent, so the caller must place or delete them; the key-only
 * create passes a null image, which leaves just the frame until setImage supplies one.
 */
#include "gui/ui/ImageComponentFactory.h"

#include "gui/ui/ImageComponent.h"

#include <QtGui/QImage>

namespace kelp::gui {

std::shared_ptr<ImageComponentFactory> ImageComponentFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ImageComponentFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

ImageComponent *ImageComponentFactory::create(const QString &key) const
{
    return create(key, QImage());
}

ImageComponent *ImageComponentFactory::create(const QString &key, const QImage &image) const
{
    auto *component = new ImageComponent(image);
    _setDesc(component, key);
    component->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    component->setLineWidth(2);
    return component;
}

} // namespace kelp::gui
