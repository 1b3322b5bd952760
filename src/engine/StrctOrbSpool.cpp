/*
 * Reacts to the start and finish of each step of a spool job, choosing the handler by the
 * request's class. The handlers share the spool document i_infSpool, which supplies formats, sizes
 * and page counts and takes the step times. Finishing the pre-RIP step is the deciding point: it
 * can refuse the job by returning false, and otherwise prepares the scale, page count and status
 * for what follows.
 */
#include "engine/StrctOrbSpool.h"

#include "engine/ReqInspectBmf.h"
#include "engine/ReqOrbPreRip.h"
#include "engine/ReqPsAnalyze.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/IfJobTabler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/values/DimDouble.h"
#include "foundation/logging/JobStatLiteral.h"
#include "foundation/logging/MethodLiteral.h"

namespace kelp::engine {

StrctOrbSpool::StrctOrbSpool(int printerNo, JobKey key, std::shared_ptr<jobstore::JobDir> job)
    : AbSpoolJobStructure(printerNo, key, std::move(job))
{
}

StrctOrbSpool::~StrctOrbSpool() = default;

bool StrctOrbSpool::_startMethod(AbMethodRequest &request)
{
    if (dynamic_cast<ReqOrbPreRip *>(&request))
        return _startPreRip();
    if (auto *inspect = dynamic_cast<ReqInspectBmf *>(&request))
        return _startInspectBmf(*inspect);
    // Other requests, ReqPsAnalyze among them, need no preparation.
    return true;
}

bool StrctOrbSpool::_finishMethod(AbMethodRequest &request)
{
    if (dynamic_cast<ReqOrbPreRip *>(&request))
        return _finishPreRip(request);
    if (dynamic_cast<ReqPsAnalyze *>(&request))
        return _finishPsAnalyze(request);
    if (dynamic_cast<ReqInspectBmf *>(&request))
        return _finishInspectBmf(request);
    return true;
}

void StrctOrbSpool::_addJob()
{
    if (!i_dirJob)
        return;
    const QString key = i_dirJob->getSubDir();
    if (i_ctlrDir)
        i_ctlrDir->setJobStatus(key, foundation::JobStatLiteral::IDX_SPOOL_WAIT);
    // The job is listed even when there is no directory controller to set its status.
    jobstore::IfJobTabler::getInstance().addSpoolJob(i_idxMethod, key, getKey());
}

bool StrctOrbSpool::_startPreRip()
{
    // Listed, waiting, since its steps were queued.
    _showJobInfo(MSG_SPL_START);
    _changeJobStatus(foundation::JobStatLiteral::IDX_SPOOL_READ);
    return true;
}

bool StrctOrbSpool::_startInspectBmf(ReqInspectBmf &request)
{
    // Reads the count at the start of the step, so a reduction already made by _finishPreRip is
    // respected.
    if (i_infSpool)
        request.setPages(i_infSpool->queryPages());
    return true;
}

bool StrctOrbSpool::_finishPsAnalyze(AbMethodRequest &request)
{
    if (!i_dirJob)
        return true;
    jobstore::IfJobTabler::getInstance().changeDocumentInfo(i_idxMethod, i_dirJob->getSubDir());
    // A request without a time is recorded as 0.
    if (i_infSpool)
        i_infSpool->setTimeAnalyze(request.getTime().value_or(0));
    return true;
}

bool StrctOrbSpool::_finishInspectBmf(AbMethodRequest &request)
{
    if (!i_dirJob)
        return true;
    jobstore::IfJobTabler::getInstance().changeThumbnail(i_idxMethod, i_dirJob->getSubDir());
    if (i_infSpool)
        i_infSpool->setTimeJpeg(request.getTime().value_or(0));
    return true;
}

bool StrctOrbSpool::_finishPreRip(AbMethodRequest &request)
{
    if (!i_dirJob || !i_infSpool)
        return true;
    // An unknown format only warns and goes on to the size check, whereas HPGL and VQX warn and
    // end the step with false.
    const int format = i_infSpool->queryFormat();
    if (format == jobmodel::XmlSpool::FORMAT_UNKNOWN) {
        // Spooled all the same when the engine found its sizes.
        _showJobWarning(MSG_FORMAT);
    } else if (format == jobmodel::XmlSpool::FORMAT_HPGL
               || format == jobmodel::XmlSpool::FORMAT_VQX) {
        _showJobWarning(MSG_FORMAT);
        return false;
    }
    // A single zero among the four paper and preview sizes is enough to refuse the job.
    if (i_infSpool->queryPaperScan() == 0 || i_infSpool->queryPaperFeed() == 0
        || i_infSpool->queryPreviewScan() == 0 || i_infSpool->queryPreviewFeed() == 0) {
        _showJobWarning(MSG_NO_SIZE);
        return false;
    }
    // Reached only after the format and size checks, so a refused job gets no pre-RIP time, scale
    // or new status here.
    i_infSpool->setTimePreRIP(request.getTime().value_or(0));

    if (i_prmEdit) {
        // The first scale is the paper at the condition's scale ratios, turned with the image.
        double paperWidth = i_infSpool->queryPaperScanMm();
        double paperHeight = i_infSpool->queryPaperFeedMm();
        // Quarter turns such as 90 or 270 swap the sides; 0 and 180 leave them alone.
        if (i_prmEdit->queryRotate() % 180 != 0)
            std::swap(paperWidth, paperHeight);
        // Ratios are percentages applied after the swap: 210 x 297 mm paper turned by 90 with
        // ratios 50 and 100 gives 148.5 x 210.
        i_prmEdit->setScale(
            foundation::DimDouble(paperWidth * i_prmEdit->queryScaleScanRatio() / 100.0,
                                  paperHeight * i_prmEdit->queryScaleFeedRatio() / 100.0));
    }

    // With this method a document of 4 pages is cut to 1 and the user is told; a single page
    // passes without a message.
    if (i_idxMethod == foundation::MethodLiteral::IDX_RIP_SEP && i_infSpool->queryPages() > 1) {
        i_infSpool->setPages(1);
        _showJobInfo(MSG_REDUCE_PAGE);
    }
    _changeJobStatus(foundation::JobStatLiteral::IDX_SPOOL_JPEG);
    return true;
}

} // namespace kelp::engine
