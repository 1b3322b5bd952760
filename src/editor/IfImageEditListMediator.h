// What the job, page and plate lists report to the image edit pane. GUI thread.
#pragma once

namespace kelp::editor {

class IfImageEditListMediator {
public:
    virtual ~IfImageEditListMediator() = default;
    virtual void reportChangeSelect() = 0;
    virtual void reportChangeOrder() = 0;
    virtual void reportClearGroup() = 0;
};

} // namespace kelp::editor
