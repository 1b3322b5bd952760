// The baseline of the listing benchmarks: the files a listing reads of each stored job, read and
// parsed plainly, with nothing of Kelp's loaders (no backup comparison, no document classes):
// property files split into key=value pairs, documents through one pass of an XML stream reader,
// the thumbnail's bytes read and its header checked (rows decode their thumbnails only when
// drawn, so the listing decodes none). Jobs are spread over the cores as the listing spreads
// them.
#pragma once

#include <QtConcurrent/QtConcurrentMap>
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImageReader>

#include <atomic>

namespace kelp::bench {

// One job's files (its own folder's and, for the editable methods, its layout folder's).
struct PlainJobFiles {
    QStringList sProperty_l;
    QStringList sDocument_l;
    QString sThumbnail;

    // Takes the property files, documents and the first thumbnail of a folder, only those named
    // in only when it names any; backup copies and everything else are left out.
    void addFolder(const QString &path, const QStringList &only = {})
    {
        for (const QFileInfo &file : QDir(path).entryInfoList(QDir::Files, QDir::Name)) {
            const QString name = file.fileName();
            if (!only.isEmpty() && !only.contains(name))
                continue;
            if (name.endsWith(QLatin1String(".properties")))
                sProperty_l.append(file.filePath());
            else if (name.endsWith(QLatin1String(".xml")))
                sDocument_l.append(file.filePath());
            else if (name.startsWith(QLatin1String("Thumbnail")) && sThumbnail.isEmpty())
                sThumbnail = file.filePath();
        }
    }
};

// Lines split at the first '=' into a map, comments and blank lines skipped; the pairs found.
inline int plainParseProperties(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QHash<QByteArray, QByteArray> values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith('!'))
            continue;
        const qsizetype equals = trimmed.indexOf('=');
        values.insert(trimmed.left(equals), equals < 0 ? QByteArray() : trimmed.mid(equals + 1));
    }
    return int(values.size());
}

// One pass of an XML stream reader keeping each element's text; the elements found, 0 when the
// document does not parse.
inline int plainParseDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader reader(file.readAll());
    QHash<QString, QString> texts;
    int elements = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            ++elements;
            const QString name = reader.name().toString();
            if (reader.readNext() == QXmlStreamReader::Characters)
                texts.insert(name, reader.text().toString());
        }
    }
    return reader.hasError() ? 0 : elements;
}

// The picture file's bytes read and its header recognised by a reader; whether it was.
inline bool plainReadPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, QFileInfo(path).suffix().toLatin1()).canRead();
}

// Reads and parses every job's files; the jobs whose every file read and parsed.
inline int plainReadAndParse(const QList<PlainJobFiles> &jobs)
{
    std::atomic<int> read{0};
    QtConcurrent::blockingMap(jobs, [&read](const PlainJobFiles &job) {
        bool whole = !job.sProperty_l.isEmpty();
        for (const QString &path : job.sProperty_l)
            whole = plainParseProperties(path) > 0 && whole;
        for (const QString &path : job.sDocument_l)
            whole = plainParseDocument(path) > 0 && whole;
        if (!job.sThumbnail.isEmpty())
            whole = plainReadPicture(job.sThumbnail) && whole;
        if (whole)
            ++read;
    });
    return read.load();
}

} // namespace kelp::bench
