/*
 * Both public methods run the same sequence and differ only in whether the SZDD reader gets the
 * source first. The data go through a QSaveFile, so the old target stays in place until the commit
 * succeeds. Permissions are adjusted twice: before opening, to allow the replacement, and after
 * the commit, on the new file.
 */
#include "updater/ModuleFileCopy.h"

#include "updater/SzddReader.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace kelp::updater {

namespace {

constexpr qint64 MODULE_COPY_CHUNK = 256 * 1024;

bool moduleStreamCopy(QIODevice &in, QIODevice &out)
{
    for (;;) {
        const QByteArray chunk = in.read(MODULE_COPY_CHUNK);
        // An empty read means either the end or an error, and atEnd() tells them apart; an empty
        // source therefore copies successfully.
        if (chunk.isEmpty())
            return in.atEnd();
        if (out.write(chunk) != chunk.size())
            return false;
    }
}

ModuleFileCopy::Result moduleWrite(const QString &source, const QString &target, bool expand)
{
    if (!QFileInfo(source).isFile())
        return ModuleFileCopy::Result::SourceMissing;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return expand ? ModuleFileCopy::Result::SourceMissing : ModuleFileCopy::Result::Failed;
    const QFileDevice::Permissions writable = QFileDevice::WriteOwner | QFileDevice::WriteUser;
    // QSaveFile refuses to open over an existing target that is not writable.
    const QFileInfo existing(target);
    if (existing.exists() && !existing.isWritable())
        QFile::setPermissions(target, existing.permissions() | writable);

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return ModuleFileCopy::Result::Failed;
    bool written = false;
    SzddReader::Result expanded = SzddReader::Result::NotCompressed;
    if (expand)
        expanded = SzddReader::expand(in, out);
    // The reader only peeked at the header, so the plain copy still starts at the first byte.
    if (expanded == SzddReader::Result::NotCompressed)
        written = moduleStreamCopy(in, out);
    else
        written = expanded == SzddReader::Result::Expanded;
    // A corrupt source may already have put out some data, which must not replace the target.
    if (!written) {
        out.cancelWriting();
        out.commit();
        return ModuleFileCopy::Result::Failed;
    }
    if (!out.commit())
        return ModuleFileCopy::Result::Failed;
    QFile::setPermissions(target, in.permissions() | writable);
    return ModuleFileCopy::Result::Done;
}

} // namespace

ModuleFileCopy::Result ModuleFileCopy::copy(const QString &source, const QString &target)
{
    return moduleWrite(source, target, false);
}

ModuleFileCopy::Result ModuleFileCopy::expand(const QString &source, const QString &target)
{
    return moduleWrite(source, target, true);
}

} // namespace kelp::updater
