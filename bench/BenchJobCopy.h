// Many stored jobs made quickly: one job is saved through the program's own classes, the others
// are byte copies of its folders under their own keys. The key is written into a few documents
// and property files (the layout a job names, the jobs a layout holds, paths), so every copy has
// the template's key replaced by its own; all keys of a fixture have one length, so nothing else
// in a file moves.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace kelp::bench {

// Copies the folder from (with its sub-folders, empty ones too) to the new folder to, the text
// fromKey replaced by toKey in every ".xml" and ".properties" file and their backups.
inline bool copyStoredJobFolder(const QString &from, const QString &to, const QString &fromKey,
                                const QString &toKey)
{
    const QByteArray oldKey = fromKey.toUtf8();
    const QByteArray newKey = toKey.toUtf8();
    const QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    QDirIterator walk(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry = walk.nextFileInfo();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        QFile in(entry.filePath());
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QByteArray bytes = in.readAll();
        const QString name = entry.fileName();
        if (name.contains(QLatin1String(".xml")) || name.contains(QLatin1String(".properties")))
            bytes.replace(oldKey, newKey);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly)
            && !(QDir().mkpath(QFileInfo(target).path()) && out.open(QIODevice::WriteOnly)))
            return false;
        if (out.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace kelp::bench
