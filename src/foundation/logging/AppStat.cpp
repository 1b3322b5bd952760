/*
 * Keeps the process-wide state in one lazily created instance. Start values are stored without a
 * lock, so they must be in place before other threads read them, while the activity flags take the
 * instance's mutex on each set and test. The package and core descriptors are also reduced to
 * index numbers when they are set, so callers can compare an integer.
 */
#include "foundation/logging/AppStat.h"

#include "foundation/logging/IfDebugSettings.h"

namespace kelp::foundation {

AppStat &AppStat::getInstance()
{
    static AppStat c_oAppStatInstance;
    return c_oAppStatInstance;
}

void AppStat::setWorkingMode(int mode)
{
    i_iWorkingMode = mode;
}

void AppStat::setVendor(const QString &vendor)
{
    i_sVendor = vendor;
}

void AppStat::setPackageDesc(const QString &desc)
{
    i_sPackageDesc = desc;
    // The match is exact and case-sensitive: "brix" gives 0, while "Brix" or an empty text gives
    // 1.
    i_iPackage = desc == QLatin1String("brix") ? 0 : 1;
}

void AppStat::setCoreDesc(const QString &desc)
{
    i_sCoreDesc = desc;
    // Here the named descriptor gets 1, the reverse of the package index. ArchiveLiteral compares
    // against this 1 to choose archive names, so the two must change together.
    i_iCore = desc == QLatin1String("Orb") ? 1 : 0;
}

void AppStat::addTargetCode(const QString &code)
{
    // The list comes into being with the first code, which keeps "none was added" (nullopt)
    // distinct from a list.
    if (!i_oTargetCode_l)
        i_oTargetCode_l.emplace();
    i_oTargetCode_l->append(code);
}

void AppStat::setSiroccoExist(bool exist)
{
    i_bSiroccoExist = exist;
}

void AppStat::setDispVirtualMemoryStatus(bool disp)
{
    i_bDispVirtualMemoryStatus = disp;
}

void AppStat::setDispPhysicalMemoryStatus(bool disp)
{
    i_bDispPhysicalMemoryStatus = disp;
}

void AppStat::setDispHeapStatus(bool disp)
{
    i_bDispHeapStatus = disp;
}

void AppStat::setDispCpuStatus(bool disp)
{
    i_bDispCpuStatus = disp;
}

void AppStat::setAdmin(bool admin)
{
    i_bAdmin = admin;
}

void AppStat::setOutOfMemory(bool outOfMemory)
{
    // The lock covers this one access; a test followed by a set is two separate steps, and another
    // thread may come between them.
    std::scoped_lock lock(i_oLock);
    i_bOutOfMemory = outOfMemory;
}

void AppStat::setLocalizeSupport(bool support)
{
    std::scoped_lock lock(i_oLock);
    i_bLocalizeSupport = support;
}

void AppStat::setJobRestoring(bool restoring)
{
    std::scoped_lock lock(i_oLock);
    i_bJobRestoring = restoring;
}

void AppStat::setHotFolderChanging(bool changing)
{
    std::scoped_lock lock(i_oLock);
    i_bHotFolderChanging = changing;
}

void AppStat::setFinalizing(bool finalizing)
{
    std::scoped_lock lock(i_oLock);
    i_bFinalizing = finalizing;
}

void AppStat::setDocumentMode(bool documentMode)
{
    std::scoped_lock lock(i_oLock);
    i_bDocumentMode = documentMode;
}

bool AppStat::isOutOfMemory() const
{
    std::scoped_lock lock(i_oLock);
    return i_bOutOfMemory;
}

bool AppStat::isLocalizeSupport() const
{
    std::scoped_lock lock(i_oLock);
    return i_bLocalizeSupport;
}

bool AppStat::isJobRestoring() const
{
    std::scoped_lock lock(i_oLock);
    return i_bJobRestoring;
}

bool AppStat::isHotFolderChanging() const
{
    std::scoped_lock lock(i_oLock);
    return i_bHotFolderChanging;
}

bool AppStat::isFinalizing() const
{
    std::scoped_lock lock(i_oLock);
    return i_bFinalizing;
}

bool AppStat::isDocumentMode() const
{
    std::scoped_lock lock(i_oLock);
    return i_bDocumentMode;
}

int AppStat::getMaxPrinter() const
{
    return IfDebugSettings::getInstance().getMaxPrinter();
}

void AppStat::resetForTest()
{
    i_iWorkingMode = 0;
    // Resetting, not clearing, brings back nullopt; an empty list would mean something else to
    // callers.
    i_oTargetCode_l.reset();
    i_sPackageDesc.clear();
    // Set directly, because passing an empty descriptor to the setter would give 1 and not the
    // initial 0.
    i_iPackage = 0;
    i_sCoreDesc.clear();
    i_iCore = 0;
    i_sVendor.clear();
    i_bDispHeapStatus = false;
    i_bDispPhysicalMemoryStatus = false;
    i_bDispVirtualMemoryStatus = false;
    i_bDispCpuStatus = false;
    i_bAdmin = false;
    i_bSiroccoExist = false;

    // Taken only now because the mutex guards just the flags below; the start values above are
    // written without it.
    std::scoped_lock lock(i_oLock);
    i_bFinalizing = false;
    i_bHotFolderChanging = false;
    i_bJobRestoring = false;
    i_bOutOfMemory = false;
    i_bLocalizeSupport = false;
    i_bDocumentMode = false;
}

} // namespace kelp::foundation
