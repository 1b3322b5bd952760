// What the trimming sub-panel reports to the image edit pane after writing its change into the
// edit documents. GUI thread.
#pragma once

namespace kelp::editor {

class IfImgMediator {
public:
    virtual ~IfImgMediator() = default;
    virtual void reportChangeTriming() = 0;
};

} // namespace kelp::editor
