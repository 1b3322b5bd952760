// What the seal copy sub-panel reports to the roll colour image edit pane after writing its
// change into the selected job's edit document or position. GUI thread.
#pragma once

namespace kelp::editor {

class IfVlPanelMediator {
public:
    virtual ~IfVlPanelMediator() = default;
    virtual void reportChangePanelSealCopyCounts() = 0;
    virtual void reportChangePanelSealCopyMargin() = 0;
    // The job's scan position changed: the move panel shows it.
    virtual void reportChangePanelSealCopyRollerMargin() = 0;
    virtual void reportChangePanelSealCopyReferenceLine() = 0;
};

} // namespace kelp::editor
