/*
 * Shows a byte count as a number and a unit label side by side, choosing between two units by
 * size. The constructor prepares the formatter, unit texts and child widgets and ends in the
 * cleared state; setFileSize then fills both widgets together.
 */
#include "gui/ui/FileSizePanel.h"

#include "gui/ui/ColumnTextField.h"
#include "gui/ui/WidgetUtil.h"

#include "foundation/lang/JavaDecimalFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace kelp::gui {

using foundation::LiteralLocalizer;

FileSizePanel::FileSizePanel(int columns, QWidget *parent)
    : QWidget(parent), i_fmtDecimal(std::make_unique<foundation::JavaDecimalFormat>(
                           foundation::JavaDecimalFormat::numberInstance(QLocale())))
{
    // Equal minimum and maximum fix the number at two decimals, so 1536 bytes give 1.5 and are
    // shown with a padding zero. The separators follow the default locale at construction.
    i_fmtDecimal->setMinimumFractionDigits(2);
    i_fmtDecimal->setMaximumFractionDigits(2);
    // The order matters: setFileSize and clearSize pick the unit by index, 0 for kilobytes and 1
    // for megabytes.
    i_sUnit_a = {LiteralLocalizer::getString(QStringLiteral("u032")),
                 LiteralLocalizer::getString(QStringLiteral("u033"))};
    i_numSize = new ColumnTextField(this);
    i_numSize->setColumns(columns);
    i_numSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i_numSize->setReadOnly(true);
    i_lblUnit = new QLabel(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(5);
    grid->addWidget(i_numSize, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    // Comes last because it uses both child widgets and the unit list.
    clearSize();
}

FileSizePanel::~FileSizePanel() = default;

void FileSizePanel::setFileSize(std::optional<qint64> bytes)
{
    if (!bytes) {
        i_numSize->clear();
        i_lblUnit->clear();
        return;
    }
    // No gigabyte step: large files show thousands of megabytes.
    const double kb = static_cast<double>(*bytes) / 1024.0;
    const double mb = kb / 1024.0;
    // The switch is made on the unrounded value. 1048576 bytes are exactly 1.0 and show as
    // megabytes; one byte less stays in kilobytes and rounds to 1024.00. Zero and negative counts
    // also stay in kilobytes.
    const bool useMb = mb >= 1.0;
    i_numSize->setText(i_fmtDecimal->formatAsObject(useMb ? mb : kb));
    i_lblUnit->setText(i_sUnit_a.value(useMb ? 1 : 0));
}

void FileSizePanel::clearSize()
{
    i_numSize->clear();
    // Unlike setFileSize with an absent value, this leaves a unit visible next to the empty field.
    i_lblUnit->setText(i_sUnit_a.value(0));
}

void FileSizePanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
