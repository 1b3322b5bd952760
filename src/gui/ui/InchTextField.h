// A length text field that shows inches; lengths in and out are millimetres.
// GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbLengthTextField.h"

namespace kelp::gui {

class InchTextField : public AbLengthTextField {
    Q_OBJECT
public:
    InchTextField(int decimal, int columns, QWidget *parent = nullptr);
    explicit InchTextField(int decimal) : InchTextField(decimal, 0) {}
    InchTextField() : InchTextField(0, 0) {}

    void setMinimum(double mm) override;
    void setMaximum(double mm) override;
    void setLength(double mm) override;
    double getMinimum() const override;
    double getMaximum() const override;
    double getLength() override;
};

} // namespace kelp::gui
