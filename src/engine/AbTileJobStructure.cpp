/*
 * Runs the RIP and print steps of one tiled job and keeps its status, messages, pass counter and
 * per-tile times in line with them. Requests report through update, which notes the reporting
 * request; the start and finish hooks then pick a handler by the request's class, and _endJob uses
 * the same note to choose the error message and decide whether the RIP data goes. Times are set in
 * the tiles' RIP documents as steps finish and are saved by _updateRipInfo when the job succeeds
 * or is cancelled. State is shared under one monitor, which must be re-entrant because
 * cancelMethods holds it while _cancelMethods locks it again.
 */
#include "engine/AbTileJobStructure.h"

#include "engine/AbSpoolJobStructure.h"
#include "engine/AbTileJobRequest.h"
#include "engine/IfMainMediator.h"
#include "engine/PrgrsTileNumber.h"
#include "engine/ReqOrbTileRip.h"
#include "engine/ReqOrbTileRipPrint.h"
#include "engine/ReqTileAnywherePrint.h"
#include "engine/ReqTilePrint.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlRip.h"

#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::engine {

using foundation::JobStatLiteral;

// The folder key and input name are copied out of the job, because messages and folder disposal
// still need them after _disposeJob has released it. Without a job both stay empty, and the
// methods that depend on them or on the job skip their work.
AbTileJobStructure::AbTileJobStructure(int printerNo, JobKey key,
                                       std::shared_ptr<jobstore::JobDir> job,
                                       std::shared_ptr<jobstore::LayoutDir> layout)
    : AbJobStructure(printerNo, key), i_dirJob(std::move(job)), i_dirLay(std::move(layout))
{
    if (!i_dirJob)
        return;
    i_idxMethod = i_dirJob->getMethod();
    // Null when the method's controller is not an editable one, so uses of i_ctlrDir have to check
    // it.
    i_ctlrDir = dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(i_idxMethod));
    if (const jobmodel::XmlEdit *edit = i_dirJob->getEditParam())
        i_ptTile_v = edit->getTilePrintTile().value_or(QList<QPoint>());
    i_sSubDir = i_dirJob->getSubDir();
    i_sInputName = i_dirJob->getInputFileName();
}

AbTileJobStructure::~AbTileJobStructure() = default;

void AbTileJobStructure::requestMethods()
{
    std::scoped_lock guard(_monitor());
    _addJob();
    // Forgets the previous header, so the first tile gets one even if it equals the last tile of
    // an earlier request.
    i_bHeaderSeen = false;
    AbJobStructure::requestMethods();
}

// Files a header line when the tile changes. Header requests for tiles (1,1), (1,1), (2,1) give
// two headers, ahead of the first and the third. Only the last header is remembered, so returning
// to (1,1) later files another.
void AbTileJobStructure::_beforeQueue(AbMethodRequest &request)
{
    if (!_isTileHeaderRequest(request))
        return;
    const std::optional<QPoint> tile = _getTileOf(request);
    if (!tile || (i_bHeaderSeen && *tile == i_ptHeader))
        return;
    i_bHeaderSeen = true;
    i_ptHeader = *tile;
    _putProgressContents(AbTileJobRequest::formatTileKey(TILE_HEADER_KEY, *tile),
                         {std::make_shared<PrgrsTileNumber>(*tile)});
}

// Empty for a request of neither class; callers take that as belonging to no tile.
std::optional<QPoint> AbTileJobStructure::_getTileOf(const AbMethodRequest &request) const
{
    if (const auto *tiled = dynamic_cast<const AbTileJobRequest *>(&request))
        return tiled->getTileNumber();
    if (const auto *print = dynamic_cast<const ReqTilePrint *>(&request))
        return print->getTileNumber();
    return std::nullopt;
}

// Returns false, with no message, when nothing is queued or the job has ended. The notice is shown
// before the cancel starts, so it precedes what the cancel itself reports.
bool AbTileJobStructure::cancelMethods()
{
    std::scoped_lock guard(_monitor());
    if (getMethodCount() == 0 || _hasEnded())
        return false;
    _showJobInfo(MSG_CANCEL_DETECT);
    return _cancelMethods();
}

void AbTileJobStructure::update(AbMethodRequest &request, const std::optional<int> &result)
{
    std::scoped_lock guard(_monitor());
    // The outer request is put back afterwards, so a report nested inside another does not lose
    // the one still being handled.
    AbMethodRequest *const outer = i_reqReporting;
    i_reqReporting = &request;
    AbJobStructure::update(request, result);
    i_reqReporting = outer;
}

