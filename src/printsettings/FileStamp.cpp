/*
 * Takes a snapshot of a file's metadata for later comparison.
 */
#include "printsettings/FileStamp.h"

#include <QtCore/QFileInfo>

namespace kelp::printsettings {

FileStamp FileStamp::of(const QString &path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.bExists = info.isFile();
    // Otherwise the fields keep their defaults, so two stamps of missing files are equal.
    if (stamp.bExists) {
        stamp.nSize = info.size();
        stamp.dtModified = info.lastModified();
        stamp.dtChanged = info.metadataChangeTime();
        stamp.dtBorn = info.birthTime();
    }
    return stamp;
}

} // namespace kelp::printsettings
