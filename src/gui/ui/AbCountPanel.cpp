/*
 * Shows a count, with the total when one is set, in a right-aligned field beside its unit. The
 * unit text is looked up once in the constructor and kept in i_sUnit, so that _setCount can refill
 * the label after an absent count has emptied it.
 */
#include "gui/ui/AbCountPanel.h"

#include "gui/ui/ColumnTextField.h"
#include "gui/ui/WidgetUtil.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace kelp::gui {

AbCountPanel::AbCountPanel(int columns, const QString &unitKey, QWidget *parent)
    : QWidget(parent), i_sUnit(foundation::LiteralLocalizer::getString(unitKey))
{
    i_txtCount = new ColumnTextField(this);
    i_txtCount->setColumns(columns);
    i_txtCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i_txtCount->setReadOnly(true);
    i_lblUnit = new QLabel(i_sUnit, this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(1);
    grid->addWidget(i_txtCount, 0, 0);
    grid->addWidget(i_lblUnit, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // Only the field's column stretches, so extra width goes to the number and the unit stays next
    // to it.
    grid->setColumnStretch(0, 1);
}

void AbCountPanel::_setCount(std::optional<int> count)
{
    // Returns before the width is touched, so the field keeps the columns of the last count.
    if (!count) {
        i_txtCount->clear();
        i_lblUnit->clear();
        return;
    }
    const QString text =
        i_nmTotal ? foundation::JavaMessageFormat::format(QStringLiteral("{0} / {1}"),
                                                          {*count, *i_nmTotal})
                  : foundation::JavaMessageFormat::format(QStringLiteral("{0}"), {*count});
    i_txtCount->setText(text);
    // An earlier absent count emptied the label; a real count names its unit again.
    i_lblUnit->setText(i_sUnit);
    // Replaces the constructor's column count with one that follows the text: "5 / 120" has 7
    // characters and gets 5 columns, while "7" would give -1 and is raised to 1.
    i_txtCount->setColumns(std::max<int>(1, static_cast<int>(text.size()) - 2));
}

void AbCountPanel::clear()
{
    i_txtCount->clear();
}

void AbCountPanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
