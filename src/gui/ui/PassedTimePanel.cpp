/*
 * Puts the time, its unit and a caption, in that order, in one row, starting out cleared.
 */
#include "gui/ui/PassedTimePanel.h"

#include "gui/ui/ColumnTextField.h"

#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::gui {

PassedTimePanel::PassedTimePanel(int columns, QWidget *parent) : AbTimePanel(columns, parent)
{
    i_lblCaption =
        new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("c002")), this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // With no grid spacing, the spacer items alone set the gaps: 1 pixel before the unit and 5
    // before the caption.
    grid->setHorizontalSpacing(0);
    grid->addWidget(i_txtTime, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addItem(new QSpacerItem(1, 0, QSizePolicy::Fixed), 0, 1);
    grid->addWidget(i_lblUnit, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addItem(new QSpacerItem(5, 0, QSizePolicy::Fixed), 0, 3);
    grid->addWidget(i_lblCaption, 0, 4, Qt::AlignLeft | Qt::AlignVCenter);
    // Comes last, once all the widgets exist.
    clear();
}

} // namespace kelp::gui
