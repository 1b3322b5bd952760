// What the resource loader reads of the installation: the image folder and the product name.
// The settings store installs the real answers here; until then the image folder is "Image/"
// beside the executable's folder and the product name is empty. Any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::gui {

class IfResourceEnv {
public:
    virtual ~IfResourceEnv() = default;

    // The installation's image folder, ending in a separator.
    virtual QString queryImageDir_() const = 0;
    // The product name of the version settings.
    virtual QString getProductName() const = 0;

    // The installed object, or the default described above while none is.
    static const IfResourceEnv &getInstance();
    // Installs (or, with nullptr, removes) the object and returns the one installed before. The
    // caller keeps ownership and keeps it alive until it is removed again.
    static const IfResourceEnv *setInstance(const IfResourceEnv *instance);
};

} // namespace kelp::gui
