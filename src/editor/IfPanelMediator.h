// What the paneling type, size and offset sub-panels report to the colour image edit panes after
// writing their change into the selected job's edit document. GUI thread.
#pragma once

namespace kelp::editor {

class IfPanelMediator {
public:
    virtual ~IfPanelMediator() = default;
    // Paneling was switched on from off: the pane has the size panel check the lengths
    // (PanelSizePanel::forceCheckPanelSize).
    virtual void reportChangePanelTypeOn() = 0;
    virtual void reportChangePanelType() = 0;
    virtual void reportChangePanelSizeWay() = 0;
    virtual void reportChangePanelSize() = 0;
    virtual void reportChangePanelOffset() = 0;
    virtual void reportChangePanelCounts() = 0;
};

} // namespace kelp::editor
