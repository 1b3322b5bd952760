// What the image edit pane asks of the job editor window it sits in: the advice line and the
// window's reactions to a changed job order, a changed page selection, jobs leaving the group
// and the switch to tile editing. GUI thread.
#pragma once

class QString;

namespace kelp::editor {

class IfImageEditRoot {
public:
    virtual ~IfImageEditRoot() = default;
    virtual void showAdvice(const QString &text) = 0;
    virtual void reportEditJobChanged() = 0;
    virtual void reportJobOrderChanged() = 0;
    // Removes the selected jobs from the layout group; the window hands the pane its jobs again.
    virtual void reportClearGroup() = 0;
    virtual void reportEditModeChanged() = 0;
};

} // namespace kelp::editor
