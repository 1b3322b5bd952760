// Accepts the file names that begin with one prefix, ignoring case. Immutable value; any thread.
#pragma once

#include "foundation/files/FilenameFilter.h"

namespace kelp::foundation {

class PrefixFilenameFilter : public FilenameFilter {
public:
    explicit PrefixFilenameFilter(const QString &prefix);

    // The folder plays no part.
    bool accept(const QString &folder, const QString &name) const override;

private:
    QString i_sPrefix; // in lower case
};

} // namespace kelp::foundation