bool AbTileJobStructure::_startMethod(AbMethodRequest &request)
{
    // Whatever the step, the job is tiling now.
    _changeJobStatus(JobStatLiteral::IDX_EXEC_TILING);
    // The first matching class wins: a class derived from another one tested here must come before
    // its base. _finishMethod and _getErrorKey test in the same order and must stay in step. Other
    // requests change the status only.
    if (dynamic_cast<ReqOrbTileRip *>(&request))
        _startTileRip(request);
    else if (dynamic_cast<ReqOrbTileRipPrint *>(&request))
        _startTileRipPrint(request);
    else if (dynamic_cast<ReqTilePrint *>(&request))
        _startTilePrint(request);
    else if (dynamic_cast<ReqTileAnywherePrint *>(&request))
        _startTileAnywherePrint(request);
    return true;
}

bool AbTileJobStructure::_finishMethod(AbMethodRequest &request)
{
    if (dynamic_cast<ReqOrbTileRip *>(&request))
        _finishTileRip(request);
    else if (dynamic_cast<ReqOrbTileRipPrint *>(&request))
        _finishTileRipPrint(request);
    else if (dynamic_cast<ReqTilePrint *>(&request))
        _finishTilePrint(request);
    else if (dynamic_cast<ReqTileAnywherePrint *>(&request))
        _finishTileAnywherePrint(request);
    return true;
}

void AbTileJobStructure::_startTileRip(AbMethodRequest &request)
{
    _showTileInfo(MSG_TILE_RIP_START, static_cast<AbTileJobRequest &>(request).getTileNumber());
}

// The time goes into the tile's own document, in memory until _updateRipInfo saves it; a request
// without a time counts as 0.
void AbTileJobStructure::_finishTileRip(AbMethodRequest &request)
{
    const QPoint tile = static_cast<AbTileJobRequest &>(request).getTileNumber();
    if (jobmodel::XmlRip *info = _getTileInfo(tile))
        info->setTimeRIP(request.getTime().value_or(0));
    _showTileInfo(MSG_TILE_RIP_FINISH, tile);
}

void AbTileJobStructure::_startTileRipPrint(AbMethodRequest &request)
{
    _showCycleTileInfo(MSG_TILE_RIPNPRN_START,
                       static_cast<AbTileJobRequest &>(request).getTileNumber());
}

// The message comes before the counter moves, so start and finish of a pass show the same number.
// With requests for (1,1), (1,1), (2,1) and the counter at 1, the passes show 1, 2, and then 1 for
// the new tile.
void AbTileJobStructure::_finishTileRipPrint(AbMethodRequest &request)
{
    const QPoint tile = static_cast<AbTileJobRequest &>(request).getTileNumber();
    if (jobmodel::XmlRip *info = _getTileInfo(tile))
        info->setTimeRIPnPrn(request.getTime().value_or(0));
    _showCycleTileInfo(MSG_TILE_RIPNPRN_FINISH, tile);
    // The counter follows the tile's passes, whichever requests make them (every pass a RIP and
    // print, or one followed by prints of its data), and shows the first pass of a tile as 1.
    i_cntCycle = _isNextOfSameTile(request) ? i_cntCycle + 1 : 1;
}

void AbTileJobStructure::_startTilePrint(AbMethodRequest &request)
{
    _showCycleTileInfo(MSG_TILE_CMD_START, static_cast<ReqTilePrint &>(request).getTileNumber());
}

void AbTileJobStructure::_finishTilePrint(AbMethodRequest &request)
{
    auto &print = static_cast<ReqTilePrint &>(request);
    const QPoint tile = print.getTileNumber();
    if (jobmodel::XmlRip *info = _getTileInfo(tile))
        info->setTimeCmdPrn(request.getTime().value_or(0));
    _showCycleTileInfo(MSG_TILE_CMD_FINISH, tile);
    // Counts the passes of the current tile: the next tile starts at 1 again.
    i_cntCycle = print.isLastPrint() ? 1 : i_cntCycle + 1;
}

void AbTileJobStructure::_startTileAnywherePrint(AbMethodRequest &)
{
    _showCycleInfo(MSG_ANYWHERE_START);
}

void AbTileJobStructure::_finishTileAnywherePrint(AbMethodRequest &request)
{
    _setTimeAnywherePrint(request.getTime().value_or(0));
    _showCycleInfo(MSG_ANYWHERE_FINISH);
    // Counts the passes of the whole layout.
    ++i_cntCycle;
}

