/*
 * Builds guidance panes with no parent, so the caller must place or delete them; the vertical
 * scroll bar is always on, which keeps the text width steady as lines are added.
 */
#include "gui/ui/GuidancePaneFactory.h"

#include "gui/ui/GuidancePane.h"

namespace kelp::gui {

std::shared_ptr<GuidancePaneFactory> GuidancePaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void GuidancePaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

GuidancePane *GuidancePaneFactory::create(const QString &key, int maxLines, int height) const
{
    auto *pane = new GuidancePane(maxLines, height);
    _setDesc(pane, key);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return pane;
}

} // namespace kelp::gui
