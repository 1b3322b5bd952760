/*
 * Builds the structures that prepare a job without printing it: a three-step spool chain and four
 * kinds of RIP on its own. A build checks its handles, creates the structure, then creates
 * requests that receive that structure, their predecessor and an engine wrapper of their own, and
 * adds them to it. The four RIP kinds go through one template and differ only in the structure and
 * request types they pass to it.
 */
#include "engine/OrbJobBuilder.h"

#include "engine/ReqInspectBmf.h"
#include "engine/ReqOrbAppRip.h"
#include "engine/ReqOrbColorRip.h"
#include "engine/ReqOrbRipRip.h"
#include "engine/ReqOrbPreRip.h"
#include "engine/ReqPsAnalyze.h"
#include "engine/StrctOrbAppRipOnly.h"
#include "engine/StrctOrbColorRipOnly.h"
#include "engine/StrctOrbPanelRipOnly.h"
#include "engine/StrctOrbRipRipOnly.h"
#include "engine/StrctOrbSpool.h"

#include "jobstore/JobDir.h"
#include "jobstore/LayoutDir.h"

#include "foundation/native/BmfAccess.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/lang/ExceptionUtil.h"
#include "foundation/native/OrbRip.h"
#include "foundation/native/PsAnalyze.h"

namespace kelp::engine {

OrbJobBuilder &OrbJobBuilder::getInstance()
{
    // The static is built on the first call, and C++ guarantees one construction even when several
    // threads arrive together.
    static OrbJobBuilder c_snglThis;
    return c_snglThis;
}

bool OrbJobBuilder::registerClass()
{
    // The registered function hands out the address of the static singleton, so whoever receives
    // it must not delete it.
    return foundation::ClassRegistry::getInstance().registerJobBuilder(
        QString::fromLatin1(CLASS_NAME), [] { return &OrbJobBuilder::getInstance(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildSpool(int printerNo, const Job &job, JobKey key)
{
    // The next lines dereference the job, so they rely on this call not coming back.
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job folder to spool"));
    auto structure = std::make_shared<StrctOrbSpool>(printerNo, key, job);
    const QString source = job->getInputFilePath();
    const QString folder = job->getThisDir();
    const QString work = job->getWrkDir();

    // The null third argument makes this the head of the chain; the two requests below each name
    // the one before them there.
    auto preRip =
        std::make_shared<ReqOrbPreRip>(printerNo, structure, nullptr,
                                       std::make_unique<foundation::OrbRip>(
                                           source, folder, work, job->getPreRipLogger(), printerNo),
                                       job);
    structure->addMethod(preRip);
    auto analyze = std::make_shared<ReqPsAnalyze>(
        printerNo, structure, preRip,
        std::make_unique<foundation::PsAnalyze>(source, folder, work, job->getPreRipLogger()), job);
    structure->addMethod(analyze);
    auto inspect = std::make_shared<ReqInspectBmf>(
        printerNo, structure, analyze,
        std::make_unique<foundation::BmfAccess>(folder, work, job->getPreRipLogger()), job);
    structure->addMethod(inspect);
    return structure;
}

template <class Strct, class Request>
IfJobBuilder::Structure OrbJobBuilder::_buildRipOnly(const Job &job, const Layout &layout,
                                                     JobKey key)
{
    // One template serves the four kinds because they differ only in types; its definition is in
    // this source file, so other files cannot instantiate it.
    if (!job || !layout)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job or layout to RIP"));
    // The printer comes from the job, whereas the spool recipe takes it from its caller.
    const int printerNo = job->getPrinterNo();
    auto structure = std::make_shared<Strct>(printerNo, key, job, layout);
    structure->addMethod(std::make_shared<Request>(
        printerNo, structure, nullptr,
        std::make_unique<foundation::OrbRip>(job->getInputFilePath(), job->getThisDir(),
                                             job->getWrkDir(), job->getRipLogger(), printerNo),
        layout, job));
    return structure;
}

IfJobBuilder::Structure OrbJobBuilder::buildColorRipOnly(const Job &job, const Layout &layout,
                                                         JobKey key)
{
    return _buildRipOnly<StrctOrbColorRipOnly, ReqOrbColorRip>(job, layout, key);
}

IfJobBuilder::Structure OrbJobBuilder::buildAppRipOnly(const Job &job, const Layout &layout,
                                                       JobKey key)
{
    return _buildRipOnly<StrctOrbAppRipOnly, ReqOrbAppRip>(job, layout, key);
}

IfJobBuilder::Structure OrbJobBuilder::buildRipRipOnly(const Job &job, const Layout &layout,
                                                       JobKey key)
{
    return _buildRipOnly<StrctOrbRipRipOnly, ReqOrbRipRip>(job, layout, key);
}

IfJobBuilder::Structure OrbJobBuilder::buildPanelRipOnly(const Job &job, const Layout &layout,
                                                         JobKey key)
{
    // Panels have a structure type of their own but use the same RIP request as colour jobs.
    return _buildRipOnly<StrctOrbPanelRipOnly, ReqOrbColorRip>(job, layout, key);
}

} // namespace kelp::engine