// Looks at the request queued directly after this one. The bound at + 1 < size copes with an empty
// list and leaves out the last request, which has no successor and gives false, as does a request
// not in the list.
bool AbTileJobStructure::_isNextOfSameTile(const AbMethodRequest &request) const
{
    const std::optional<QPoint> tile = _getTileOf(request);
    if (!tile)
        return false;
    const std::vector<std::shared_ptr<AbMethodRequest>> requests = queryMethods();
    for (std::size_t at = 0; at + 1 < requests.size(); ++at) {
        if (requests[at].get() == &request)
            return _getTileOf(*requests[at + 1]) == tile;
    }
    return false;
}

QString AbTileJobStructure::_getErrorKey(const AbMethodRequest &request) const
{
    if (dynamic_cast<const ReqOrbTileRip *>(&request))
        return QString::fromLatin1(MSG_TILE_RIP_ERR);
    if (dynamic_cast<const ReqOrbTileRipPrint *>(&request))
        return QString::fromLatin1(MSG_TILE_RIPNPRN_ERR);
    if (dynamic_cast<const ReqTilePrint *>(&request))
        return QString::fromLatin1(MSG_TILE_CMD_ERR);
    if (dynamic_cast<const ReqTileAnywherePrint *>(&request))
        return QString::fromLatin1(MSG_ANYWHERE_ERR);
    return QString();
}

// RIP and print is tested by class, so its data is removed even if it reports itself as a print
// request.
bool AbTileJobStructure::_isRipDataRemoved(const AbMethodRequest &request) const
{
    // A print of the tiles' existing RIP data leaves them fit for another print.
    return !request.isPrintRequest() || dynamic_cast<const ReqOrbTileRipPrint *>(&request);
}

int AbTileJobStructure::_succeed()
{
    std::scoped_lock guard(_monitor());
    // Saved first: standing by shows a job as printed only once its print times are recorded.
    const bool saved = _updateRipInfo();
    _changeJobStatus(JobStatLiteral::IDX_JOB_STANDBY);
    if (!saved)
        return JOB_FAILED;
    AbJobStructure::_succeed();
    return JOB_SUCCESS;
}

int AbTileJobStructure::_failed()
{
    _changeJobStatus(JobStatLiteral::IDX_FAILED);
    return JOB_FAILED;
}

// Saves the times of the tiles finished before the cancel. The result of the save is ignored,
// since the job ends cancelled either way.
int AbTileJobStructure::_canceled()
{
    _changeJobStatus(JobStatLiteral::IDX_CANCEL);
    _updateRipInfo();
    return JOB_CANCEL;
}

int AbTileJobStructure::_retryOver()
{
    // The job ends as cancelled rather than staying "cancelling" with no step left to run.
    _changeJobStatus(JobStatLiteral::IDX_CANCEL);
    return JOB_RETRY_ERROR;
}

bool AbTileJobStructure::_cancelMethods()
{
    std::scoped_lock guard(_monitor());
    if (_hasEnded())
        return false;
    // Set before the base cancels, so that a final status set during that call is not overwritten
    // by "cancelling".
    _changeJobStatus(JobStatLiteral::IDX_CANCELING);
    return AbJobStructure::_cancelMethods();
}

// The end is notified last, when the job has left the executing list and its status is settled.
void AbTileJobStructure::_removed()
{
    std::scoped_lock guard(_monitor());
    _removeJob();
    // A job none of whose steps began keeps its data and stands by again.
    _changeJobStatus(_queryRemovedStatus());
    _showJobInfo(MSG_REMOVED);
    _notifyEnd();
}

void AbTileJobStructure::_removeJob()
{
    AbJobStructure::_removeJob();
    if (!i_sSubDir.isEmpty())
        jobstore::IfJobTabler::getInstance().removeExecJob(i_idxMethod, i_sSubDir);
}

