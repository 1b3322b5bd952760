// The product name that messages put in. The version settings file installs itself here; until
// then the name of the standard edition answers. Thread-safe.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfProductInfo {
public:
    virtual ~IfProductInfo() = default;

    virtual QString getProductName() const = 0;

    // The installed object, or the built-in default while none is.
    static IfProductInfo &getInstance();
    // Installs (or, with nullptr, removes) the object. The caller keeps ownership and keeps it
    // alive until it is removed again.
    static void setInstance(IfProductInfo *instance);
};

} // namespace kelp::foundation
