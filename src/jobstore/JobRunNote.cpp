/*
 * Turns a failed or cancelled job status into a tiny JSON file in the job folder's work folder,
 * and that file back into a status. Writing and clearing both go through to the disk, so that
 * after a power cut the folder still tells the outcome of the last call. Reading accepts just the
 * two words that writing produces. No state is held between calls: the paths are built anew from
 * the job folder.
 */
#include "jobstore/JobRunNote.h"

#include "jobstore/JobDir.h"

#include "foundation/files/DurableFile.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/JobStatLiteral.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace kelp::jobstore {

using foundation::JobStatLiteral;

namespace {

constexpr const char *KEY_STATUS = "status";
constexpr const char *FAILED = "failed";
constexpr const char *CANCELLED = "cancelled";
// A note is a few bytes; anything longer is not one of ours.
constexpr qint64 MAX_NOTE_BYTES = 256;

QString workFolder(const QString &jobFolder)
{
    return jobFolder + QLatin1Char('/') + QLatin1String(JobDir::WORK_DIR);
}

QString notePath(const QString &jobFolder)
{
    return workFolder(jobFolder) + QLatin1Char('/') + QLatin1String(JobRunNote::NOTE);
}

} // namespace

bool JobRunNote::isKept(int status)
{
    const int state = JobStatLiteral::getFirstStatus(status);
    return state == JobStatLiteral::IDX_FAILED || state == JobStatLiteral::IDX_CANCEL;
}

bool JobRunNote::write(const QString &jobFolder, int status)
{
    if (!isKept(status) || jobFolder.isEmpty())
        return false;
    const QString folder = workFolder(jobFolder);
    // mkpath also answers true for a folder that is already there, so a job that has no work
    // folder yet gets one here.
    if (!QDir().mkpath(folder))
        return false;
    // isKept has let only two states through, so what is not failed here is cancelled.
    const bool failed = JobStatLiteral::getFirstStatus(status) == JobStatLiteral::IDX_FAILED;
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{QLatin1String(KEY_STATUS),
                                   QLatin1String(failed ? FAILED : CANCELLED)}})
            .toJson(QJsonDocument::Compact);
    return foundation::DurableFile::writeNow(notePath(jobFolder), bytes);
}

bool JobRunNote::clear(const QString &jobFolder)
{
    const QString path = notePath(jobFolder);
    // With no entry there is nothing to remove, which counts as success.
    if (!foundation::FileOperation::isAnyEntry(path))
        return true;
    if (!QFile::remove(path))
        return false;
    // A power cut after the removal must not bring the old outcome back.
    return foundation::DurableFile::syncFolder(workFolder(jobFolder));
}

std::optional<int> JobRunNote::read(const QString &jobFolder)
{
    const QString path = notePath(jobFolder);
    if (!foundation::FileOperation::isPlainFile(path))
        return std::nullopt;
    const std::optional<QByteArray> bytes = foundation::FileOperation::readWholeFile(
        path, nullptr, [](QByteArrayView) { return MAX_NOTE_BYTES; });
    if (!bytes)
        return std::nullopt;
    // Broken JSON, an array, a missing key and a value that is no string all end as an empty text
    // here, and so reach the last return without checks of their own.
    const QString status =
        QJsonDocument::fromJson(*bytes).object().value(QLatin1String(KEY_STATUS)).toString();
    if (status == QLatin1String(FAILED))
        return JobStatLiteral::IDX_FAILED;
    if (status == QLatin1String(CANCELLED))
        return JobStatLiteral::IDX_CANCEL;
    return std::nullopt;
}

} // namespace kelp::jobstore
