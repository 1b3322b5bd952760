// A length text field that shows millimetres.
// GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbLengthTextField.h"

namespace kelp::gui {

class MmTextField : public AbLengthTextField {
    Q_OBJECT
public:
    MmTextField(int decimal, int columns, QWidget *parent = nullptr);
    explicit MmTextField(int decimal) : MmTextField(decimal, 0) {}
    MmTextField() : MmTextField(0, 0) {}

    void setMinimum(double mm) override;
    void setMaximum(double mm) override;
    void setLength(double mm) override;
    double getMinimum() const override;
    double getMaximum() const override;
    double getLength() override;
};

} // namespace kelp::gui
