#include "gui/ui/NumberSpinner.h"

#include "foundation/values/SizeCalc.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/WidgetUtil.h"

#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace kelp::gui {

bool NumberSpinner::IgnoreSpinnerNumberModel::setValue(double value)
{
    if (value == i_dValue)
        return false;
    i_dValue = value;
    return true;
}

void NumberSpinner::IgnoreSpinnerNumberModel::setStepSize(std::optional<double> step)
{
    if (!step)
        throw std::invalid_argument("null stepSize");
    i_dStepSize = *step;
}

NumberSpinner::NumberSpinner(int decimal, int columns, QWidget *parent)
    : QAbstractSpinBox(parent),
      // Java's Double.MIN_VALUE: no real previous value can equal it by chance.
      i_dAdjustValue(std::numeric_limits<double>::denorm_min())
{
    setKeyboardTracking(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Enter and focus loss take the typed text; what does not parse gives way to the last
    // valid value, and an emptied text shows the value again.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (getTextField()->text().trimmed().isEmpty() || !commitEdit())
            _showValue();
    });
    setDecimal(decimal);
    setColumns(columns);
    _showValue();
}

NumberSpinner::~NumberSpinner()
{
    emit disposing();
}

void NumberSpinner::stopListener()
{
    i_lsnrThis_l.stop();
}

void NumberSpinner::startListener()
{
    // The spinner fires its listeners itself, after the limit check.
    i_lsnrThis_l.start([] { return QList<QMetaObject::Connection>{}; });
}

void NumberSpinner::setStepSize(double step)
{
    _setStepSize(step);
}

void NumberSpinner::_setStepSize(double step)
{
    // A step change is no value change: the model tells nobody.
    i_oModel.setStepSize(step);
}

double NumberSpinner::magnitude(double x)
{
    const double whole = std::trunc(std::fabs(x));
    std::int64_t integer = std::numeric_limits<std::int64_t>::max();
    if (whole < 9.2e18)
        integer = static_cast<std::int64_t>(whole);
    const int digits = static_cast<int>(QString::number(integer).size());
    return std::pow(10.0, digits - 1);
}

void NumberSpinner::_capStep()
{
    // Only lowers, so a minimum set before the maximum may leave the step small.
    double cap = 0.0;
    if (i_dMinimum)
        cap = std::max(cap, magnitude(*i_dMinimum));
    if (i_dMaximum)
        cap = std::max(cap, magnitude(*i_dMaximum));
    if (getStepSize() > cap)
        _setStepSize(cap);
}

void NumberSpinner::setMinimum(double minimum)
{
    i_dMinimum = minimum;
    _capStep();
    _checkLimit();
}

void NumberSpinner::setMaximum(double maximum)
{
    i_dMaximum = maximum;
    _capStep();
    _checkLimit();
}

void NumberSpinner::setDecimal(int decimal)
{
    i_iDcmls = std::max(0, decimal);
    const double unit = std::pow(10.0, -i_iDcmls);
    if (unit > getStepSize())
        _setStepSize(unit);
    _showValue();
}

void NumberSpinner::setColumns(int columns)
{
    i_iColumns = std::max(0, columns);
    updateGeometry();
}

void NumberSpinner::addListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lsnrThis_l.add(listener);
}

void NumberSpinner::removeListener(const std::shared_ptr<IfComponentListener> &listener)
{
    i_lsnrThis_l.remove(listener);
}

QLineEdit *NumberSpinner::getTextField() const
{
    return _getTextField();
}

QLineEdit *NumberSpinner::_getTextField() const
{
    return lineEdit();
}

double NumberSpinner::getStepSize() const
{
    return i_oModel.getStepSize();
}

double NumberSpinner::getNumber() const
{
    return i_oModel.getValue();
}

double NumberSpinner::getMinimum() const
{
    return i_dMinimum.value_or(std::numeric_limits<double>::denorm_min());
}

double NumberSpinner::getMaximum() const
{
    return i_dMaximum.value_or(std::numeric_limits<double>::max());
}

