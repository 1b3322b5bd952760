/*
 * Asks the prefix filter first and the extension filter only if that one accepts.
 */
#include "foundation/files/PrefixExtensionFilenameFilter.h"

namespace kelp::foundation {

PrefixExtensionFilenameFilter::PrefixExtensionFilenameFilter(const QString &prefix,
                                                             const QString &extension)
    : i_oPrefix(prefix), i_oExtension(extension)
{
}

bool PrefixExtensionFilenameFilter::accept(const QString &folder, const QString &name) const
{
    // Both get the whole name, so a prefix may reach past the point.
    return i_oPrefix.accept(folder, name) && i_oExtension.accept(folder, name);
}

} // namespace kelp::foundation
