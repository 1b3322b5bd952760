#include "foundation/files/ExtensionFilenameFilter.h"

namespace kelp::foundation {

ExtensionFilenameFilter::ExtensionFilenameFilter(const QString &extension)
    : i_sSuffix(QLatin1Char('.') + extension.toLower())
{
}

bool ExtensionFilenameFilter::accept(const QString &, const QString &name) const
{
    // Both sides lowered like Java's String.toLowerCase, not compared case-folded.
    return name.toLower().endsWith(i_sSuffix);
}

} // namespace kelp::foundation
