/*
 * Works in two passes. The first checks the selected jobs one by one and notes a print count per
 * layout for those that pass; the second takes the noted layouts in order of selection, and
 * _ripPrintLayout() checks device, area and profile, picks the start and hands the layout to the
 * engine. File and colour checks thus belong to jobs, device checks to layouts. An exception in
 * either pass is handled for that job or layout alone, and the rest go on.
 */
#include "shell/command/CmdJobRIP_Prn.h"

#include "shell/JobInfo.h"
#include "shell/command/CommandJobContext.h"
#include "shell/command/CommandSupport.h"
#include "shell/command/IfJobStarter.h"

#include "jobstore/AbEditableDirControler.h"
#include "jobstore/JobDir.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlSpool.h"

#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QHash>

namespace kelp::shell {

namespace {

using RipPrintStart = IfJobStarter::Start;

// The RIP-then-print start of a colour layout; none (after its warning) when it is refused.
std::optional<RipPrintStart> decideColorRipPrint(const CommandJobContext &c)
{
    if (c.pEdit->queryPaneling() != 0)
        return RipPrintStart::PanelRIP_Print;
    if (c.isTiled())
        return RipPrintStart::TileRIP_Print;
    const bool composed = c.isSpecialColorComposition();
    const bool jobLayer = c.pLayoutParam->queryGroupKind() == 2;
    // This test must stand before the plain group return below, which would accept the
    // combination. It concerns flat models only: on others a composed layout of group kind 2 still
    // gets JobLayerRIP_Print.
    if (jobLayer && c.isFlat() && composed) {
        CommandSupport::warning("EJ1_JOB428_GROUPED_JOB_SP_CL_COMPOSITION", {c.getInputName()});
        return std::nullopt;
    }
    if (jobLayer)
        return RipPrintStart::JobLayerRIP_Print;
    // Panelled and tiled layouts and those of group kind 2 have returned by now, so this check
    // never refuses them.
    if (!c.checkLayeredComposition(true))
        return std::nullopt;
    const bool layered = composed && c.isLayered();
    if (layered)
        return RipPrintStart::SpecialGenerateRIP_Print;
    if (c.pEdit->queryAutoWhiteComposition() != 0)
        return RipPrintStart::WhiteGenerateRIP_Print;
    // Either count above 1 is enough: no duplicate count and 3 pages give ColorPagesRIP_Print,
    // while 1 and 1 fall through to AnywhereRIP_Print.
    if (c.pEdit->getDuplicateCount().value_or(0) > 1 || c.pSpool->getPages().value_or(0) > 1)
        return RipPrintStart::ColorPagesRIP_Print;
    return RipPrintStart::AnywhereRIP_Print;
}

} // namespace

void CmdJobRIP_Prn::exec(const std::optional<gui::ComponentEvent> &)
{
    if (!CommandSupport::isMemoryLeft() || !CommandSupport::isWorkSpaceLeft())
        return;
    const CommandSelection selection = CommandSupport::readSelection();
    // The jobs first: a layout takes part when one of its selected jobs passes, with the print
    // count of the last that passed.
    QStringList layouts;
    QHash<QString, int> cycles;
    for (const JobInfo &row : selection.oJob_l) {
        try {
            CommandJobContext c;
            c.readJob(selection.iMethod, row.getSubDir());
            // Noted before the checks, so a layout keeps the place of its first selected job even
            // when that job fails and a later one passes.
            if (!layouts.contains(c.sLayoutName))
                layouts << c.sLayoutName;
            if (!c.checkFile())
                continue;
            const bool passed = selection.iMethod == foundation::MethodLiteral::IDX_COLOR
                                    ? c.checkColor()
                                    : c.checkSeparation();
            // A refused job leaves an earlier count alone: a passed job with count 2 followed by a
            // refused one with 5 leaves 2.
            if (passed)
                cycles.insert(c.sLayoutName,
                              row.getInteger(QString::fromLatin1(JobInfo::CYCLE)).value_or(1));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
    for (const QString &layout : layouts) {
        // No entry means that none of the layout's selected jobs passed; value() would return 0
        // for it.
        if (!cycles.contains(layout))
            continue;
        try {
            _ripPrintLayout(selection.iMethod, layout, cycles.value(layout));
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
    }
}

void CmdJobRIP_Prn::_ripPrintLayout(int method, const QString &layoutName, int cycleCount)
{
    CommandJobContext c;
    c.readLayout(method, layoutName);
    if (!c.checkOnline() || !c.checkDevice() || !c.checkArea() || !c.checkProfile())
        return;
    std::optional<RipPrintStart> start;
    switch (method) {
    case foundation::MethodLiteral::IDX_COLOR:
        start = decideColorRipPrint(c);
        break;
    case foundation::MethodLiteral::IDX_APP_SEP:
        start = RipPrintStart::AppPagesRIP_Print;
        break;
    case foundation::MethodLiteral::IDX_RIP_SEP:
        start = RipPrintStart::RipPagesRIP_Print;
        break;
    default:
        break;
    }
    // Covers a refused colour layout as well as a method without a case.
    if (!start)
        return;
    // The old raster of the layout's jobs goes only once the layout is sure to start.
    if (!c.isTiled())
        for (const auto &position : c.pLayoutParam->queryJobIterator())
            c.pEditDirs->removeRipData(position->getSubDir());
    // One start serves all jobs of the layout, selected or not, so no single job is passed.
    IfJobStarter::getInstance().start(*start, nullptr, c.pLayout, cycleCount);
}

} // namespace kelp::shell
