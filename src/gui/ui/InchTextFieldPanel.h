// A inch text field with its unit label. GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbLengthTextFieldPanel.h"

namespace kelp::gui {

class InchTextFieldPanel : public AbLengthTextFieldPanel {
    Q_OBJECT
public:
    InchTextFieldPanel(int decimal, int columns, QWidget *parent = nullptr);
    explicit InchTextFieldPanel(int decimal) : InchTextFieldPanel(decimal, 0) {}
    InchTextFieldPanel() : InchTextFieldPanel(0, 0) {}

protected:
    void _createComponents(int decimal, int columns) override;
};

} // namespace kelp::gui
