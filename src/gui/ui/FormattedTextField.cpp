/*
 * Keeps a number apart from the text that shows it. Enter and focus loss both lead to
 * commitOrRevert: commitEdit parses the text and stores it if it is in bounds, then _showValue
 * rewrites the text from whatever value is now held. Rejected text therefore vanishes without a
 * separate revert step.
 */
#include "gui/ui/FormattedTextField.h"

#include "foundation/lang/JavaDecimalFormat.h"

#include <QtCore/QEvent>
#include <QtCore/QLocale>

#include <limits>

namespace kelp::gui {

// Commits on focus loss. An event filter rather than focusOutEvent, so that it can be moved in
// front of the focus listeners that the factories add.
class FormattedTextField::CommitFilter : public QObject {
public:
    explicit CommitFilter(FormattedTextField *field) : QObject(field), i_txtField(field) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == i_txtField && event->type() == QEvent::FocusOut)
            i_txtField->commitOrRevert();
        // Returning false lets the field itself and the remaining filters handle the focus loss
        // too.
        return false;
    }

private:
    FormattedTextField *i_txtField;
};

// The lower bound is the negated max because numeric_limits<double>::min() is the smallest
// positive normal number, which would shut out zero and negatives.
FormattedTextField::FormattedTextField(QWidget *parent)
    : ColumnTextField(parent), i_fmtDecimal(std::make_unique<foundation::JavaDecimalFormat>(
                                   foundation::JavaDecimalFormat::numberInstance(QLocale()))),
      i_dLower(-std::numeric_limits<double>::max()), i_dUpper(std::numeric_limits<double>::max())
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    i_oCommitFilter = new CommitFilter(this);
    installEventFilter(i_oCommitFilter);
    // Connected before any factory's Enter forwarding, so observers see the committed value.
    connect(this, &QLineEdit::returnPressed, this, &FormattedTextField::commitOrRevert);
}

// Defined here because the unique_ptr needs the complete JavaDecimalFormat type to delete it.
FormattedTextField::~FormattedTextField() = default;

void FormattedTextField::setValue(std::optional<double> value)
{
    i_dValue = value;
    _showValue();
}

void FormattedTextField::setFractionDigits(int digits)
{
    if (digits < 0)
        digits = 0;
    i_fmtDecimal->setMinimumFractionDigits(digits);
    i_fmtDecimal->setMaximumFractionDigits(digits);
    // Changes the text only; i_dValue keeps its precision until the next commit.
    _showValue();
}

int FormattedTextField::getFractionDigits() const
{
    return i_fmtDecimal->getMaximumFractionDigits();
}

bool FormattedTextField::commitEdit()
{
    const std::optional<double> typed = parseNumber(text());
    // Both bounds are inclusive. Empty text does not parse, so it cannot clear the value; only
    // setValue can.
    if (!typed || *typed < i_dLower || *typed > i_dUpper)
        return false;
    i_dValue = typed;
    return true;
}

void FormattedTextField::commitOrRevert()
{
    commitEdit();
    _showValue();
}

std::optional<double> FormattedTextField::parseNumber(const QString &text)
{
    const QLocale locale;
    QString digits = text.trimmed();
    // Separators go wherever they stand, so "1,2,3" reads as 123 in an English locale.
    digits.remove(locale.groupSeparator());
    if (digits.isEmpty())
        return std::nullopt;
    QString plain;
    bool sawDigit = false;
    bool sawPoint = false;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const QChar ch = digits.at(i);
        if (ch.isDigit() && ch.digitValue() >= 0) {
            plain += QChar(u'0' + ch.digitValue());
            sawDigit = true;
        } else if (i == 0 && (QString(ch) == locale.negativeSign() || ch == u'-')) {
            plain += u'-';
        } else if (!sawPoint && QString(ch) == locale.decimalPoint()) {
            plain += u'.';
            sawPoint = true;
        } else {
            return std::nullopt; // exponents, letters, a second point: not a number here
        }
    }
    // A sign or a point alone ends here.
    if (!sawDigit)
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void FormattedTextField::keepCommitFirst()
{
    // The filter installed last runs first.
    removeEventFilter(i_oCommitFilter);
    installEventFilter(i_oCommitFilter);
}

void FormattedTextField::_showValue()
{
    setText(i_dValue ? i_fmtDecimal->formatAsObject(*i_dValue) : QString());
}

} // namespace kelp::gui
