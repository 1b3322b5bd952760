/*
 * Builds viewer canvases without a parent; the sized variant goes through the plain one, so naming
 * happens in a single place.
 */
#include "gui/ui/StrategicViewerFactory.h"

#include "gui/ui/StrategicViewer.h"

namespace kelp::gui {

std::shared_ptr<StrategicViewerFactory> StrategicViewerFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void StrategicViewerFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

StrategicViewer *StrategicViewerFactory::create(const QString &key) const
{
    auto *viewer = new StrategicViewer;
    _setDesc(viewer, key);
    return viewer;
}

StrategicViewer *StrategicViewerFactory::create(const QString &key, int width, int height) const
{
    StrategicViewer *viewer = create(key);
    // Both are set: the fixed size pins what layouts may give, the preferred one is what the
    // viewer asks for.
    viewer->setPreferredSize(QSize(width, height));
    viewer->setFixedSize(width, height);
    return viewer;
}

} // namespace kelp::gui
