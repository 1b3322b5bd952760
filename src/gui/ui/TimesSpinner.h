// A count spinner for a whole number of repetitions, shown without decimals. GUI thread only;
// owned by its container.
#pragma once
#include "gui/ui/NumberSpinner.h"
namespace kelp::gui {
class TimesSpinner : public NumberSpinner {
    Q_OBJECT
public:
    explicit TimesSpinner(int columns, QWidget *parent = nullptr);
    TimesSpinner() : TimesSpinner(0) {}
    virtual void setTimes(int count);
    // Takes the typed text first; the value truncated towards zero.
    virtual int getTimes();
};
} // namespace kelp::gui
