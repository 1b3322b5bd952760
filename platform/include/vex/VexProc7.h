// "VexProc7": processes, memory and processor figures, shut-down and reboot.
#pragma once

#include "vex/VexNative.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace kelp::vex {

struct VexMemoryStatus {
    qint32 memoryLoad = 0;  // percent
    qint64 totalPhys = 0;
    qint64 availPhys = 0;
    qint64 totalPageFile = 0;
    qint64 availPageFile = 0;
    qint64 totalVirtual = 0;
    qint64 availVirtual = 0;
    qint64 availExtendedVirtual = 0;
};

class IfVexProc7 : public IfVexLibrary {
public:
    static constexpr const char *LIBRARY_NAME = "VexProc7";

    virtual int shutdown(IfVexCallback *cb) = 0;
    virtual int reboot(IfVexCallback *cb) = 0;
    virtual int getProcessCount(IfVexCallback *cb, const QString &executable) = 0;
    // The running processes of each executable file name, in the order given, from one look at
    // every process; VEX_FAILED when they cannot be counted (counts stays as it was).
    virtual int getProcessCounts(IfVexCallback *cb, const QStringList &executables,
                                 QList<int> &counts) = 0;
    virtual int getMemoryStatus(IfVexCallback *cb, VexMemoryStatus &status) = 0;
    virtual int getCpuUsage(IfVexCallback *cb) = 0;
};

} // namespace kelp::vex
