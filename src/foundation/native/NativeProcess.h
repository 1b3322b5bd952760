// Wrapper of the process library "VexProc7": running-process counts, memory and processor
// figures, shut-down and restart of the computer. Process-wide singleton with the process
// logger; any thread, calls are not serialised.
#pragma once

#include "foundation/native/AbRipNativeParent.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace kelp::foundation {

class INTEGER;
class LONG;

class NativeProcess : public AbRipNativeParent {
public:
    // Created on first use (class lock); the first use loads the library.
    static NativeProcess &getInstance();
    // Drops the singleton; the next getInstance() creates a new one. A reference obtained
    // before stays valid.
    static void disposeInstance();
    // The library's own set-up and release, called once by the start-up and shut-down orders.
    static void initialize();
    static void cleaning();

    int shutdown();
    int reboot();
    // Running processes of that executable file name; -1 when they cannot be counted.
    int getProcessCount(const QString &executable);
    // The same for each name, in the order given, from one look at every process; -1 for each
    // when they cannot be counted.
    QList<int> getProcessCounts(const QStringList &executables);
    // On success fills memory load (percent), total and available physical memory, total and
    // available page file, total and available virtual address space and available extended
    // virtual memory, in bytes. On failure the boxes keep their values.
    int getMemoryStatus(INTEGER &memoryLoad, LONG &totalPhys, LONG &availPhys,
                        LONG &totalPageFile, LONG &availPageFile, LONG &totalVirtual,
                        LONG &availVirtual, LONG &availExtendedVirtual);
    // Percentage of processor time in use since the previous call; -1 when it cannot be read.
    int getCpuUsage();

private:
    NativeProcess();
};

} // namespace kelp::foundation
