/*
 * Fills job rows column by column from a job folder's documents, its directory controller and the
 * printer settings. makeListRow and makeExecRow take the method, printer number and folder name
 * from the JobDir, then put in the values the query and read helpers return. An optional value
 * that is missing leaves its column out of the row, while a missing document the row depends on
 * ends the whole call. JobTabler runs this from several threads at once, so the helpers keep
 * nothing between calls.
 */
#include "shell/JobRowReader.h"

#include "jobmodel/XmlSpool.h"
#include "jobmodel/XmlVqx.h"
#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/PrinterEnv.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace kelp::shell {

namespace {

using foundation::ExceptionUtil;

// A preview named by a document is used only as a plain file of the job folder.
bool jobRowIsPlainName(const QString &name)
{
    // The name is later joined to the folder path, so either kind of separator would let it point
    // elsewhere: "../x.png" is refused for its slash, ".." by the comparison. A name such as
    // "a..b.png" stays in the folder and passes.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

} // namespace

jobstore::AbDirControler &JobRowReader::requireControler(int method)
{
    jobstore::AbDirControler *controler = jobstore::AbDirControler::forMethod(method);
    // The reference returned below needs a controller, so abnormalReturn must not come back here.
    if (!controler)
        ExceptionUtil::abnormalReturn(
            QStringLiteral("No directory controller for method %1").arg(method));
    return *controler;
}

QDateTime JobRowReader::toDate(qint64 execKey)
{
    // The key counts milliseconds from the start of 1970 in UTC: 1000 becomes one second past it,
    // expressed in local time.
    return QDateTime::fromMSecsSinceEpoch(execKey);
}

QString JobRowReader::queryPrinterName(int printerNo)
{
    const settings::AbModelControler *models = settings::Controlers::getModelControler();
    // The shared pointer keeps the printer's settings alive while the name is read. Without a
    // model controller or a registered printer the name is empty, and the rows still store that
    // empty text.
    const std::shared_ptr<const settings::PrinterEnv> env =
        models ? models->getPrinterEnv(printerNo) : nullptr;
    return env ? env->getPrinterName() : QString();
}

QString JobRowReader::queryStatusText(jobstore::JobDir &jobDir)
{
    jobstore::AbDirControler &controler = requireControler(jobDir.getMethod());
    return foundation::JobStatLiteral::getStatusName(controler.getJobStatus(jobDir.getSubDir()));
}

std::optional<QString> JobRowReader::queryRipDataText(jobstore::JobDir &jobDir)
{
    // Casting the pointer gives null for a controller without editable jobs, where casting the
    // reference would throw.
    auto *editable =
        dynamic_cast<jobstore::AbEditableDirControler *>(&requireControler(jobDir.getMethod()));
    const QString subDir = jobDir.getSubDir();
    // None is different from "no RIP data": it leaves the column out of the row, whereas a false
    // from isExistRipData still gives a text.
    if (!editable || editable->isJobSpooling(subDir))
        return std::nullopt;
    return foundation::JobStatLiteral::getRipDataStatusName(editable->isExistRipData(subDir));
}

std::optional<JobThumbnail> JobRowReader::readThumbnail(jobstore::JobDir &jobDir)
{
    const jobmodel::XmlSpool *spool = jobDir.getSpoolInfo();
    if (!spool)
        return std::nullopt;
    const QString name = spool->queryThumbnailFileName(1);
    // The name comes from the spool document, so it is checked before it becomes part of a path.
    if (!jobRowIsPlainName(name))
        return std::nullopt;
    return JobThumbnail::read(jobDir.getThisDir() + QLatin1Char('/') + name);
}

std::optional<JobThumbnail> JobRowReader::readDecodedThumbnail(jobstore::JobDir &jobDir)
{
    std::optional<JobThumbnail> thumbnail = readThumbnail(jobDir);
    // The decoded image is only tested here and the thumbnail itself is returned. A file that
    // reads but does not decode therefore stops makeExecRow, while makeListRow, which calls
    // readThumbnail, still stores it.
    if (thumbnail && thumbnail->toImage().isNull())
        return std::nullopt;
    return thumbnail;
}

// When this throws, JobTabler's _checkJob keeps the kind None, so the job is neither listed nor
// removed.
JobInfo JobRowReader::makeListRow(jobstore::JobDir &jobDir)
{
    const int method = jobDir.getMethod();
    const int printerNo = jobDir.getPrinterNo();
    const QString subDir = jobDir.getSubDir();
    JobInfo info(subDir, printerNo, method);
    info.put(QString::fromLatin1(JobInfo::PRINTER), queryPrinterName(printerNo));
    // Command-file jobs take their size and date from their own document and return early, so they
    // need no spool or layout document and get no format, RIP-data or thumbnail column.
    if (method == foundation::MethodLiteral::IDX_VQX) {
        const jobmodel::XmlVqx *vqx = jobDir.getVqxInfo();
        if (!vqx)
            ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": no command-file document"));
        info.put(QString::fromLatin1(JobInfo::FILE), jobDir.getInputFileName());
        info.put(QString::fromLatin1(JobInfo::STAT), queryStatusText(jobDir));
        // Without a size the column stays absent, and JobComparator sorts such a row before those
        // that have one when ascending.
        if (const std::optional<qint64> size = vqx->getVqxFileSize())
            info.put(QString::fromLatin1(JobInfo::FILESIZE), *size);
        if (const std::optional<QDateTime> date = vqx->getDate())
            info.put(QString::fromLatin1(JobInfo::DATE), *date);
        info.put(QString::fromLatin1(JobInfo::CYCLE), 1);
        return info;
    }
    const jobmodel::XmlSpool *spool = jobDir.getSpoolInfo();
    if (!spool)
        ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": no spool document"));
    // Only the rows drawn decode their thumbnails: a listing of thousands decodes none.
    const std::optional<JobThumbnail> thumbnail = readThumbnail(jobDir);
    // No column comes from the layout; it is fetched only to prove that its parameters can be
    // read. A controller that is not editable leaves it null, which refuses the row as well.
    auto *editable = dynamic_cast<jobstore::AbEditableDirControler *>(&requireControler(method));
    const std::shared_ptr<jobstore::LayoutDir> layout =
        editable ? editable->getLayoutDir(jobDir.getLayoutDir()) : nullptr;
    if (!layout || !layout->isLayoutParamReadable())
        ExceptionUtil::abnormalReturn(subDir + QStringLiteral(": no layout document"));
    info.put(QString::fromLatin1(JobInfo::FILE), jobDir.getInputFileName());
    info.put(QString::fromLatin1(JobInfo::FORMAT), spool->getFormat());
    info.put(QString::fromLatin1(JobInfo::STAT), queryStatusText(jobDir));
    // The spool size is an int and is widened so that the size column holds the same type as in
    // command-file rows.
    if (const std::optional<int> size = spool->getSpoolFileSize())
        info.put(QString::fromLatin1(JobInfo::FILESIZE), qint64(*size));
    if (const std::optional<QString> ripData = queryRipDataText(jobDir))
        info.put(QString::fromLatin1(JobInfo::RIPDATA), *ripData);
    if (const std::optional<QDateTime> date = spool->getDate())
        info.put(QString::fromLatin1(JobInfo::DATE), *date);
    info.put(QString::fromLatin1(JobInfo::CYCLE), 1);
    // A missing thumbnail does not refuse the row here, unlike in makeExecRow.
    if (thumbnail)
        info.put(QString::fromLatin1(JobInfo::THUMB), QVariant::fromValue(*thumbnail));
    return info;
}

