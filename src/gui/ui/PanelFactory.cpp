/*
 * Makes empty, parentless widgets described by their key; until one is given a parent, the caller
 * must delete it.
 */
#include "gui/ui/PanelFactory.h"

#include <QtWidgets/QWidget>

namespace kelp::gui {

std::shared_ptr<PanelFactory> PanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void PanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QWidget *PanelFactory::create(const QString &key) const
{
    auto *panel = new QWidget();
    _setDesc(panel, key);
    return panel;
}

} // namespace kelp::gui
