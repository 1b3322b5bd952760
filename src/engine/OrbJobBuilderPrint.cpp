// The printing recipes of the job builder: print only, printer-command file, RIP then print.
#include "engine/OrbJobBuilder.h"

#include "engine/ReqVqxPrint.h"
#include "engine/StrctAnywherePrintOnly.h"
#include "engine/StrctAppPagesPrintOnly.h"
#include "engine/StrctColorPagesPrintOnly.h"
#include "engine/StrctJobLayerPrintOnly.h"
#include "engine/StrctOrbAnywhereRIP_Print.h"
#include "engine/StrctOrbAppPagesRIP_Print.h"
#include "engine/StrctOrbColorPagesRIP_Print.h"
#include "engine/StrctOrbJobLayerRIP_Print.h"
#include "engine/StrctOrbPanelRIP_Print.h"
#include "engine/StrctOrbRipPagesRIP_Print.h"
#include "engine/StrctPageLayerPrintOnly.h"
#include "engine/StrctPanelPrintOnly.h"
#include "engine/StrctRipPagesPrintOnly.h"
#include "engine/StrctVqxPrint.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/LocationJobs.h"
#include "jobstore/LocationPages.h"
#include "jobstore/LocationPanel.h"
#include "jobstore/LocationSpecials.h"
#include "jobstore/LocationWhites.h"

#include "settings/AbPropOutPort.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"

#include "foundation/native/CommandPrint.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/native/OrbRip.h"

