/*
 * Puts a caption, the time and its unit in one row, caption first, starting out cleared.
 */
#include "gui/ui/RemainTimePanel.h"

#include "gui/ui/ColumnTextField.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::gui {

using foundation::LiteralLocalizer;

RemainTimePanel::RemainTimePanel(int columns, QWidget *parent) : AbTimePanel(columns, parent)
{
    // The caption is two localized texts joined by a space, c001 before c000.
    i_lblCaption = new QLabel(
        foundation::JavaMessageFormat::format(
            QStringLiteral("{0} {1}"), {LiteralLocalizer::getString(QStringLiteral("c001")),
                                        LiteralLocalizer::getString(QStringLiteral("c000"))}),
        this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // One pixel separates all three columns, so no spacer items are needed.
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_lblCaption, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(i_txtTime, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(i_lblUnit, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);
    // Runs after the row is built, so the panel first shows without a time.
    clear();
}

} // namespace kelp::gui
