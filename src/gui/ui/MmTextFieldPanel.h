// A millimetre text field with its unit label. GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbLengthTextFieldPanel.h"

namespace kelp::gui {

class MmTextFieldPanel : public AbLengthTextFieldPanel {
    Q_OBJECT
public:
    MmTextFieldPanel(int decimal, int columns, QWidget *parent = nullptr);
    explicit MmTextFieldPanel(int decimal) : MmTextFieldPanel(decimal, 0) {}
    MmTextFieldPanel() : MmTextFieldPanel(0, 0) {}

protected:
    void _createComponents(int decimal, int columns) override;
};

} // namespace kelp::gui
