/*
 * Builds the count panel with its unit label and clears it.
 */
#include "gui/ui/TimesCountPanel.h"

namespace kelp::gui {

TimesCountPanel::TimesCountPanel(int columns, QWidget *parent)
    : AbCountPanel(columns, QStringLiteral("u071"), parent)
{
    clear();
}

} // namespace kelp::gui
