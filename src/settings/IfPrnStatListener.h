// A listener of one printer's status changes. Called on the thread that made the reading (the
// GUI thread for a panel refresh, a worker for a refresh worker); a listener that touches
// widgets posts to the GUI thread with a queued call (or registers with a context object). It
// runs under the printer's controller lock, so it never calls PrnStatControlers (whose lock
// comes first in the lock order).
#pragma once

namespace kelp::settings {

class PrnStatEvent;

class IfPrnStatListener {
public:
    virtual ~IfPrnStatListener() = default;
    virtual void versionStatusChanged(const PrnStatEvent &event) = 0;
    virtual void mediaStatusChanged(const PrnStatEvent &event) = 0;
    virtual void inkStatusChanged(const PrnStatEvent &event) = 0;
    virtual void heaterStatusChanged(const PrnStatEvent &event) = 0;
    virtual void generalStatusChanged(const PrnStatEvent &event) = 0;
    virtual void areaStatusChanged(const PrnStatEvent &event) = 0;
};

} // namespace kelp::settings
