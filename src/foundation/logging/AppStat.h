// The one process-wide record of how the program was started and what it is doing now. Start
// values are written once by the start-up code on the main thread before any worker exists and
// only read afterwards; the six activity flags may be set and tested from any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <mutex>
#include <optional>

namespace kelp::foundation {

class AppStat {
public:
    // Created on the first call, lives until the process ends.
    static AppStat &getInstance();

    AppStat(const AppStat &) = delete;
    AppStat &operator=(const AppStat &) = delete;

    // Start values: written by the start-up sequence only.
    void setWorkingMode(int mode);
    // Stored as given; the argument analysis has already capitalised it.
    void setVendor(const QString &vendor);
    // Package index 0 for the sibling edition "brix", 1 for every other descriptor.
    void setPackageDesc(const QString &desc);
    // Core index 1 for the "Orb" engine family, 0 for every other descriptor.
    void setCoreDesc(const QString &desc);
    void addTargetCode(const QString &code);
    void setSiroccoExist(bool exist);
    void setDispVirtualMemoryStatus(bool disp);
    void setDispPhysicalMemoryStatus(bool disp);
    void setDispHeapStatus(bool disp);
    void setDispCpuStatus(bool disp);
    void setAdmin(bool admin);

    // Activity flags, each set and test under the instance's lock.
    void setOutOfMemory(bool outOfMemory);
    void setLocalizeSupport(bool support);
    void setJobRestoring(bool restoring);
    void setHotFolderChanging(bool changing);
    void setFinalizing(bool finalizing);
    void setDocumentMode(bool documentMode);
    bool isOutOfMemory() const;
    bool isLocalizeSupport() const;
    bool isJobRestoring() const;
    bool isHotFolderChanging() const;
    bool isFinalizing() const;
    bool isDocumentMode() const;

    bool isSiroccoExist() const { return i_bSiroccoExist; }
    bool isDispVirtualMemoryStatus() const { return i_bDispVirtualMemoryStatus; }
    bool isDispPhysicalMemoryStatus() const { return i_bDispPhysicalMemoryStatus; }
    bool isDispHeapStatus() const { return i_bDispHeapStatus; }
    bool isDispCpuStatus() const { return i_bDispCpuStatus; }
    bool isAdmin() const { return i_bAdmin; }

    int getWorkingMode() const { return i_iWorkingMode; }
    QString getVendor() const { return i_sVendor; }
    // The target model codes in the order given, or nullopt when none was ever added (then no
    // model lies outside the target set). A copy, so callers iterate a stable snapshot.
    std::optional<QStringList> getTargetModelIterator() const { return i_oTargetCode_l; }
    QString getPackageDesc() const { return i_sPackageDesc; }
    int getPackage() const { return i_iPackage; }
    QString getCoreDesc() const { return i_sCoreDesc; }
    int getCore() const { return i_iCore; }

    // Printers that may be registered: the debug setting "MaxPrinter", read anew on every call.
    int getMaxPrinter() const;

    // Tests share one process: puts every value back to what a fresh start has.
    void resetForTest();

private:
    AppStat() = default;

    int i_iWorkingMode = 0;
    std::optional<QStringList> i_oTargetCode_l;
    QString i_sPackageDesc;
    int i_iPackage = 0;
    QString i_sCoreDesc;
    int i_iCore = 0;
    QString i_sVendor;
    bool i_bDispHeapStatus = false;
    bool i_bDispPhysicalMemoryStatus = false;
    bool i_bDispVirtualMemoryStatus = false;
    bool i_bDispCpuStatus = false;
    bool i_bAdmin = false;
    bool i_bSiroccoExist = false;

    // Guards the activity flags below.
    mutable std::mutex i_oLock;
    bool i_bFinalizing = false;
    bool i_bHotFolderChanging = false;
    bool i_bJobRestoring = false;
    bool i_bOutOfMemory = false;
    bool i_bLocalizeSupport = false;
    bool i_bDocumentMode = false;
};

} // namespace kelp::foundation