JobInfo JobRowReader::makeExecRow(jobstore::JobDir &jobDir, qint64 execKey, bool withThumbnail)
{
    const int method = jobDir.getMethod();
    JobInfo info(jobDir.getSubDir(), jobDir.getPrinterNo(), method);
    // The thumbnail comes first, so a job without a usable one fails before the printer name and
    // status are looked up.
    if (withThumbnail) {
        const std::optional<JobThumbnail> thumbnail = readDecodedThumbnail(jobDir);
        if (!thumbnail)
            ExceptionUtil::abnormalReturn(jobDir.getSubDir() + QStringLiteral(": no thumbnail"));
        info.put(QString::fromLatin1(JobInfo::THUMB), QVariant::fromValue(*thumbnail));
    }
    info.put(QString::fromLatin1(JobInfo::PRINTER), queryPrinterName(jobDir.getPrinterNo()));
    info.put(QString::fromLatin1(JobInfo::FILE), jobDir.getInputFileName());
    info.put(QString::fromLatin1(JobInfo::STAT), queryStatusText(jobDir));
    // The date column holds the time given by the execution key here, not the document's date that
    // makeListRow stores.
    info.put(QString::fromLatin1(JobInfo::DATE), toDate(execKey));
    info.put(QString::fromLatin1(JobInfo::METHOD),
             foundation::MethodLiteral::getMethodName(method));
    return info;
}

} // namespace kelp::shell
