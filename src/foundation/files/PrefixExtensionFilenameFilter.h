// Accepts the file names that begin with a prefix and end with an extension, both ignoring case
// ("Page0001.BMF" for "page" and "bmf"). Immutable value; any thread.
#pragma once

#include "foundation/files/ExtensionFilenameFilter.h"
#include "foundation/files/PrefixFilenameFilter.h"

namespace kelp::foundation {

class PrefixExtensionFilenameFilter : public FilenameFilter {
public:
    // extension: without the point.
    PrefixExtensionFilenameFilter(const QString &prefix, const QString &extension);

    // The folder plays no part.
    bool accept(const QString &folder, const QString &name) const override;

private:
    PrefixFilenameFilter i_oPrefix;
    ExtensionFilenameFilter i_oExtension;
};

} // namespace kelp::foundation
