// The running program's version as the job archive records it: the version settings file
// ("Version.properties") unless another source is installed (tests). Thread-safe.
#pragma once

#include <QtCore/QString>

namespace kelp::jobmodel {

class IfAppVersion {
public:
    virtual ~IfAppVersion() = default;

    // The program version as a number (1.23).
    virtual float getAppVersion() const = 0;
    // "v" followed by the version text ("v1.23").
    virtual QString getAppVersionString() const = 0;

    // The installed object, or the version settings file while none is.
    static IfAppVersion &getInstance();
    // Installs (or, with nullptr, removes) the object; returns the one it replaced. The caller
    // keeps ownership and keeps it alive until it is removed again.
    static IfAppVersion *setInstance(IfAppVersion *instance);
};

// The version settings file ("Version.properties") of the installation.
class AppVersionFile final : public IfAppVersion {
public:
    float getAppVersion() const override;
    QString getAppVersionString() const override;
};

} // namespace kelp::jobmodel
