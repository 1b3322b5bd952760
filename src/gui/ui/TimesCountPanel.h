// The copies counter of a job step ("2 / 5 times"). GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbCountPanel.h"

namespace kelp::gui {

class TimesCountPanel : public AbCountPanel {
    Q_OBJECT
public:
    explicit TimesCountPanel(int columns, QWidget *parent = nullptr);
    TimesCountPanel() : TimesCountPanel(3) {}

    // Absent empties the text and the unit label.
    virtual void setTimes(std::optional<int> times) { _setCount(times); }
    virtual void setTimes(int times) { _setCount(times); }
};

} // namespace kelp::gui