// Anything but success or cancel, a retry error included, takes the error branch. If the print of
// tile (2,1) fails in pass 3, MSG_TILE_CMD_ERR is shown with 2, 1, the file name and 3, because
// the counter moves only on a finish.
void AbTileJobStructure::_endJob(int result)
{
    if (result == JOB_SUCCESS)
        return;
    if (result == JOB_CANCEL) {
        _showJobInfo(MSG_CANCELED);
    } else if (i_reqReporting) {
        const QString key = _getErrorKey(*i_reqReporting);
        // Held in a variable because constData() points into it during the calls below.
        const QByteArray latin = key.toLatin1();
        const std::optional<QPoint> tile = _getTileOf(*i_reqReporting);
        // The tile RIP error names the tile, the pass errors pass and tile, the others the job.
        if (!key.isEmpty() && key == QLatin1String(MSG_TILE_RIP_ERR) && tile)
            _showTileInfo(latin.constData(), *tile);
        else if (!key.isEmpty() && tile)
            _showCycleTileInfo(latin.constData(), *tile);
        else if (!key.isEmpty())
            _showJobInfo(latin.constData());
    }
    // Applies to cancels as well as errors. Outside a report there is no reporting request, and
    // the RIP data stays.
    if (i_reqReporting && _isRipDataRemoved(*i_reqReporting) && i_ctlrDir && !i_sSubDir.isEmpty())
        i_ctlrDir->removeRipData(i_sSubDir);
}

// Each reference is dropped before the controller is told to dispose of the folder, and the
// layout's name is read before its reset. Afterwards status changes do nothing and tile documents
// are no longer reachable. A second call finds both pointers null and skips the folders.
void AbTileJobStructure::_disposeJob()
{
    {
        std::scoped_lock guard(_monitor());
        if (i_dirJob) {
            i_dirJob.reset();
            if (i_ctlrDir)
                i_ctlrDir->disposeJobDir(i_sSubDir);
        }
        if (i_dirLay) {
            const QString name = i_dirLay->getSubDir();
            i_dirLay.reset();
            if (i_ctlrDir)
                i_ctlrDir->disposeLayoutDir(name);
        }
    }
    AbJobStructure::_disposeJob();
}

// Stops at the first tile that cannot be saved, leaving later ones unsaved. An empty tile list
// counts as saved, a released job does not.
bool AbTileJobStructure::_updateRipInfo()
{
    if (!i_dirJob)
        return false;
    for (const QPoint &tile : i_ptTile_v) {
        if (!i_dirJob->saveTileInfo(tile.x(), tile.y()))
            return false;
    }
    return true;
}

// The pass time is not divided: a pass of 9000 ms over three tiles records 9000 for each.
void AbTileJobStructure::_setTimeAnywherePrint(std::int64_t ms)
{
    for (const QPoint &tile : i_ptTile_v) {
        if (jobmodel::XmlRip *info = _getTileInfo(tile))
            info->setTimeCmdPrn(ms);
    }
}

jobmodel::XmlRip *AbTileJobStructure::_getTileInfo(const QPoint &tile)
{
    return i_dirJob ? i_dirJob->getTileInfo(tile.x(), tile.y()) : nullptr;
}

void AbTileJobStructure::_changeJobStatus(int status)
{
    std::scoped_lock guard(_monitor());
    if (i_dirJob)
        AbSpoolJobStructure::changeJobStatusOf(*i_dirJob, status);
}

void AbTileJobStructure::_addJob()
{
    if (!i_dirJob)
        return;
    // Set before the list is updated, since changeJobStatus below is passed no status value.
    if (i_ctlrDir)
        i_ctlrDir->setJobStatus(i_sSubDir, JobStatLiteral::IDX_JOB_WAIT_TILE);
    jobstore::IfJobTabler::getInstance().addRipJob(i_idxMethod, i_sSubDir, getKey());
    jobstore::IfJobTabler::getInstance().changeJobStatus(i_idxMethod, i_sSubDir);
}

QString AbTileJobStructure::_inputFileName() const
{
    return i_sInputName;
}

void AbTileJobStructure::_show(const char *key, const QVariantList &arguments)
{
    IfMainMediator::getInstance().showQuietInfo(
        foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), arguments));
}

void AbTileJobStructure::_showJobInfo(const char *key)
{
    _show(key, {_inputFileName()});
}

void AbTileJobStructure::_showTileInfo(const char *key, const QPoint &tile)
{
    _show(key, {tile.x(), tile.y(), _inputFileName()});
}

// The argument order decides which placeholder of the message each value fills, so it must match
// the message texts: column, row, name, pass. _showCycleInfo has no tile and starts with the name.
void AbTileJobStructure::_showCycleTileInfo(const char *key, const QPoint &tile)
{
    _show(key, {tile.x(), tile.y(), _inputFileName(), i_cntCycle});
}

void AbTileJobStructure::_showCycleInfo(const char *key)
{
    _show(key, {_inputFileName(), i_cntCycle});
}

} // namespace kelp::engine
