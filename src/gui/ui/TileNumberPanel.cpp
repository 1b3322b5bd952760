/*
 * Shows a tile's two coordinates in a read-only field beside a localised caption, laid out in one
 * grid row and filled in by the constructor.
 */
#include "gui/ui/TileNumberPanel.h"

#include "gui/ui/ColumnTextField.h"
#include "gui/ui/WidgetUtil.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace kelp::gui {

TileNumberPanel::TileNumberPanel(const QPoint &tile, int columns, QWidget *parent) : QWidget(parent)
{
    i_txtTimes = new ColumnTextField(this);
    i_txtTimes->setColumns(columns);
    i_txtTimes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    i_txtTimes->setReadOnly(true);
    i_lblUnit = new QLabel(foundation::LiteralLocalizer::getString(QStringLiteral("c843")), this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_txtTimes, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Spare width goes to the field; the caption stays right beside it.
    grid->setColumnStretch(0, 1);
    const QString text = foundation::JavaMessageFormat::format(
        QStringLiteral("{0,number,##} - {1,number,##}"), {tile.x(), tile.y()});
    i_txtTimes->setText(text);
    // This replaces the column count set above. Tile (3, 12) reads "3 - 12", six characters, so
    // the field gets 4 columns; max keeps the count from falling below 1.
    i_txtTimes->setColumns(std::max<int>(1, static_cast<int>(text.size()) - 2));
}

void TileNumberPanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
