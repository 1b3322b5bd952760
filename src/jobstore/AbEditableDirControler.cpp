/*
 * Lists, caches and tests the layout folders that go with a method's jobs, and answers from each
 * job's documents and files whether it is complete, printed or ripped. Layout handles live in one
 * table: a listing enters names, the first request for a name makes its handle, and disposal drops
 * it again. The job tests start from the job's handle, read its spool or RIP document for page
 * numbers and file names, then look for those files in the job folder. Inside a try block a failed
 * step throws an abnormal return, which the catch reports and turns into the method's answer, so
 * callers test results rather than catch.
 */
#include "jobstore/AbEditableDirControler.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlRip.h"
#include "jobmodel/XmlSpool.h"

#include "settings/XmlEnv.h"

#include "foundation/files/DurableFile.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/files/FileOperation.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/lang/MemoryReclaimScope.h"
#include "foundation/files/PrefixExtensionFilenameFilter.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>

#include <algorithm>
#include <optional>

namespace kelp::jobstore {

using foundation::ExceptionUtil;
using foundation::JobStatLiteral;
using foundation::SimpleExceptionHandler;

namespace {



// "{0}_{1,number,###000}": Java's MessageFormat writes a null base as "null".
QString pagePrefix(const QString &base, int page)
{
    // The page is padded to at least three digits: base "a" gives "a_007" for page 7 and "a_1000"
    // for page 1000. Only a null base becomes "null"; an empty one that is not null gives "_007".
    return (base.isNull() ? QStringLiteral("null") : base) + QLatin1Char('_')
        + QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'));
}

} // namespace

// The lookup captures this, so it must not outlive the controller; the controller therefore holds
// the owning pointer. It goes through _findHeldJobDir, so a layout asking for a job gets a handle
// that already exists or null, and causes none to be made.
AbEditableDirControler::AbEditableDirControler(int method)
    : AbDirControler(method),
      i_pHeldJobDirs(
          std::make_shared<const std::function<std::shared_ptr<JobDir>(const QString &)>>(
              [this](const QString &key) { return _findHeldJobDir(key); }))
{
}

AbEditableDirControler::~AbEditableDirControler() = default;

AbEditableDirControler *AbEditableDirControler::forEditableMethod(int method)
{
    // The cast does the filtering: a controller of another class becomes null, and a null from
    // forMethod stays null.
    return dynamic_cast<AbEditableDirControler *>(forMethod(method));
}

QString AbEditableDirControler::getLayoutDir_() const
{
    const settings::XmlEnv *env = settings::XmlEnv::getInstance();
    // Callers must test for the empty result before appending a name, since the name alone would
    // be a path relative to the working directory.
    return env ? env->getLayoutDir_(getMethod()) : QString();
}

// ---- listing and layout handles ----------------------------------------------------------------

bool AbEditableDirControler::listupDirs()
{
    // Every job's and layout's documents are read: one reclaim after them, not one per file.
    const foundation::MemoryReclaimScope reclaimOnce;
    // Each folder is looked at once for what a killed save left, not once per document.
    const foundation::DurableFile::LeftoverScope leftoversOnce;
    // Both listings run before their results are joined, so a failure among the jobs does not keep
    // the layouts from being entered.
    const bool jobs = _listupJobDir();
    const bool layouts = _listupLayoutDir();
    return jobs && layouts;
}

bool AbEditableDirControler::listupLayoutKeys()
{
    return _listupLayoutDir();
}

bool AbEditableDirControler::_listupLayoutDir()
{
    bool result = false;
    try {
        const QString layoutDir = getLayoutDir_();
        if (layoutDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        // No value means the folder could not be read, and the listing stops before any name is
        // forgotten. An empty list is a valid answer and goes on to the clean-up below.
        const std::optional<QStringList> names = _listDateDirs(layoutDir);
        if (!names)
            ExceptionUtil::abnormalReturn(layoutDir);
        for (const QString &name : *names)
            _putLayoutKey(name);
        // As for the jobs: a layout folder removed behind the program's back leaves.
        const QSet<QString> listed(names->cbegin(), names->cend());
        // Two tests must agree before a name goes. A layout made after the folder was read is
        // missing from the list but present on disk, and must stay registered.
        for (const QString &name : i_layDir_m.keys())
            if (!listed.contains(name) && !foundation::FileOperation::isAnyEntry(layoutDir + name))
                _forgetLayout(name);
        result = true;
    } catch (...) {
        // The handler's own answer becomes the result here, unlike the printed and RIP tests
        // further down, which set false themselves.
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

void AbEditableDirControler::_putLayoutKey(const QString &name)
{
    i_layDir_m.putKey(name);
}

void AbEditableDirControler::_forgetLayout(const QString &name)
{
    i_layDir_m.erase(name);
}

QStringList AbEditableDirControler::getLayoutKeySet() const
{
    return i_layDir_m.keys();
}

int AbEditableDirControler::getLayoutCount() const
{
    return i_layDir_m.size();
}

std::shared_ptr<LayoutDir> AbEditableDirControler::getLayoutDir(const QString &name)
{
    return _getLayoutDir(name);
}

std::shared_ptr<LayoutDir> AbEditableDirControler::_getLayoutDir(const QString &name)
{
    std::shared_ptr<LayoutDir> result;
    try {
        // The name comes from a job's property file: it must not lead out of the Layout folder.
        if (!_isSingleComponent(name))
            ExceptionUtil::abnormalReturn(QStringLiteral("layout name [") + name
                                          + QLatin1Char(']'));
        // A held handle is returned before the environment is asked for, so known layouts stay
        // reachable without one.
        if (std::shared_ptr<LayoutDir> held = i_layDir_m.find(name))
            return held;
        const QString layoutDir = getLayoutDir_();
        if (layoutDir.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no environment"));
        // No map lock is held between the lookup above and the adoption below, so two threads can
        // each make a handle for the same name. What adopt returns is therefore passed on, not the
        // handle made here.
        auto made = std::make_shared<LayoutDir>(getMethod(), layoutDir + name);
        // Must come before the adoption: from then on other threads can get this handle, and it
        // has to know its job lookup by then.
        made->setHeldJobDirs(i_pHeldJobDirs);
        // A layout brought in by a restore is not listed yet: it enters the map on first use.
        result = i_layDir_m.adopt(name, std::move(made), false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

void AbEditableDirControler::_getLayoutDirs()
{
    // Called for the effect on the table; the handles returned are dropped. A layout that fails is
    // reported inside _getLayoutDir and the loop goes on with the next name.
    for (const QString &name : getLayoutKeySet())
        _getLayoutDir(name);
}

bool AbEditableDirControler::getDirs()
{
    _getJobDirs();
    _getLayoutDirs();
    // Answers true whatever the two steps achieved, so it does not tell a caller that every handle
    // exists.
    return true;
}

void AbEditableDirControler::_disposeLayoutDir(const QString &name)
{
    // The handle leaves the table before its documents are disposed. When take gives none, nothing
    // happens.
    if (const std::shared_ptr<LayoutDir> handle = i_layDir_m.take(name))
        handle->disposeAll();
}

void AbEditableDirControler::disposeLayoutDir(const QString &name)
{
    _disposeLayoutDir(name);
}

void AbEditableDirControler::_disposeLayoutDirs()
{
    // Unlike _disposeLayoutDir, this does not call disposeAll on the handles it lets go.
    i_layDir_m.dropAll();
}

void AbEditableDirControler::disposeDirs()
{
    _disposeJobDirs();
    _disposeLayoutDirs();
}

// ---- completeness ------------------------------------------------------------------------------

bool AbEditableDirControler::isCompleteDir(const QString &key)
{
    // The base's test comes first and its failure ends the check. The steps after it run from the
    // job's own files to its layout, and the first one that fails names the key and what is
    // lacking in the report.
    if (!AbDirControler::isCompleteDir(key))
        return false;
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        if (!dir->isExistSpoolInfo())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no spool document"));
        if (!dir->isCurrentCore())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": spooled by another engine"));
        if (!dir->isExistEditParam())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no edit document"));
        if (!_isExistPreviewData(key))
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": previews missing"));
        // The layout's name is read from the job, so this test can make a layout handle and enter
        // it in the table as a side effect.
        const std::shared_ptr<LayoutDir> layout = _getLayoutDir(dir->getLayoutDir());
        if (!layout)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no layout"));
        if (!layout->isExistPrintParam() || !layout->isExistLayoutParam()
            || !layout->isExistAreaParam())
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": layout documents missing"));
        // A missing work folder alone does not make the job incomplete: it is made here, so this
        // check can write to the disk.
        if (!_isExistOrMakeDir(layout->getWrkDir()))
            ExceptionUtil::abnormalReturn(layout->getWrkDir());
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

bool AbEditableDirControler::_isFileInside(const JobDir &dir, const QString &name)
{
    // Preview names are built from document values: only a plain name in this very folder
    // counts, so a stored "../" can neither satisfy nor probe another folder.
    if (!_isSingleComponent(name))
        return false;
    // During a listing the read of the job's folder answers.
    return foundation::DurableFile::LeftoverScope::isFile(dir.getThisDir() + QLatin1Char('/')
                                                          + name);
}

bool AbEditableDirControler::_isExistPreviewData(JobDir &dir, int page)
{
    // Without a readable spool document there are no names to look for, so the page counts as
    // having no previews. Otherwise both the JPEG and the thumbnail must be there.
    const jobmodel::XmlSpool *spool = dir.getSpoolInfo();
    if (!spool)
        return false;
    return _isFileInside(dir, spool->queryJpegFileName(page))
        && _isFileInside(dir, spool->queryThumbnailFileName(page));
}

bool AbEditableDirControler::_isExistPreviewData(const QString &key)
{
    bool result = false;
    try {
        // The local pointer keeps the job's handle for the whole loop; a disposal meanwhile leaves
        // the documents of a handle still in use, so spool stays readable.
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        const jobmodel::XmlSpool *spool = dir->getSpoolInfo();
        if (!spool)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no spool document"));
        const int pages = spool->queryPages();
        // Pages count from 1. The call below is virtual, so a subclass can change what one page
        // needs while this loop stays the same.
        for (int page = 1; page <= pages; ++page) {
            if (!_isExistPreviewData(*dir, page))
                ExceptionUtil::abnormalReturn(
                    key + QStringLiteral(": no preview of page ") + QString::number(page));
        }
        result = true;
    } catch (...) {
        result = foundation::SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

// ---- printed and RIP data ----------------------------------------------------------------------

bool AbEditableDirControler::_isPrinted(const QString &key)
{
    return _isPrintedByRipInfo(key);
}

bool AbEditableDirControler::_isPrintedByRipInfo(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        const jobmodel::XmlRip *rip = _findRipInfo(*dir, key);
        // A job without a RIP document is simply not printed and nothing is reported; an
        // unreadable document throws and reaches the catch.
        if (!rip)
            return false;
        // A missing time and a recorded 0 mean the same, which is why setting the times to 0 makes
        // a job unprinted again. One non-zero time of the two is enough.
        result = rip->getTimeCmdPrn().value_or(0) != 0 || rip->getTimeRIPnPrn().value_or(0) != 0;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool AbEditableDirControler::_isExistRasterFile(const JobDir &dir, const QString &prefix,
                                                const QString &extension, qint64 recordedSize)
{
    // A recorded size of 0 settles the answer before the folder is read, so a file left there does
    // not count as data. The size of the file found is not compared with the recorded one.
    if (recordedSize == 0)
        return false;
    const foundation::PrefixExtensionFilenameFilter filter(prefix, extension);
    // During a listing the one read of the job's folder is looked through.
    if (const std::optional<QStringList> names =
            foundation::DurableFile::LeftoverScope::folderNames(dir.getThisDir()))
        return std::any_of(names->cbegin(), names->cend(), [&](const QString &name) {
            return filter.accept(dir.getThisDir(), name);
        });
    // Outside a listing the folder is read afresh on each call. A failed read gives no list and
    // counts as no file.
    const std::optional<QStringList> names = foundation::FileOperation::getFilteredList(
        dir.getThisDir(), filter, SimpleExceptionHandler::getInstance());
    return names && !names->isEmpty();
}

bool AbEditableDirControler::_isExistBinaryData(int page, const QString &key)
{
    return _isExistPageRaster(page, key, false);
}

bool AbEditableDirControler::_isExistCmykData(int page, const QString &key)
{
    return _isExistPageRaster(page, key, true);
}

bool AbEditableDirControler::_isExistPageRaster(int page, const QString &key, bool cmyk)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        const jobmodel::XmlRip *rip = _findRipInfo(*dir, key);
        if (!rip)
            return false;
        const QString base = cmyk ? rip->getCmykFileBaseName() : rip->getBinaryFileBaseName();
        const char *extension =
            cmyk ? jobmodel::XmlRip::CMYK_EXTENSION : jobmodel::XmlRip::BINARY_EXTENSION;
        // A size the document does not record becomes 0 below, and the page then has no data
        // whatever the folder holds. For base "a" and page 12 the name prefix looked for is
        // "a_012".
        const auto size = cmyk ? rip->getCmykFileSize() : rip->getBinaryFileSize();
        result = _isExistRasterFile(*dir, pagePrefix(base, page), QString::fromLatin1(extension),
                                    size.value_or(0));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

bool AbEditableDirControler::isExistRipData(int page, const QString &key)
{
    return _isExistRipData(page, key);
}

int AbEditableDirControler::_ripDataState(int withData, int total)
{
    // This test must stay first: with 0 of 0 pages the comparison below would answer that all data
    // exists. With 3 pages, 0 gives none, 2 gives partial and 3 gives exist.
    if (withData <= 0)
        return JobStatLiteral::IDX_RIPPED_NONE;
    return withData >= total ? JobStatLiteral::IDX_RIPPED_EXIST
                             : JobStatLiteral::IDX_RIPPED_PARTIAL;
}

int AbEditableDirControler::_countPageRipData(const QString &key)
{
    int result = JobStatLiteral::IDX_RIPPED_NONE;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        const jobmodel::XmlSpool *spool = dir->getSpoolInfo();
        if (!spool)
            ExceptionUtil::abnormalReturn(key + QStringLiteral(": no spool document"));
        const int pages = spool->queryPages();
        int withData = 0;
        for (int page = 1; page <= pages; ++page) {
            // What counts as RIP data of a page is the subclass's decision. The loop does not stop
            // at a gap, because the count has to tell some pages from all.
            if (_isExistRipData(page, key))
                ++withData;
        }
        result = _ripDataState(withData, pages);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = JobStatLiteral::IDX_RIPPED_NONE;
    }
    return result;
}

bool AbEditableDirControler::_isExistRippedPagesData(const QString &key)
{
    bool result = false;
    try {
        const std::shared_ptr<JobDir> dir = _requireJobDir(key);
        const jobmodel::XmlRip *rip = _findRipInfo(*dir, key);
        if (!rip)
            return false;
        // No list and an empty list differ: without a list the answer is false, while an empty one
        // passes the loop below and gives true.
        const std::optional<QList<int>> pages = rip->getPages();
        if (!pages)
            return false;
        // Only the listed pages are tested: with 1 and 3 listed, missing data of page 2 does not
        // matter. The first listed page without data ends the search.
        for (const int page : *pages) {
            if (!_isExistRipData(page, key))
                return false;
        }
        result = true;
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
        result = false;
    }
    return result;
}

} // namespace kelp::jobstore
