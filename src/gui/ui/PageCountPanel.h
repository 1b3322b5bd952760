// The page counter of a job step ("3 / 12 pages"). GUI thread only; owned by its parent widget.
#pragma once

#include "gui/ui/AbCountPanel.h"

namespace kelp::gui {

class PageCountPanel : public AbCountPanel {
    Q_OBJECT
public:
    explicit PageCountPanel(int columns, QWidget *parent = nullptr);
    PageCountPanel() : PageCountPanel(3) {}

    // Absent empties the text and the unit label. The parent lays out again for the new width.
    virtual void setPage(std::optional<int> page);
    virtual void setPage(int page) { setPage(std::optional<int>(page)); }
};

} // namespace kelp::gui
