// A duration spinner with a right-click menu of step sizes (powers of ten up to the magnitude of
// its limits, however large), whose field is emptied for an absent value. GUI thread only;
// owned by its container.
#pragma once
#include "gui/IfComponentObserver.h"
#include "gui/ui/MsecSpinner.h"
namespace kelp::gui {
class SpinnerStepMenu;
class MsecSpinnerEx : public MsecSpinner, public IfComponentObserver {
    Q_OBJECT
public:
    MsecSpinnerEx(int decimal, int columns, QWidget *parent = nullptr);
    explicit MsecSpinnerEx(int decimal) : MsecSpinnerEx(decimal, 0) {}
    MsecSpinnerEx() : MsecSpinnerEx(0, 0) {}
    // From the step menu's items: the item's text becomes the step; unparsable text is ignored.
    void update(QObject *source, const ComponentEvent &event) override;
    void setValue(std::optional<double> value) override;
    SpinnerStepMenu *getStepMenu() const { return i_pmnStep; }
protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
private:
    SpinnerStepMenu *i_pmnStep;
};
} // namespace kelp::gui
