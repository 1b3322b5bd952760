#include "gui/ui/ScrollPaneFactory.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace kelp::gui {

std::shared_ptr<ScrollPaneFactory> ScrollPaneFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ScrollPaneFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QScrollArea *ScrollPaneFactory::create(const QString &key, Qt::ScrollBarPolicy horizontal,
                                       Qt::ScrollBarPolicy vertical) const
{
    auto *pane = new QScrollArea();
    _setDesc(pane, key);
    pane->setHorizontalScrollBarPolicy(horizontal);
    pane->setVerticalScrollBarPolicy(vertical);
    pane->horizontalScrollBar()->setSingleStep(20);
    pane->verticalScrollBar()->setSingleStep(20);
    // Java's viewport stretches a smaller view to fill it.
    pane->setWidgetResizable(true);
    return pane;
}

} // namespace kelp::gui
