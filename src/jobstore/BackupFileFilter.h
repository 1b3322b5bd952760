// The file filter of the job backup's save dialog: job archives ("luaj2") and the text shown for
// them. A copyable value; any thread.
#pragma once

#include "jobstore/SpoolFileFilter.h"

namespace kelp::jobstore {

class BackupFileFilter : public SpoolFileFilter {
public:
    // accept passes folders and files ending, letter case ignored, with "." and an extension.
    BackupFileFilter(const QStringList &extensions, const QString &description);

    // The archive name the operator meant: name cut before a trailing "." and extension
    // (letter case ignored), then "{0}.{1}" with the extension, so "jobs", "jobs.luaj2" and
    // "jobs.LUAJ2" all give "jobs.luaj2". Works on a bare name or a full path alike.
    static QString withExtension(const QString &name, const QString &extension);
};

} // namespace kelp::jobstore
