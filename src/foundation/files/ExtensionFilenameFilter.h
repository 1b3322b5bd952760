// Accepts the file names with one extension, ignoring case ("job.PS" for "ps"). Immutable value;
// any thread.
#pragma once

#include "foundation/files/FilenameFilter.h"

namespace kelp::foundation {

class ExtensionFilenameFilter : public FilenameFilter {
public:
    // extension: without the point ("ps").
    explicit ExtensionFilenameFilter(const QString &extension);

    // The folder plays no part.
    bool accept(const QString &folder, const QString &name) const override;

private:
    QString i_sSuffix; // "." + extension, in lower case
};

} // namespace kelp::foundation
