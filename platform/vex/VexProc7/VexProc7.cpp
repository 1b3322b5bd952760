// Stand-in of the process library on Linux: process counts from /proc, memory figures from
// /proc/meminfo and the process's own size, processor load from /proc/stat. Shut-down and
// reboot never touch the host: they only log what they would have done.
#include "vex/VexErrorId.h"
#include "vex/VexFailSwitch.h"
#include "vex/VexProc7.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <optional>

namespace kelp::vex {
namespace {

const QString LIBRARY = QStringLiteral("VexProc7");

constexpr int ERR_SHUTDOWN = 0x120;
constexpr int ERR_REBOOT = 0x121;
constexpr int ERR_PROCESS_COUNT = 0x122;
constexpr int ERR_MEMORY = 0x123;
constexpr int ERR_CPU = 0x124;
constexpr int ERR_INITIALIZE = 0x125;

// User address space of a 64-bit Linux process when no limit is set (47 bits).
constexpr qint64 USER_ADDRESS_SPACE = qint64(1) << 47;

int fail(IfVexCallback *cb, int detail, int code, const QString &add)
{
    if (cb)
        cb->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
    return VEX_FAILED;
}

// Whole content of a /proc file, read without Qt's file layer (a look at every process reads one
// or two of them for each); /proc files report no size, so read to the end.
std::optional<QByteArray> readProcFile(const char *path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        content.append(buffer, got);
    }
    ::close(fd);
    return content;
}

// The last part of a path.
QString lastPathPart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name the process runs under: its executable's file name, else argv[0]'s, else the
// kernel's short name (which is cut to 15 characters).
QString processName(const QByteArray &pidDir)
{
    char target[4096];
    const ssize_t length = ::readlink((pidDir + "/exe").constData(), target, sizeof target);
    if (length > 0 && length < ssize_t(sizeof target)) {
        QString exe = QFile::decodeName(QByteArray(target, length));
        exe.remove(QStringLiteral(" (deleted)"));
        return lastPathPart(exe);
    }
    if (const auto cmdline = readProcFile((pidDir + "/cmdline").constData());
        cmdline && !cmdline->isEmpty()) {
        const QByteArray argv0 = cmdline->left(cmdline->indexOf('\0'));
        if (!argv0.isEmpty())
            return lastPathPart(QString::fromLocal8Bit(argv0));
    }
    if (const auto comm = readProcFile((pidDir + "/comm").constData()))
        return QString::fromLocal8Bit(comm->trimmed());
    return QString();
}

// Values of /proc/meminfo in bytes, by field name.
struct MemInfo {
    qint64 memTotal = -1;
    qint64 memAvailable = -1;
    qint64 memFree = 0;
    qint64 buffers = 0;
    qint64 cached = 0;
    qint64 swapTotal = 0;
    qint64 swapFree = 0;
};

std::optional<MemInfo> readMemInfo()
{
    const auto text = readProcFile("/proc/meminfo");
    if (!text)
        return std::nullopt;
    MemInfo info;
    for (const QByteArray &line : text->split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon);
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kib = fields.value(0).toLongLong(&ok);
        if (!ok)
            continue;
        const qint64 bytes = kib * 1024;
        if (name == "MemTotal")
            info.memTotal = bytes;
        else if (name == "MemAvailable")
            info.memAvailable = bytes;
        else if (name == "MemFree")
            info.memFree = bytes;
        else if (name == "Buffers")
            info.buffers = bytes;
        else if (name == "Cached")
            info.cached = bytes;
        else if (name == "SwapTotal")
            info.swapTotal = bytes;
        else if (name == "SwapFree")
            info.swapFree = bytes;
    }
    if (info.memTotal <= 0)
        return std::nullopt;
    if (info.memAvailable < 0)  // kernels before 3.14
        info.memAvailable = info.memFree + info.buffers + info.cached;
    if (info.memAvailable > info.memTotal)
        info.memAvailable = info.memTotal;
    return info;
}

// Cumulative processor times of all processors (first line of /proc/stat), in clock ticks.
struct CpuTimes {
    quint64 total = 0;
    quint64 idle = 0;
};

std::optional<CpuTimes> readCpuTimes()
{
    const auto text = readProcFile("/proc/stat");
    if (!text)
        return std::nullopt;
    const QByteArray first = text->left(text->indexOf('\n')).simplified();
    const QList<QByteArray> fields = first.split(' ');
    if (fields.size() < 5 || fields.value(0) != "cpu")
        return std::nullopt;
    CpuTimes times;
    // user nice system idle iowait irq softirq steal; guest times are already in user and nice.
    for (int i = 1; i < fields.size() && i <= 8; ++i) {
        bool ok = false;
        const quint64 value = fields.at(i).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        times.total += value;
        if (i == 4 || i == 5)  // idle and iowait
            times.idle += value;
    }
    return times;
}

