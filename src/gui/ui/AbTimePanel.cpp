/*
 * Shows a duration in a read-only field with its unit in a label beside it. setTime takes the
 * value, the unit index and the number of decimals from ProgressTimeCalc, then formats and shows
 * them. A missing time empties both widgets, whereas clear() empties the field but shows the
 * minute unit. The label keeps room for its widest unit, measured again when the font or style
 * changes.
 */
#include "gui/ui/AbTimePanel.h"

#include "gui/ProgressTimeCalc.h"
#include "gui/ui/ColumnTextField.h"
#include "gui/ui/WidgetUtil.h"

#include "foundation/lang/JavaDecimalFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace kelp::gui {

using foundation::LiteralLocalizer;

AbTimePanel::AbTimePanel(int columns, QWidget *parent)
    : QWidget(parent), i_fmtDecimal(std::make_unique<foundation::JavaDecimalFormat>(
                           foundation::JavaDecimalFormat::numberInstance(QLocale())))
{
    // The order must match the unit indices of ProgressTimeCalc, because iUnit and IDX_MINUTE are
    // used as positions in this list.
    i_sUnit_a = {LiteralLocalizer::getString(QStringLiteral("u053")),
                 LiteralLocalizer::getString(QStringLiteral("u052")),
                 LiteralLocalizer::getString(QStringLiteral("u051"))};
    i_txtTime = new ColumnTextField(this);
    i_txtTime->setColumns(columns);
    i_txtTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i_txtTime->setReadOnly(true);
    i_lblUnit = new QLabel(this);
    _fitUnitLabel();
}

void AbTimePanel::_fitUnitLabel()
{
    // The label is as wide as its widest unit whatever it shows, so that a time going from
    // seconds to minutes (or to none) moves nothing beside the panel.
    const QString shown = i_lblUnit->text();
    int widest = 0;
    for (const QString &unit : std::as_const(i_sUnit_a)) {
        i_lblUnit->setText(unit);
        widest = std::max(widest, i_lblUnit->sizeHint().width());
    }
    // Measuring overwrote the label's text, so the unit on show is put back.
    i_lblUnit->setText(shown);
    i_lblUnit->setMinimumWidth(widest);
}

void AbTimePanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        _fitUnitLabel();
}

AbTimePanel::~AbTimePanel() = default;

void AbTimePanel::setTime(std::optional<qint64> ms)
{
    if (!ms) {
        i_txtTime->clear();
        i_lblUnit->clear();
        return;
    }
    const ProgressTimeCalc::Shown shown = ProgressTimeCalc::calc(*ms);
    if (i_fmtDecimal->getMaximumFractionDigits() != shown.iFractionDigits ||
        i_fmtDecimal->getMinimumFractionDigits() != shown.iFractionDigits) {
        // Minimum and maximum are set alike, so trailing zeros stay: with one digit, 5 shows as
        // 5.0 in an English locale.
        i_fmtDecimal->setMinimumFractionDigits(shown.iFractionDigits);
        i_fmtDecimal->setMaximumFractionDigits(shown.iFractionDigits);
    }
    i_txtTime->setText(i_fmtDecimal->formatAsObject(shown.dValue));
    // value() gives an empty string for an index outside the list, where operator[] would not be
    // checked in a release build.
    i_lblUnit->setText(i_sUnit_a.value(shown.iUnit));
}

void AbTimePanel::clear()
{
    i_txtTime->clear();
    i_lblUnit->setText(i_sUnit_a.value(ProgressTimeCalc::IDX_MINUTE));
}

void AbTimePanel::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

} // namespace kelp::gui
