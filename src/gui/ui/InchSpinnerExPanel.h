// An extended inch length spinner with its unit label. GUI thread only; owned by its
// container.
#pragma once
#include "gui/ui/AbLengthSpinnerExPanel.h"
namespace kelp::gui {
class InchSpinnerExPanel : public AbLengthSpinnerExPanel {
    Q_OBJECT
public:
    InchSpinnerExPanel(int decimal, int columns, QWidget *parent = nullptr);
    explicit InchSpinnerExPanel(int decimal) : InchSpinnerExPanel(decimal, 0) {}
    InchSpinnerExPanel() : InchSpinnerExPanel(0, 0) {}
protected:
    void _createComponents(int decimal, int columns) override;
};
} // namespace kelp::gui
