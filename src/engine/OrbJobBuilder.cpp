#include "engine/OrbJobBuilder.h"

#include "engine/ReqInspectBmf.h"
#include "engine/ReqOrbPreRip.h"
#include "engine/ReqPsAnalyze.h"
#include "engine/StrctOrbSpool.h"

#include "jobstore/JobDir.h"

#include "foundation/BmfAccess.h"
#include "foundation/ClassRegistry.h"
#include "foundation/ExceptionUtil.h"
#include "foundation/OrbRip.h"
#include "foundation/PsAnalyze.h"

namespace kelp::engine {

OrbJobBuilder &OrbJobBuilder::getInstance()
{
    static OrbJobBuilder c_snglThis;
    return c_snglThis;
}

bool OrbJobBuilder::registerClass()
{
    return foundation::ClassRegistry::getInstance().registerJobBuilder(
        QString::fromLatin1(CLASS_NAME), [] { return &OrbJobBuilder::getInstance(); });
}

IfJobBuilder::Structure OrbJobBuilder::buildSpool(int printerNo, const Job &job, JobKey key)
{
    if (!job)
        foundation::ExceptionUtil::abnormalReturn(QStringLiteral("No job folder to spool"));
    auto structure = std::make_shared<StrctOrbSpool>(printerNo, key, job);
    const QString source = job->getInputFilePath();
    const QString folder = job->getThisDir();
    const QString work = job->getWrkDir();

    auto preRip = std::make_shared<ReqOrbPreRip>(
        printerNo, structure, nullptr,
        std::make_unique<foundation::OrbRip>(source, folder, work, job->getPreRipLogger(),
                                             printerNo),
        job);
    structure->addMethod(preRip);
    auto analyze = std::make_shared<ReqPsAnalyze>(
        printerNo, structure, preRip,
        std::make_unique<foundation::PsAnalyze>(source, folder, work, job->getPreRipLogger()),
        job);
    structure->addMethod(analyze);
    auto inspect = std::make_shared<ReqInspectBmf>(
        printerNo, structure, analyze,
        std::make_unique<foundation::BmfAccess>(folder, work, job->getPreRipLogger()), job);
    structure->addMethod(inspect);
    return structure;
}

} // namespace kelp::engine
