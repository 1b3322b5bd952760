// A tab without widgets, standing in for a page that has nothing to show. GUI thread only;
// owned by its tabbed pane.
#pragma once

#include "gui/ui/AbTabablePanel.h"

namespace kelp::gui {

class EmptyTabPanel : public AbTabablePanel {
    Q_OBJECT

public:
    EmptyTabPanel(const QString &key, QTabWidget *tabPane);
    explicit EmptyTabPanel(const QString &key);
    ~EmptyTabPanel() override;

protected:
    void _layoutComponents() override;
    void _createComponents() override;
};

} // namespace kelp::gui
