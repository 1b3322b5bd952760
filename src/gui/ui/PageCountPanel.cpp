/*
 * Shows an optional page count and has the parent's layout recalculated when a count is present.
 */
#include "gui/ui/PageCountPanel.h"

#include <QtWidgets/QLayout>

namespace kelp::gui {

PageCountPanel::PageCountPanel(int columns, QWidget *parent)
    : AbCountPanel(columns, QStringLiteral("u061"), parent)
{
    clear();
}

void PageCountPanel::setPage(std::optional<int> page)
{
    _setCount(page);
    if (!page)
        return;
    // Drops the layout's cached sizes.
    if (QWidget *owner = parentWidget(); owner && owner->layout())
        owner->layout()->invalidate();
}

} // namespace kelp::gui
