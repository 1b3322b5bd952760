/*
 * Each method forwards one question to XmlEnv and keeps nothing between calls. The instance is
 * fetched anew each time, so once getInstance() stops returning null the next call already answers
 * from it.
 */
#include "settings/XmlEnvSeams.h"

#include "settings/XmlEnv.h"

namespace kelp::settings {

namespace {

// The reserve the document keeps when it names none.
constexpr int ENV_SEAM_DEFAULT_KEEP_GB = 1;

} // namespace

QString XmlEnvDiskStat::getJobRootDirectory() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->getJobRootDirectory() : QString();
}

QString XmlEnvDiskStat::getJobDrive() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->getJobDrive() : QString();
}

int XmlEnvDiskStat::getDiskKeepGb() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    // Two gaps end in the same 1 GB: value_or() covers an instance that has no reserve set, the
    // other branch covers having no instance.
    return env ? env->getDiskKeepGb().value_or(ENV_SEAM_DEFAULT_KEEP_GB)
               : ENV_SEAM_DEFAULT_KEEP_GB;
}

QString XmlEnvPpd::queryPpdDir() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->queryPpdDir() : QString();
}

QString XmlEnvPpd::queryPpdDir_() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->queryPpdDir_() : QString();
}

QString XmlEnvPpd::queryPpdDesc() const
{
    // Called on the class itself, so there is no instance to test.
    return XmlEnv::queryPpdDesc();
}

QString XmlEnvPpd::getPpdFileName() const
{
    return XmlEnv::getPpdFileName();
}

bool XmlEnvToolTip::isShowToolTip() const
{
    const XmlEnv *env = XmlEnv::getInstance();
    return env ? env->getShowToolTip().value_or(true) : true;
}

} // namespace kelp::settings
