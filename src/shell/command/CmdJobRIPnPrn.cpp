/*
 * Runs through forEachSelectedJob(), where the callback's result steers the command: true goes on
 * to the next job, false ends it. _ripPrintJob() returns true for a job that started or was merely
 * skipped, and false when clear ink, panelling, a free tile location or page nesting rules the job
 * out. Only a colour job alone in its layout gets as far as a start.
 */
#include "shell/command/CmdJobRIPnPrn.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandJobContext.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"
#include "jobmodel/XmlSpool.h"

#include "settings/InkItem.h"

#include "foundation/logging/InkLiteral.h"
#include "foundation/logging/MethodLiteral.h"

namespace kelp::shell {

void CmdJobRIPnPrn::exec(const std::optional<gui::ComponentEvent> &)
{
    CommandSupport::forEachSelectedJob(
        [this](int method, const JobInfo &row) { return _ripPrintJob(method, row); });
}

bool CmdJobRIPnPrn::_ripPrintJob(int method, const JobInfo &row)
{
    using Start = IfJobStarter::Start;
    CommandJobContext c;
    c.readJob(method, row.getSubDir());
    if (!c.checkOnline())
        return true;
    // A grouped job is passed over with advice, but the jobs after it are still tried.
    if (c.pLayoutParam->queryJobCounts() > 1) {
        CommandSupport::advice("IJ0_JOB300_RIPnPRN_GRP");
        return true;
    }
    if (!c.checkFile() || !c.checkDevice() || !c.checkArea() || !c.checkProfile())
        return true;
    // The method is tested first, so checkColor() runs for colour jobs only.
    if (method != foundation::MethodLiteral::IDX_COLOR || !c.checkColor())
        return true;
    if (_IsContainClear(c)) {
        CommandSupport::advice("IJ0_JOB305_RIPnPRN_CLEAR_LIQUID");
        return false;
    }
    // This start stays when no branch below applies, as for a one-page job without tiles, layered
    // composition or automatic white.
    Start start = Start::ColorRIPnPrint;
    const bool layered = c.isSpecialColorComposition() && c.isLayered();
    if (c.pEdit->queryPaneling() != 0) {
        CommandSupport::advice("IJ0_JOB301_RIPnPRN_PANEL");
        return false;
    } else if (c.isTiled() && c.pEdit->queryTileFreeLocation()) {
        // Must come before the plain tiled branch, which would otherwise take these jobs and start
        // them.
        CommandSupport::advice("IJ0_JOB302_RIPnPRN_TILE_ANY");
        return false;
    } else if (c.isTiled()) {
        start = Start::TileRIPnPrint;
    } else if (!c.checkLayeredComposition(false)) {
        return true;
    } else if (layered) {
        start = Start::SpecialGenerateRIPnPrint;
    } else if (c.pEdit->queryAutoWhiteComposition() != 0) {
        start = Start::WhiteGenerateRIPnPrint;
    } else if (c.pSpool->getPages().value_or(0) > 1 && c.pEdit->queryPageNest()) {
        // Nesting matters only with more than one page: a one-page job with it set keeps
        // ColorRIPnPrint.
        CommandSupport::advice("IJ0_JOB303_RIPnPRN_PAGE_NEST");
        return false;
    }
    // The old raster goes only now that the job is sure to start.
    if (!c.isTiled())
        c.pEditDirs->removeRipData(row.getSubDir());
    IfJobStarter::getInstance().start(
        start, c.pJob, c.pLayout, row.getInteger(QString::fromLatin1(JobInfo::CYCLE)).value_or(1));
    return true;
}

bool CmdJobRIPnPrn::_IsContainClear(const CommandJobContext &job)
{
    if (!job.isCompositionable())
        return false;
    bool clearInk = false;
    // An ink without a code is tested as 0. One clear ink is enough, whatever else the set holds.
    for (const settings::InkItem &ink : job.pPrint->getSpecialInksetColorCodes())
        clearInk = clearInk || foundation::InkLiteral::isClearInk(ink.getCode().value_or(0));
    if (!clearInk)
        return false;
    for (const auto &position : job.pLayoutParam->queryJobIterator()) {
        std::shared_ptr<jobstore::JobDir> member = job.pDirs->getJobDir(position->getSubDir());
        const jobmodel::XmlEdit *edit = member ? member->getEditParam() : nullptr;
        // One job that composes clear settles the question for the whole layout. Members without a
        // folder or edit settings are passed over.
        if (edit && edit->queryClearComposition())
            return false;
    }
    return true;
}

} // namespace kelp::shell