namespace kelp::engine {

namespace {
namespace buildprint {

using Port = std::shared_ptr<settings::AbPropOutPort>;

// The port settings one job prints through (a file port may ask the operator for its file);
// null when the printer has none or the operator declined.
Port jobPort(int printerNo)
{
    // A printer without a controller and a controller without port settings both come out as null,
    // which the recipes turn into a null structure instead of an error. Call this once per build
    // and share the result, since a second call may ask the operator again.
    const std::shared_ptr<settings::PortControler> ports =
        settings::PortControlers::getInstance().getControler(printerNo);
    return ports ? ports->getJobPortProperty() : nullptr;
}

// Recipes call this first because they dereference the layout straight afterwards. The smallest
// accepted cycleCount is 1; with 0 the pass loop would add no print request at all.
void requireLayout(const IfJobBuilder::Layout &layout, int cycleCount)
{
    if (!layout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No layout to print"));
    // A job with no pass would register a structure that never ends.
    if (cycleCount < 1)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No print pass"));
}

// The shared handle of a job a placement view names (the directory controller keeps one per
// job, so the view, the requests and the structure hold the same documents).
IfJobBuilder::Job sharedJob(const jobstore::JobDir *job)
{
    // Null is carried along instead of being tested at each step: no job gives no store, and no
    // store gives no handle. The single check below therefore covers a null job, a method without
    // a store and a folder for which the store returns nothing.
    jobstore::AbDirControler *store =
        job ? jobstore::AbDirControler::forMethod(job->getMethod()) : nullptr;
    IfJobBuilder::Job shared = store ? store->getJobDir(job->getSubDir()) : nullptr;
    if (!shared)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job in the layout"));
    return shared;
}

// Each call makes a new object that the receiving request then owns. It works in the layout's
// folders and writes to the layout's print log, unlike the command-file recipe, which uses the
// job's.
std::unique_ptr<foundation::CommandPrint> layoutPrint(jobstore::LayoutDir &layout, int printerNo)
{
    return std::make_unique<foundation::CommandPrint>(layout.getThisDir(), layout.getWrkDir(),
                                                      layout.getPrintLogger(), printerNo);
}

// The printer number is a parameter because the callers differ: one recipe uses the job's printer,
// the other the layout's.
std::unique_ptr<foundation::OrbRip> jobRip(jobstore::JobDir &job, int printerNo)
{
    return std::make_unique<foundation::OrbRip>(job.getInputFilePath(), job.getThisDir(),
                                                job.getWrkDir(), job.getRipLogger(), printerNo);
}

// Turns the sole ownership of a new view into shared ownership, because every pass of the job is
// given the same view. A missing view is reported here, so the recipes use the result without
// another test.
template <class View> std::shared_ptr<View> requireView(std::unique_ptr<View> view)
{
    if (!view)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No placement view"));
    return std::shared_ptr<View>(std::move(view));
}

// One print request per pass, each with its own print library object, chained from first.
template <class Request, class View>
void addPasses(const std::shared_ptr<AbJobStructure> &structure,
               std::shared_ptr<AbMethodRequest> previous, const IfJobBuilder::Layout &layout,
               const std::shared_ptr<View> &view, const Port &port, int printerNo, int cycleCount)
{
    // With cycleCount 3 and a RIP request as the starting predecessor, pass 1 follows the RIP,
    // pass 2 follows pass 1 and pass 3 follows pass 2. Started from null, pass 1 has no
    // predecessor. Passes count from 1, and each request also gets the total.
    for (int pass = 1; pass <= cycleCount; ++pass) {
        auto request = std::make_shared<Request>(printerNo, structure, previous,
                                                 layoutPrint(*layout, printerNo), layout, view,
                                                 port, pass, cycleCount);
        structure->addMethod(request);
        // This must come after addMethod, because the move leaves request empty.
        previous = std::move(request);
    }
}

// The template arguments choose the structure and the request, and makeView chooses the placement
// view. The pointer type makeView returns becomes the View type of addPasses, so it has to be one
// that the Request constructor accepts.
template <class Strct, class Request, class MakeView>
IfJobBuilder::Structure printOnly(const IfJobBuilder::Layout &layout, int cycleCount, JobKey key,
                                  MakeView makeView)
{
    requireLayout(layout, cycleCount);
    const int printerNo = layout->getPrinterNo();
    auto structure = std::make_shared<Strct>(printerNo, key, layout);
    // The view is made before the port is fetched, so a layout without a view is reported before
    // the operator can be asked for a file.
    auto view = requireView(makeView(*layout));
    const Port port = jobPort(printerNo);
    // The structure made above is simply released here, as no request has been added to it yet.
    if (!port)
        return nullptr;
    addPasses<Request>(structure, nullptr, layout, view, port, printerNo, cycleCount);
    return structure;
}

// RIP then print of the one job of a layout: the view names the job.
template <class Strct, class Rip, class Print, class MakeView>
IfJobBuilder::Structure ripThenPrint(const IfJobBuilder::Layout &layout, int cycleCount, JobKey key,
                                     MakeView makeView)
{
    requireLayout(layout, cycleCount);
    auto view = requireView(makeView(*layout));
    // The view yields a plain pointer, while the RIP request needs a shared handle, so the job is
    // looked up again in its store.
    const IfJobBuilder::Job job = sharedJob(view->getJobDir());
    // The printer is taken from the job here; the print-only and many-job recipes take it from the
    // layout.
    const int printerNo = job->getPrinterNo();
    const Port port = jobPort(printerNo);
    if (!port)
        return nullptr;
    auto structure = std::make_shared<Strct>(printerNo, key, layout);
    // The RIP heads the chain, so it gets no predecessor. Its request takes both the layout and
    // the job, and its engine wrapper is built from the job's paths and RIP log.
    auto rip =
        std::make_shared<Rip>(printerNo, structure, nullptr, jobRip(*job, printerNo), layout, job);
    structure->addMethod(rip);
    // Passing the RIP request as the starting predecessor is what ties the first pass to it; with
    // null here the passes would not be linked to the RIP.
    addPasses<Print>(structure, rip, layout, view, port, printerNo, cycleCount);
    return structure;
}

// RIP then print of every job of a free-placement or job-layer layout: the RIP requests run in
// the printer's RIP channel in list order; the first pass waits for the last of them.
template <class Strct, class Print>
IfJobBuilder::Structure ripJobsThenPrint(const IfJobBuilder::Layout &layout, int cycleCount,
                                         JobKey key)
{
    requireLayout(layout, cycleCount);
    const int printerNo = layout->getPrinterNo();
    auto view = requireView(layout->createLocationJobs());
    // The list holds plain pointers, so the loop below turns each one into a shared handle before
    // a request keeps it.
    const std::vector<jobstore::JobDir *> jobs = view->getJobDirIterator();
    // An empty list must stop here: otherwise last would stay null and the first pass would have
    // no RIP to follow.
    if (jobs.empty())
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job in the layout"));
    const Port port = jobPort(printerNo);
    if (!port)
        return nullptr;
    auto structure = std::make_shared<Strct>(printerNo, key, layout);
    // Declared with the base type because addPasses takes any request as the starting predecessor.
    std::shared_ptr<AbMethodRequest> last;
    for (const jobstore::JobDir *raw : jobs) {
        const IfJobBuilder::Job job = sharedJob(raw);
        // For jobs A, B, C and two passes this recipe adds five requests: three RIPs without
        // predecessors, pass 1 after C, and pass 2 after pass 1. A and B are not linked to any
        // pass, so the recipe depends on the RIP channel keeping list order. The request type is
        // the colour RIP for every job in the list.
        last = std::make_shared<ReqOrbColorRip>(printerNo, structure, nullptr,
                                                jobRip(*job, printerNo), layout, job);
        structure->addMethod(last);
    }
    // The loop ran at least once, so last is the RIP request of the final job in the list.
    addPasses<Print>(structure, last, layout, view, port, printerNo, cycleCount);
    return structure;
}

} // namespace buildprint
} // namespace

IfJobBuilder::Structure OrbJobBuilder::buildColorPagesPrintOnly(const Layout &layout,
                                                                int cycleCount, JobKey key)
{
    return buildprint::printOnly<StrctColorPagesPrintOnly, ReqColorPagesPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPages(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildAppPagesPrintOnly(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    // The view is created by the same call as for colour pages; only the structure and request
    // types differ.
    return buildprint::printOnly<StrctAppPagesPrintOnly, ReqAppPagesPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPages(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildRipPagesPrintOnly(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    // A layout of the RIP-separated method gets the RIP-pages view.
    return buildprint::printOnly<StrctRipPagesPrintOnly, ReqRipPagesPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPages(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildPanelPrintOnly(const Layout &layout, int cycleCount,
                                                           JobKey key)
{
    // Panels need their own view type, and the panel print request is built from it.
    return buildprint::printOnly<StrctPanelPrintOnly, ReqPanelPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPanel(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildPageLayerPrintOnly(const Layout &layout, int cycleCount,
                                                               JobKey key)
{
    return buildprint::printOnly<StrctPageLayerPrintOnly, ReqPageLayerPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) {
            // The result is converted to a pointer to the base view so that View becomes
            // LocationPages, the same type the special-colour recipe below delivers to the shared
            // request. A null result stays null and is reported by requireView.
            return std::unique_ptr<jobstore::LocationPages>(l.createLocationWhites());
        });
}

IfJobBuilder::Structure OrbJobBuilder::buildSpeciaLayerPrintOnly(const Layout &layout,
                                                                 int cycleCount, JobKey key)
{
    // Structure and request are those of the page-layer recipe above; the view alone makes this
    // the special-colour kind.
    return buildprint::printOnly<StrctPageLayerPrintOnly, ReqPageLayerPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) {
            return std::unique_ptr<jobstore::LocationPages>(l.createLocationSpecials());
        });
}

IfJobBuilder::Structure OrbJobBuilder::buildJobLayerPrintOnly(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    return buildprint::printOnly<StrctJobLayerPrintOnly, ReqJobLayerPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationJobs(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildAnywherePrintOnly(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    // Uses the same jobs view as the job-layer recipe, so the structure and request types alone
    // separate the two kinds.
    return buildprint::printOnly<StrctAnywherePrintOnly, ReqAnywherePrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationJobs(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildVqxPrint(const Job &job, int cycleCount, JobKey key)
{
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job to print"));
    // Repeats the pass check of requireLayout, which cannot be used here because this kind has a
    // job and no layout.
    if (cycleCount < 1)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No print pass"));
    const int printerNo = job->getPrinterNo();
    // Fetched once before the loop, so all passes share one port object and a file port asks at
    // most once for the whole job.
    const buildprint::Port port = buildprint::jobPort(printerNo);
    if (!port)
        return nullptr;
    auto structure = std::make_shared<StrctVqxPrint>(printerNo, key, job);
    // Starts as null, so the first pass has no predecessor. The loop chains like addPasses but is
    // written out because this request takes a job where the others take a layout and a view.
    std::shared_ptr<AbMethodRequest> previous;
    for (int pass = 1; pass <= cycleCount; ++pass) {
        // Each pass gets its own print object, set up with the job's folders and its command-file
        // log.
        auto request = std::make_shared<ReqVqxPrint>(
            printerNo, structure, previous,
            std::make_unique<foundation::CommandPrint>(job->getThisDir(), job->getWrkDir(),
                                                       job->getVqxLogger(), printerNo),
            job, port, pass, cycleCount);
        structure->addMethod(request);
        previous = std::move(request);
    }
    return structure;
}

IfJobBuilder::Structure OrbJobBuilder::buildColorPagesRIP_Print(const Layout &layout,
                                                                int cycleCount, JobKey key)
{
    // The three type arguments are, in order, the structure, the RIP request and the print
    // request. The RIP type must match the kind of page printed, as the application and
    // RIP-separated recipes below show with their own pairs.
    return buildprint::ripThenPrint<StrctOrbColorPagesRIP_Print, ReqOrbColorRip,
                                    ReqColorPagesPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPages(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildAppPagesRIP_Print(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    return buildprint::ripThenPrint<StrctOrbAppPagesRIP_Print, ReqOrbAppRip, ReqAppPagesPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPages(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildRipPagesRIP_Print(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    return buildprint::ripThenPrint<StrctOrbRipPagesRIP_Print, ReqOrbRipRip, ReqRipPagesPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPages(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildPanelRIP_Print(const Layout &layout, int cycleCount,
                                                           JobKey key)
{
    // The panel is RIPped with the colour request, as in the RIP-only panel recipe, and then
    // printed through the panel view.
    return buildprint::ripThenPrint<StrctOrbPanelRIP_Print, ReqOrbColorRip, ReqPanelPrint>(
        layout, cycleCount, key, [](jobstore::LayoutDir &l) { return l.createLocationPanel(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildAnywhereRIP_Print(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    // No view is passed in, because ripJobsThenPrint makes the jobs view itself and also takes the
    // list of jobs to RIP from it.
    return buildprint::ripJobsThenPrint<StrctOrbAnywhereRIP_Print, ReqAnywherePrint>(
        layout, cycleCount, key);
}

IfJobBuilder::Structure OrbJobBuilder::buildJobLayerRIP_Print(const Layout &layout, int cycleCount,
                                                              JobKey key)
{
    // Differs from the free-placement recipe above only in its structure and print request; the
    // RIP part is identical.
    return buildprint::ripJobsThenPrint<StrctOrbJobLayerRIP_Print, ReqJobLayerPrint>(
        layout, cycleCount, key);
}

} // namespace kelp::engine
