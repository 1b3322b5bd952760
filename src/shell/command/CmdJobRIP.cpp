/*
 * Feeds the selected jobs to the engine one at a time. _ripJob() loads a job, checks its file and
 * profile, then lets the method choose the further check and the start, with decideColorRipOnly()
 * deciding for colour jobs. An empty start is the common sign of refusal, and such a job never
 * reaches the engine.
 */
#include "shell/command/CmdJobRIP.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandJobContext.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/MethodLiteral.h"

namespace kelp::shell {

namespace {

using RipOnlyStart = IfJobStarter::Start;

// The RIP-only start of a colour job; none (after its warning) when it is refused.
std::optional<RipOnlyStart> decideColorRipOnly(const CommandJobContext &c)
{
    // Earlier tests outrank later ones: a panelled or tiled job returns before the layered
    // composition check, so that check cannot refuse it.
    if (c.pEdit->queryPaneling() != 0)
        return RipOnlyStart::PanelRipOnly;
    if (c.isTiled())
        return RipOnlyStart::TileRipOnly;
    if (!c.checkLayeredComposition(true))
        return std::nullopt;
    const bool layered = c.isSpecialColorComposition() && c.isLayered();
    if (layered)
        return RipOnlyStart::SpecialGenerateRipOnly;
    if (c.pEdit->queryAutoWhiteComposition() != 0)
        return RipOnlyStart::WhiteGenerateRipOnly;
    return RipOnlyStart::ColorRipOnly;
}

} // namespace

void CmdJobRIP::exec(const std::optional<gui::ComponentEvent> &)
{
    CommandSupport::forEachSelectedJob([this](int method, const JobInfo &row) {
        _ripJob(method, row);
        // True moves on to the next row, after a refusal as well, so each job is judged on its
        // own.
        return true;
    });
}

void CmdJobRIP::_ripJob(int method, const JobInfo &row)
{
    CommandJobContext c;
    c.readJob(method, row.getSubDir());
    if (!c.checkFile() || !c.checkProfile())
        return;
    std::optional<RipOnlyStart> start;
    switch (method) {
    case foundation::MethodLiteral::IDX_COLOR:
        if (c.checkColor())
            start = decideColorRipOnly(c);
        break;
    case foundation::MethodLiteral::IDX_APP_SEP:
        if (c.checkSeparation())
            start = RipOnlyStart::AppRipOnly;
        break;
    case foundation::MethodLiteral::IDX_RIP_SEP:
        if (c.checkSeparation())
            start = RipOnlyStart::RipRipOnly;
        break;
    default:
        break;
    }
    // Empty after a refused check, and also for a method without a case.
    if (!start)
        return;
    // The old raster goes only now that every check has passed: a refused job keeps it.
    if (!c.isTiled())
        c.pEditDirs->removeRipData(row.getSubDir());
    // The print count is 0 because this run only rasterises.
    IfJobStarter::getInstance().start(*start, c.pJob, c.pLayout, 0);
}

} // namespace kelp::shell
