// What tells a preset file changed on disk without reading it: whether it is there, its size and
// its modification, status-change and birth times. Any thread.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace kelp::printsettings {

struct FileStamp {
    bool bExists = false;
    qint64 nSize = 0;
    QDateTime dtModified;
    QDateTime dtChanged;
    QDateTime dtBorn;
    bool operator==(const FileStamp &other) const = default;

    // The stamp of the file at path now (a missing file or a folder: not there).
    static FileStamp of(const QString &path);
};

} // namespace kelp::printsettings
