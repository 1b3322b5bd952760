// The elapsed time of a job step, in seconds, minutes or hours. GUI thread only;
// owned by its parent widget.
#pragma once

#include "gui/ui/AbTimePanel.h"

namespace kelp::gui {

class PassedTimePanel : public AbTimePanel {
    Q_OBJECT
public:
    explicit PassedTimePanel(int columns, QWidget *parent = nullptr);
    PassedTimePanel() : PassedTimePanel(5) {}

    QLabel *getCaptionLabel() const { return i_lblCaption; }

private:
    QLabel *i_lblCaption = nullptr;
};

} // namespace kelp::gui