class VexProc7 final : public IfVexProc7 {
public:
    int initialize(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("initialize")))
            return fail(cb, ERR_INITIALIZE, EIO, LIBRARY);
        std::scoped_lock lock(i_oCpuLock);
        i_oLastCpu = readCpuTimes();
        return VEX_SUCCESS;
    }

    void cleaning() override
    {
        std::scoped_lock lock(i_oCpuLock);
        i_oLastCpu.reset();
    }

    int shutdown(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("shutdown")))
            return fail(cb, ERR_SHUTDOWN, EIO, LIBRARY);
        if (cb)
            cb->notifyLog(1, QStringLiteral("would shut down the computer"),
                          QStringLiteral(__FILE__), __LINE__);
        return VEX_SUCCESS;
    }

    int reboot(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("reboot")))
            return fail(cb, ERR_REBOOT, EIO, LIBRARY);
        if (cb)
            cb->notifyLog(1, QStringLiteral("would restart the computer"),
                          QStringLiteral(__FILE__), __LINE__);
        return VEX_SUCCESS;
    }

    int getProcessCount(IfVexCallback *cb, const QString &executable) override
    {
        QList<int> counts;
        const int result = getProcessCounts(cb, {executable}, counts);
        return result == VEX_SUCCESS ? counts.value(0) : result;
    }

    int getProcessCounts(IfVexCallback *cb, const QStringList &executables,
                         QList<int> &counts) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("getProcessCount")))
            return fail(cb, ERR_PROCESS_COUNT, EIO, executables.join(QLatin1Char(',')));
        DIR *proc = ::opendir("/proc");
        if (!proc)
            return fail(cb, ERR_PROCESS_COUNT, ENOENT, QStringLiteral("/proc"));
        QList<int> found(executables.size(), 0);
        while (const dirent *entry = ::readdir(proc)) {
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
                continue;
            const QByteArray name(entry->d_name);
            bool numeric = false;
            name.toUInt(&numeric);
            if (!numeric)
                continue;
            // A process may end while we look at it; it then simply does not count.
            const QString running = processName("/proc/" + name);
            for (qsizetype at = 0; at < executables.size(); ++at)
                if (running == executables.at(at))
                    ++found[at];
        }
        ::closedir(proc);
        counts = found;
        return VEX_SUCCESS;
    }

    int getMemoryStatus(IfVexCallback *cb, VexMemoryStatus &status) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("getMemoryStatus")))
            return fail(cb, ERR_MEMORY, EIO, LIBRARY);
        const auto info = readMemInfo();
        if (!info)
            return fail(cb, ERR_MEMORY, EIO, QStringLiteral("/proc/meminfo"));
        const auto statm = readProcFile("/proc/self/statm");
        bool ok = false;
        const qint64 pages = statm ? statm->split(' ').value(0).toLongLong(&ok) : 0;
        if (!ok)
            return fail(cb, ERR_MEMORY, EIO, QStringLiteral("/proc/self/statm"));
        qint64 totalVirtual = USER_ADDRESS_SPACE;
        rlimit limit{};
        if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            totalVirtual = qint64(limit.rlim_cur);
        const qint64 usedVirtual = pages * qint64(sysconf(_SC_PAGESIZE));

        // The page-file figures are the commit limit and what is left of it, as Windows gives
        // them: physical memory plus swap.
        status.totalPhys = info->memTotal;
        status.availPhys = info->memAvailable;
        status.memoryLoad = qint32((info->memTotal - info->memAvailable) * 100 / info->memTotal);
        status.totalPageFile = info->memTotal + info->swapTotal;
        status.availPageFile = info->memAvailable + info->swapFree;
        status.totalVirtual = totalVirtual;
        status.availVirtual = usedVirtual < totalVirtual ? totalVirtual - usedVirtual : 0;
        status.availExtendedVirtual = 0;  // Windows always reports 0 here
        return VEX_SUCCESS;
    }

    // Share of processor time in use since the previous call (since start-up for the first).
    int getCpuUsage(IfVexCallback *cb) override
    {
        if (vexShouldFail(LIBRARY, QStringLiteral("getCpuUsage")))
            return fail(cb, ERR_CPU, EIO, LIBRARY);
        const auto now = readCpuTimes();
        if (!now)
            return fail(cb, ERR_CPU, EIO, QStringLiteral("/proc/stat"));
        std::scoped_lock lock(i_oCpuLock);
        const CpuTimes before = i_oLastCpu.value_or(CpuTimes{});
        i_oLastCpu = now;
        if (now->total <= before.total)
            return 0;
        const quint64 total = now->total - before.total;
        const quint64 idle = now->idle >= before.idle ? now->idle - before.idle : 0;
        const quint64 busy = idle < total ? total - idle : 0;
        return int((busy * 100 + total / 2) / total);
    }

private:
    std::mutex i_oCpuLock;
    std::optional<CpuTimes> i_oLastCpu;
};

} // namespace
} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::VexProc7)
