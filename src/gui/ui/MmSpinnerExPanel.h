// An extended mm length spinner with its unit label. GUI thread only; owned by its
// container.
#pragma once
#include "gui/ui/AbLengthSpinnerExPanel.h"
namespace kelp::gui {
class MmSpinnerExPanel : public AbLengthSpinnerExPanel {
    Q_OBJECT
public:
    MmSpinnerExPanel(int decimal, int columns, QWidget *parent = nullptr);
    explicit MmSpinnerExPanel(int decimal) : MmSpinnerExPanel(decimal, 0) {}
    MmSpinnerExPanel() : MmSpinnerExPanel(0, 0) {}
protected:
    void _createComponents(int decimal, int columns) override;
};
} // namespace kelp::gui
