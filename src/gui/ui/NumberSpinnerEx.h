// A number spinner with a right-click menu of step sizes, whose field is emptied for an absent
// value. GUI thread only; owned by its container.
#pragma once
#include "gui/IfComponentObserver.h"
#include "gui/ui/NumberSpinner.h"
#include <QtCore/QList>
namespace kelp::gui {
class SpinnerStepMenu;
class NumberSpinnerEx : public NumberSpinner, public IfComponentObserver {
    Q_OBJECT
public:
    NumberSpinnerEx(int decimal, int columns, QWidget *parent = nullptr);
    explicit NumberSpinnerEx(int decimal) : NumberSpinnerEx(decimal, 0) {}
    NumberSpinnerEx() : NumberSpinnerEx(0, 0) {}
    ~NumberSpinnerEx() override;
    // From the step menu's items: the item's text becomes the step; a text that does not parse
    // is ignored.
    void update(QObject *source, const ComponentEvent &event) override;
    // The steps the menu offers; absent: powers of ten up to the limits' magnitude, at most 100.
    virtual void setPmnStepSize(std::optional<QList<double>> steps);
    // An absent value empties the field and keeps the number.
    void setValue(std::optional<double> value) override;
    SpinnerStepMenu *getStepMenu() const { return i_pmnStep; }
protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
private:
    SpinnerStepMenu *i_pmnStep;
};
} // namespace kelp::gui
