// A text field that holds a number: the text is the value in the locale's number format, and
// typed text becomes the value only when it parses and lies within the bounds (commit); any
// other text is reverted to the value when the field loses the focus. Base of the number and
// length text fields. GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/ColumnTextField.h"

#include <memory>
#include <optional>

namespace kelp::foundation {
class JavaDecimalFormat;
}

namespace kelp::gui {

class FormattedTextField : public ColumnTextField {
    Q_OBJECT
public:
    explicit FormattedTextField(QWidget *parent = nullptr);
    ~FormattedTextField() override;

    // The value; absent shows an empty field.
    std::optional<double> getValue() const { return i_dValue; }
    void setValue(std::optional<double> value);

    // Both fraction-digit counts of the format; the shown value is formatted again.
    void setFractionDigits(int digits);
    int getFractionDigits() const;

    void setLowerBound(double value) { i_dLower = value; }
    void setUpperBound(double value) { i_dUpper = value; }
    double getLowerBound() const { return i_dLower; }
    double getUpperBound() const { return i_dUpper; }

    // Takes the typed text as the value when it parses and lies within the bounds; false (the
    // value kept) otherwise. The text is left as typed.
    bool commitEdit();
    // commitEdit, then shows the value again: what Enter and the loss of focus do.
    void commitOrRevert();
    // The text as a number in the default locale (grouping separators accepted); nullopt when
    // it is not a plain decimal number.
    static std::optional<double> parseNumber(const QString &text);

    // Makes the field's own commit on focus loss run before any focus listener installed so
    // far, so the listeners read the committed value.
    void keepCommitFirst();

private:
    class CommitFilter;
    void _showValue();

    std::unique_ptr<foundation::JavaDecimalFormat> i_fmtDecimal;
    std::optional<double> i_dValue;
    double i_dLower;
    double i_dUpper;
    CommitFilter *i_oCommitFilter = nullptr;
};

} // namespace kelp::gui
