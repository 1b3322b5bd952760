/*
 * Answers the computer's host name and keeps a fixed text ready for a failed read. The name's
 * source is one atomic function pointer shared by the process, where null stands for the
 * platform's own call.
 */
#include "foundation/monitors/SysStat.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QSysInfo>

#include <atomic>

namespace kelp::foundation {

namespace {

std::atomic<SysStat::HostNameReader> c_fnReader{nullptr};

QString readPlatformHostName()
{
    return QSysInfo::machineHostName();
}

} // namespace

SysStat &SysStat::getInstance()
{
    static SysStat c_oSysStatInstance;
    return c_oSysStatInstance;
}

QString SysStat::getHostName()
{
    QString result = QString::fromLatin1(UNKNOWN_HOST);
    try {
        // Read once into a local, so an exchange on another thread cannot turn the pointer null
        // between the test and the call.
        const HostNameReader installed = c_fnReader.load(std::memory_order_acquire);
        const QString name = installed ? installed() : readPlatformHostName();
        if (name.isEmpty())
            ExceptionUtil::abnormalReturn(QStringLiteral("no host name"));
        result = name;
    } catch (...) {
        SimpleExceptionHandler::handleCurrent();
    }
    return result;
}

SysStat::HostNameReader SysStat::setHostNameReader(HostNameReader reader)
{
    return c_fnReader.exchange(reader, std::memory_order_acq_rel);
}

} // namespace kelp::foundation
