// The recipes of the kinds that RIP and print in one engine pass.
#include "engine/OrbJobBuilder.h"

#include "engine/ReqOrbColorRipPrint.h"
#include "engine/StrctOrbColorRIPnPrint.h"

#include "jobstore/AbDirControler.h"
#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"
#include "jobstore/LocationPages.h"

#include "settings/AbPropOutPort.h"
#include "settings/PortControler.h"
#include "settings/PortControlers.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/native/OrbRip.h"

namespace kelp::engine {

IfJobBuilder::Structure OrbJobBuilder::buildColorRIPnPrint(const Job &given, const Layout &layout,
                                                           int cycleCount, JobKey key)
{
    if (!given || !layout)
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("No job or layout to RIP and print"));
    // The directory controller's handle of the job: the view, the passes and the structure
    // then share one set of documents, also when the caller's handle was released meanwhile.
    jobstore::AbDirControler *store = jobstore::AbDirControler::forMethod(given->getMethod());
    const Job shared = store ? store->getJobDir(given->getSubDir()) : nullptr;
    const Job &job = shared ? shared : given;
    // The commands never ask for no pass; a structure without requests would never end.
    if (cycleCount < 1)
        return nullptr;
    const int printerNo = job->getPrinterNo();
    // A file port without an automatic name asks the operator here; no answer, no job.
    const std::shared_ptr<settings::AbPropOutPort> port =
        settings::PortControlers::getInstance().getControler(printerNo)->getJobPortProperty();
    if (!port)
        return nullptr;
    // One view for all passes; none when the job's documents cannot be read.
    const std::shared_ptr<jobstore::LocationPages> pages = layout->createLocationPages();
    if (!pages)
        return nullptr;
    auto structure = std::make_shared<StrctOrbColorRIPnPrint>(printerNo, key, layout);
    std::shared_ptr<AbMethodRequest> previous;
    for (int pass = 1; pass <= cycleCount; ++pass) {
        // Every pass RIPs the job again, with an engine wrapper of its own.
        auto request = std::make_shared<ReqOrbColorRipPrint>(
            printerNo, structure, previous,
            std::make_unique<foundation::OrbRip>(job->getInputFilePath(), job->getThisDir(),
                                                 job->getWrkDir(), job->getRipLogger(),
                                                 printerNo),
            layout, job, pages, port);
        structure->addMethod(request);
        previous = request;
    }
    return structure;
}

} // namespace kelp::engine
