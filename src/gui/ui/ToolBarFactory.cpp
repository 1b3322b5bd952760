/*
 * Builds a parentless tool bar, names it and sets its orientation; the shorter create passes
 * Qt::Horizontal to the longer one.
 */
#include "gui/ui/ToolBarFactory.h"

#include <QtWidgets/QToolBar>

namespace kelp::gui {

std::shared_ptr<ToolBarFactory> ToolBarFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ToolBarFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QToolBar *ToolBarFactory::create(const QString &key) const
{
    return create(key, Qt::Horizontal);
}

QToolBar *ToolBarFactory::create(const QString &key, Qt::Orientation orientation) const
{
    auto *bar = new QToolBar();
    _setDesc(bar, key);
    bar->setOrientation(orientation);
    // Stops the bar from becoming a separate window; its movable property is left at Qt's default.
    bar->setFloatable(false);
    return bar;
}

} // namespace kelp::gui
