// The file filter of the job restore's open dialog: the job archive extensions a restore
// accepts ("luaj2", "luarj") and the text shown for them. A copyable value; any thread.
#pragma once

#include "jobstore/SpoolFileFilter.h"

namespace kelp::jobstore {

class RestoreFileFilter : public SpoolFileFilter {
public:
    // accept passes folders and files ending, letter case ignored, with "." and an extension.
    RestoreFileFilter(const QStringList &extensions, const QString &description);
};

} // namespace kelp::jobstore
