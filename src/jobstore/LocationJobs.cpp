/*
 * Gathers the position, folder handle and RIP information of each job in a group layout into three
 * lists that share one index, and answers placement queries from them. The constructor fills the
 * lists once. The offsets inside the bound are worked out by _initBound, so a bound query has to
 * run before the offset queries. An index outside the layout gives 0, false or an empty text.
 */
#include "jobstore/LocationJobs.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlRip.h"

#include <stdexcept>

namespace kelp::jobstore {

LocationJobs::LocationJobs(LayoutDir &layoutDir) : AbLocation(layoutDir)
{
    i_posJob_v = i_prmLayout->queryJobIterator();
    if (i_posJob_v.isEmpty())
        throw std::runtime_error("no job in layout " + layoutDir.getThisDir().toStdString());
    for (const auto &position : i_posJob_v) {
        std::shared_ptr<JobDir> job = _findJobDir(position->getSubDir());
        // The RIP information is taken before the handle is moved into its list, as the move
        // leaves job empty.
        i_infRip_v.append(job->getRipInfo());
        i_dirJob_v.push_back(std::move(job));
    }
    // Comes last because it walks the filled lists. Called from a constructor, it runs this
    // class's version even when a derived class overrides it.
    _checkSpecialColorComposition();
}

LocationJobs::~LocationJobs() = default;

int LocationJobs::queryJobCounts() { return i_prmLayout->queryJobCounts(); }

int LocationJobs::queryZOrder(int index)
{
    return _isJob(index) ? i_posJob_v[index]->queryZOrder() : 0;
}

int LocationJobs::queryJobOffsetScan(int, int index)
{
    std::scoped_lock guard(i_oLock);
    // The index is tested against the offset list and not with _isJob, because that list can still
    // be empty while the jobs are known.
    return index >= 0 && index < i_posAbs_v.size() ? i_posAbs_v[index].x() : 0;
}

int LocationJobs::queryJobOffsetFeed(int, int index)
{
    std::scoped_lock guard(i_oLock);
    return index >= 0 && index < i_posAbs_v.size() ? i_posAbs_v[index].y() : 0;
}

int LocationJobs::queryJobEditedScanSize(int index)
{
    return _isJob(index) ? i_infRip_v[index]->queryEditedScanSize() : 0;
}

int LocationJobs::queryJobEditedFeedSize(int index)
{
    return _isJob(index) ? i_infRip_v[index]->queryEditedFeedSize() : 0;
}

qint64 LocationJobs::queryJobBinaryFileSize(int index)
{
    return _isJob(index) ? i_infRip_v[index]->queryBinaryFileSize() : 0;
}

QString LocationJobs::queryJobBinaryFilePath(int index)
{
    if (!_isJob(index))
        return QString();
    return _filePath(i_dirJob_v[size_t(index)]->getThisDir(),
                     i_infRip_v[index]->queryBinaryFileName(1));
}

bool LocationJobs::queryJobClearPlate(int index) { return _checkClearPlate(index); }

std::vector<JobDir *> LocationJobs::getJobDirIterator() const
{
    std::vector<JobDir *> jobs;
    for (const auto &job : i_dirJob_v)
        jobs.push_back(job.get());
    return jobs;
}

// front() needs a job in the list; the constructor throws for a layout without one.
JobDir *LocationJobs::getFirstJobDir() const { return i_dirJob_v.front().get(); }

QRect LocationJobs::_initBound(int dpiScan, int dpiFeed)
{
    QList<QRect> items;
    // A job without an edited size still adds an item, with an invalid size, so that item i stays
    // job i.
    for (qsizetype i = 0; i < i_posJob_v.size(); ++i)
        items.append(_getAbsoluteJobRect(dpiScan, dpiFeed, i_posJob_v[i]->getOffset(),
                                         i_infRip_v[i]->getEditedSize().value_or(QSize())));
    return _unionBound(items, i_posAbs_v, dpiScan);
}

void LocationJobs::_checkSpecialColorComposition()
{
    std::scoped_lock guard(i_oLock);
    const std::optional<QList<int>> inks = _startSpecialColorCheck();
    if (!inks)
        return;
    i_bOverPrint = i_prmPrint->querySpecialColorOverPrint();
    // The flags gather over the jobs and the walk ends once both are set: if job 0 brings
    // over-print and job 1 a clear plate, job 2 is not looked at.
    for (size_t i = 0; i < i_dirJob_v.size() && !(i_bOverPrint && i_bClearPrint); ++i) {
        if (const jobmodel::XmlEdit *edit = i_dirJob_v[i]->getEditParam()) {
            i_bOverPrint = i_bOverPrint || edit->querySpecialColorComposition();
            i_bClearPrint = i_bClearPrint || edit->queryClearComposition();
        }
        if (i_bOverPrint && i_bClearPrint)
            break;
        // Reached also for a job without an edit document, whose printed plates can still set the
        // flag.
        if (_isClearPlatePrinted(i_infRip_v[qsizetype(i)], 1, *inks))
            i_bClearPrint = true;
    }
}

bool LocationJobs::_checkClearPlate(int index)
{
    if (!_isJob(index) || !_isCompositionableModel())
        return false;
    return _isClearPlatePrinted(i_infRip_v[index], 1, _getSpecialInkCodes());
}

} // namespace kelp::jobstore
