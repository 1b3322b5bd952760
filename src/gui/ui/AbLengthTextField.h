// Base of the length text fields: shows a length in millimetres or inches while every value
// that crosses its interface is in millimetres. GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/FormattedTextField.h"

namespace kelp::gui {

class AbLengthTextField : public FormattedTextField {
    Q_OBJECT
public:
    virtual void setMinimum(double mm) = 0;
    virtual void setMaximum(double mm) = 0;
    virtual void setLength(double mm) = 0;
    virtual void setDecimal(int decimal);
    virtual double getMinimum() const = 0;
    virtual double getMaximum() const = 0;
    // Commits the typed text first; text that does not parse leaves the value held before.
    virtual double getLength() = 0;
    virtual int getDecimal() const;

protected:
    AbLengthTextField(int columns, QWidget *parent);
    // The subclass constructor's last step: decimals, the widest bounds and a length of 0.
    void _initLength(int decimal);
    // The committed value in the shown unit (0 while none).
    double _commitShown();

    int i_iDcmls = 0;
};

} // namespace kelp::gui
