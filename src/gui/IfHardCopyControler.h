// What the window bases need of the hard-copy controller (the job store's): it saves the image
// of a window into the hard-copy hot folder. The job store installs its controller here; until
// then a hard copy is dropped. Callable from any thread: the window's listener calls it on a
// worker thread of its own.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

namespace kelp::gui {

class IfHardCopyControler {
public:
    virtual ~IfHardCopyControler() = default;

    // windowImage: the window as it was on the screen when the operator asked for the copy,
    // taken on the GUI thread (widgets cannot be read from a worker); windowName: its key or
    // title, for the file name.
    virtual void spoolHardCopy(const QImage &windowImage, const QString &windowName) = 0;

    // The installed controller, or one that drops every copy while none is.
    static IfHardCopyControler &getInstance();
    // Installs (or, with nullptr, removes) the controller and returns the one installed before.
    // The caller keeps ownership and keeps it alive until it is removed again.
    static IfHardCopyControler *setInstance(IfHardCopyControler *instance);
};

} // namespace kelp::gui
