// A panel that shows the printer's media: the editor's printer-status listener forwards every
// media-status event of the printer to it. Called on the thread that read the status.
#pragma once

namespace kelp::editor {

class IfMediaStatusChanged {
public:
    virtual ~IfMediaStatusChanged() = default;
    // The printer's media status changed: re-read it and redisplay.
    virtual void mediaStatusChanged() = 0;
};

} // namespace kelp::editor
