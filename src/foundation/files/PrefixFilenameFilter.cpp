/*
 * Lowers the prefix once, at construction, and the name at each call.
 */
#include "foundation/files/PrefixFilenameFilter.h"

namespace kelp::foundation {

PrefixFilenameFilter::PrefixFilenameFilter(const QString &prefix) : i_sPrefix(prefix.toLower()) {}

bool PrefixFilenameFilter::accept(const QString &, const QString &name) const
{
    // An empty prefix accepts any non-empty name.
    return name.toLower().startsWith(i_sPrefix);
}

} // namespace kelp::foundation
