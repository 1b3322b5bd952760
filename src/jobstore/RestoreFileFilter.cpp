/*
 * Hands both arguments unchanged to SpoolFileFilter, which does all the filtering.
 */
#include "jobstore/RestoreFileFilter.h"

namespace kelp::jobstore {

RestoreFileFilter::RestoreFileFilter(const QStringList &extensions, const QString &description)
    : SpoolFileFilter(extensions, description)
{
}

} // namespace kelp::jobstore