int NumberSpinner::getDecimal() const
{
    return i_iDcmls;
}

void NumberSpinner::setValue(std::optional<double> value)
{
    if (!value)
        return;
    if (i_oModel.setValue(*value)) {
        _showValue();
        fireStateChanged();
    } else if (getTextField()->text().isEmpty()) {
        _showValue();
    }
}

void NumberSpinner::setName(const QString &name)
{
    setObjectName(name);
    getTextField()->setObjectName(name);
}

void NumberSpinner::setToolTipText(const QString &text)
{
    setToolTip(text);
    WidgetUtil::setToolTipText(this, text);
}

QString NumberSpinner::formatValue(double value) const
{
    return QLocale().toString(value, 'f', i_iDcmls);
}

void NumberSpinner::_showValue()
{
    getTextField()->setText(formatValue(getNumber()));
}

std::optional<double> NumberSpinner::_parse(const QString &text) const
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    // NaN would pass every limit comparison, so it is no number here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool NumberSpinner::commitEdit()
{
    const auto value = _parse(getTextField()->text());
    if (!value)
        return false;
    setValue(*value);
    // The model keeps the typed precision; the field shows it with the decimals.
    _showValue();
    return true;
}

void NumberSpinner::_checkLimit()
{
    // Resting exactly on a limit that has more decimals than shown, the limit counts as
    // rounded, so stepping away and back lands on a value the field can show.
    if (i_dMinimum) {
        const double minimum = i_dAdjustValue != *i_dMinimum
                                   ? *i_dMinimum
                                   : foundation::SizeCalc::roundDecimal(*i_dMinimum, i_iDcmls);
        if (getNumber() < minimum)
            setValue(minimum);
    }
    if (i_dMaximum && (!i_dMinimum || *i_dMaximum > *i_dMinimum)) {
        const double maximum = i_dAdjustValue != *i_dMaximum
                                   ? *i_dMaximum
                                   : foundation::SizeCalc::roundDecimal(*i_dMaximum, i_iDcmls);
        if (getNumber() > maximum)
            setValue(maximum);
    }
    i_dAdjustValue = getNumber();
}

void NumberSpinner::fireStateChanged()
{
    _checkLimit();
    i_lsnrThis_l.fire(this, ComponentEvent::of(ComponentEvent::Type::StateChanged));
}

void NumberSpinner::stepBy(int steps)
{
    if (getTextField()->text().trimmed().isEmpty())
        _showValue();
    setValue(getNumber() + steps * getStepSize());
}

QAbstractSpinBox::StepEnabled NumberSpinner::stepEnabled() const
{
    // The limit check corrects an overshoot, so both arrows stay usable like the toolkit's.
    return isEnabled() && !isReadOnly() ? (StepUpEnabled | StepDownEnabled) : StepNone;
}

QValidator::State NumberSpinner::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    // Anything may be typed; only a text that parses is taken when committed.
    return _parse(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

void NumberSpinner::focusInEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusInEvent(event);
    // Entered with the keyboard, the whole text is selected; a click keeps its caret. The
    // selection waits until the toolkit has finished placing the caret itself.
    if (event->reason() != Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] { getTextField()->selectAll(); });
}

void NumberSpinner::focusOutEvent(QFocusEvent *event)
{
    QAbstractSpinBox::focusOutEvent(event);
    if (getTextField()->text().trimmed().isEmpty())
        _showValue();
}

QSize NumberSpinner::sizeHint() const
{
    QSize size = QAbstractSpinBox::sizeHint();
    if (i_iColumns > 0) {
        // The base hint is the frame and arrows around a field measured for no value (this
        // spinner has no text of its limits), so the columns are added to it.
        const int wanted = i_iColumns * fontMetrics().horizontalAdvance(QLatin1Char('m'));
        size.setWidth(size.width() + wanted);
    }
    return size;
}

QSize NumberSpinner::minimumSizeHint() const
{
    return i_iColumns > 0 ? sizeHint() : QAbstractSpinBox::minimumSizeHint();
}

} // namespace kelp::gui
