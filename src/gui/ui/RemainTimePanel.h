// The estimated remaining time of a job step, in seconds, minutes or hours. GUI thread only;
// owned by its parent widget.
#pragma once

#include "gui/ui/AbTimePanel.h"

namespace kelp::gui {

class RemainTimePanel : public AbTimePanel {
    Q_OBJECT
public:
    explicit RemainTimePanel(int columns, QWidget *parent = nullptr);
    RemainTimePanel() : RemainTimePanel(5) {}

    QLabel *getCaptionLabel() const { return i_lblCaption; }

private:
    QLabel *i_lblCaption = nullptr;
};

} // namespace kelp::gui
