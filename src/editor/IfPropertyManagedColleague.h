// A panel of the job editor that keeps settings or preset files of its own. GUI thread, except
// forcePropertyUpdate, which the editor's save thread calls through a queued call on the GUI thread.
#pragma once

namespace kelp::editor {

class IfPropertyManagedColleague {
public:
    virtual ~IfPropertyManagedColleague() = default;
    // Writes the panel's own settings and preset files now (the editor's save, before any job
    // document is written). false when a file could not be written (the write has told the
    // operator why): the editor then writes nothing and stays open.
    [[nodiscard]] virtual bool forcePropertyUpdate() = 0;
    // The editor closes: drop or restore unsaved preset state. A failure is logged by the
    // editor and the other panels still run.
    virtual void forcePropertyDispose() = 0;
};

} // namespace kelp::editor
