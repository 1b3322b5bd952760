// Where the GUI kit finds its images by file name ("ActionIcon_ac402e021.png"). The resource
// loader of the installation installs itself here; until then no image exists. Any thread.
#pragma once

#include <QtGui/QImage>

#include <optional>

class QString;

namespace kelp::gui {

class IfImageResource {
public:
    virtual ~IfImageResource() = default;

    // The image, or nothing when there is no such resource or it cannot be read.
    virtual std::optional<QImage> loadImage(const QString &name) const = 0;
    // Whether such a resource exists; optional images are read only then, so a missing one is
    // not reported.
    virtual bool isExistImage(const QString &name) const
    {
        Q_UNUSED(name);
        return true;
    }

    // The installed object, or one that finds nothing while none is.
    static const IfImageResource &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static const IfImageResource *setInstance(const IfImageResource *instance);
};

} // namespace kelp::gui
