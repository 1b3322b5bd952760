// A plain number entry field with a fixed number of decimals and bounds rounded to them. GUI
// thread only; owned by its parent widget (the caller of the factory files it in its mapper).
#pragma once

#include "gui/ui/FormattedTextField.h"

namespace kelp::gui {

class NumberTextField : public FormattedTextField {
    Q_OBJECT
public:
    NumberTextField(int decimal, int columns, QWidget *parent = nullptr);
    explicit NumberTextField(int decimal) : NumberTextField(decimal, 0) {}
    NumberTextField() : NumberTextField(0, 0) {}

    // Bounds are rounded to the decimals set at the time of the call.
    virtual void setMinimum(double value);
    virtual void setMaximum(double value);
    // Does not re-round bounds already set.
    virtual void setDecimal(int decimal);
    virtual double getMinimum() const;
    virtual double getMaximum() const;
    virtual int getDecimal() const;

private:
    void _setDecimal(int decimal);

    int i_iDcmls = 0;
};

} // namespace kelp::gui
