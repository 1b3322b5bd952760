#include "CmdPrnOutput.h"

#include "vex/VexErrorId.h"
#include "vex/VexPrinterSim.h"
#include "vex/VexStandIn.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelp::vex {

namespace {
namespace cmdprnoutput {

constexpr int PORT_NULL = 0;
constexpr int PORT_FILE = 41730000;
constexpr int PORT_PSVR = 95080000;
// The write time-out when the settings give none (ms).
constexpr int DEFAULT_TIMEOUT_MS = 3000;
// How often a wait for the device asks the caller's cancel query (ms).
constexpr int CANCEL_SLICE_MS = 100;
// A copy inside the kernel moves the data through a pipe of 16 pages, one round at a time.
// Rounds that start on a boundary of this size in the output fill its page cache in whole
// large pages, as a plain copy into a new file does; rounds shifted off it split each round
// over five or six smaller ones (measured: a 200 MB copy about a quarter slower).
constexpr qint64 KERNEL_COPY_ROUND = 64 << 10;
// Runs smaller than a copy round are written as they come, without taking their room first.
constexpr qint64 RESERVE_MIN_BYTES = KERNEL_COPY_ROUND;

int settingMs(const IfVexPrintPort &port, const char *key)
{
    bool ok = false;
    const int value = port.getString(QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok && value > 0 ? value : DEFAULT_TIMEOUT_MS;
}

// A file written under a temporary name beside its final name and renamed into place on
// commit; removed without a trace otherwise.
class FileOutput final : public CmdPrnOutput {
public:
    FileOutput(IfVexCallback *cb, const QString &path) : CmdPrnOutput(cb), i_sPath(path) {}
    ~FileOutput() override
    {
        if (i_iFd >= 0) {
            ::close(i_iFd);
            ::unlink(i_oTemp.constData());
        }
    }

    bool start()
    {
        const QFileInfo info(i_sPath);
        if (i_sPath.isEmpty() || !info.absoluteDir().exists())
            return _fail(CMDPRN_ERR_OUTPUT, ENOENT, i_sPath);
        i_oTemp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.")
                                    + info.fileName() + QStringLiteral(".XXXXXX"));
        i_iFd = ::mkostemp(i_oTemp.data(), O_CLOEXEC);
        if (i_iFd < 0)
            return _fail(CMDPRN_ERR_OUTPUT, errno, i_sPath);
        ::fchmod(i_iFd, 0644);
        return true;
    }

    bool write(const char *data, qint64 size) override
    {
        while (size > 0) {
            const ssize_t n = ::write(i_iFd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return _fail(CMDPRN_ERR_OUTPUT, n < 0 ? errno : ENOSPC, i_sPath);
            data += n;
            size -= n;
            i_zAt += n;
        }
        return true;
    }

    // The room is taken with the file's size set to the run's end: writes into it then neither
    // grow the file nor wait for blocks (a 200 MB print about 6 % faster). A file system that
    // cannot, or a disk without the room, takes the data as it comes.
    void reserve(qint64 size) override
    {
        if (size < RESERVE_MIN_BYTES || i_zAt + size <= i_zEnd)
            return;
        // Even one that failed may have grown the file part way: commit cuts that back too.
        ::fallocate(i_iFd, 0, off_t(i_zAt), off_t(size));
        i_zEnd = i_zAt + size;
    }

    bool copyFrom(int fd, qint64 offset, qint64 size) override
    {
        loff_t from = offset;
        while (size > 0) {
            // The first call only reaches the next round boundary of the output, so that every
            // later round starts on one.
            const qint64 toBoundary = -i_zAt & (KERNEL_COPY_ROUND - 1);
            const qint64 piece = toBoundary > 0 ? std::min(size, toBoundary) : size;
            const ssize_t n = ::copy_file_range(fd, &from, i_iFd, nullptr, size_t(piece), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // Not offered between these files: copy through memory.
                if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL
                              || errno == EOPNOTSUPP))
                    return CmdPrnOutput::copyFrom(fd, from, size);
                return _fail(CMDPRN_ERR_OUTPUT, n < 0 ? errno : EIO, i_sPath);
            }
            size -= n;
            i_zAt += n;
        }
        return true;
    }

    bool holdsUntilCommit() const override { return true; }

    bool commit() override
    {
        const int fd = std::exchange(i_iFd, -1);
        // Room taken past the data (a run that ended short, a reservation that failed part
        // way) is cut off: the file ends where its data ends.
        int err = 0;
        if (i_zEnd > i_zAt && ::ftruncate(fd, off_t(i_zAt)) != 0)
            err = errno;
        if (::close(fd) != 0 && err == 0)
            err = errno;
        if (err == 0 && ::rename(i_oTemp.constData(), QFile::encodeName(i_sPath).constData()) != 0)
            err = errno;
        if (err != 0) {
            ::unlink(i_oTemp.constData());
            return _fail(CMDPRN_ERR_OUTPUT, err, i_sPath);
        }
        return true;
    }

private:
    QString i_sPath;
    QByteArray i_oTemp;
    int i_iFd = -1;
    // Bytes written so far: the file's own position.
    qint64 i_zAt = 0;
    // The file's size up to which room was taken (0: none).
    qint64 i_zEnd = 0;
};

// A printer, pipe or print server that goes away while data is sent must fail the print, not
// end the program: SIGPIPE is held back on this thread while it writes, and one it raised is
// taken off again, so the write answers EPIPE instead.
class SigpipeGuard {
public:
    SigpipeGuard()
    {
        sigemptyset(&i_oSet);
        sigaddset(&i_oSet, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        i_bWasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &i_oSet, &i_oOld);
    }
    ~SigpipeGuard()
    {
        if (!i_bWasPending) {
            const timespec none{};
            while (sigtimedwait(&i_oSet, nullptr, &none) > 0) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &i_oOld, nullptr);
    }
    SigpipeGuard(const SigpipeGuard &) = delete;
    SigpipeGuard &operator=(const SigpipeGuard &) = delete;

private:
    sigset_t i_oSet;
    sigset_t i_oOld;
    bool i_bWasPending = false;
};

// A device or socket taken as a non-blocking descriptor: a write that finds no room waits for
// it, asking the cancel query, and fails once the device took nothing for the time-out.
class StreamOutput final : public CmdPrnOutput {
public:
    StreamOutput(IfVexCallback *cb, int fd, int timeoutMs, const QString &name)
        : CmdPrnOutput(cb), i_iFd(fd), i_iTimeoutMs(timeoutMs), i_sName(name)
    {
    }
    ~StreamOutput() override
    {
        if (i_iFd >= 0)
            ::close(i_iFd);
    }

    bool write(const char *data, qint64 size) override
    {
        const SigpipeGuard guard;
        while (size > 0) {
            const ssize_t n = ::write(i_iFd, data, size_t(size));
            if (n > 0) {
                data += n;
                size -= n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return _fail(CMDPRN_ERR_DEVICE, errno, i_sName);
            if (!_waitWritable())
                return false;
        }
        return true;
    }

    bool commit() override
    {
        const int fd = std::exchange(i_iFd, -1);
        if (::close(fd) != 0 && errno != EINTR)
            return _fail(CMDPRN_ERR_DEVICE, errno, i_sName);
        return true;
    }

private:
    bool _waitWritable()
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(i_iTimeoutMs);
        for (;;) {
            pollfd p{i_iFd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, CANCEL_SLICE_MS);
            if (ready > 0) {
                if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
                    return _fail(CMDPRN_ERR_DEVICE, EPIPE, i_sName);
                return true;
            }
            if (ready < 0 && errno != EINTR)
                return _fail(CMDPRN_ERR_DEVICE, errno, i_sName);
            if (i_pCallback->queryCancel()) {
                i_bCancelled = true;
                return false;
            }
            if (Clock::now() >= deadline)
                return _fail(CMDPRN_ERR_TIMEOUT, ETIMEDOUT, i_sName);
        }
    }

    int i_iFd;
    int i_iTimeoutMs;
    QString i_sName;
};

class NullOutput final : public CmdPrnOutput {
public:
    explicit NullOutput(IfVexCallback *cb) : CmdPrnOutput(cb) {}
    bool write(const char *, qint64) override { return true; }
    bool copyFrom(int, qint64, qint64) override { return true; }
    bool commit() override { return true; }
};

// The "PlotPath" of the port table's entry for the printer the settings name.
QString plotPath(const IfVexPrintPort &port)
{
    QJsonObject table;
    if (vexLoadTable(vexTablePath("KELP_PORTS", QStringLiteral("Ports.json")), table) != 0)
        return QString();
    const int code = port.queryPortCode();
    const QString setting = vexDeviceKey(code);
    const QString member = code == 65800002 ? setting : QStringLiteral("PortNo");
    const QString wanted = port.getString(setting).trimmed();
    for (const QJsonValue &value : table.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject device = value.toObject();
        if (device.value(QStringLiteral("PortCode")).toInt() != code)
            continue;
        QString name = device.value(member).toString();
        if (name.isEmpty() && device.value(member).isDouble())
            name = QString::number(device.value(member).toInt());
        if (name == wanted)
            return device.value(QStringLiteral("PlotPath")).toString();
    }
    return QString();
}

} // namespace cmdprnoutput
} // namespace

bool CmdPrnOutput::copyFrom(int fd, qint64 offset, qint64 size)
{
    QByteArray buffer(int(std::min<qint64>(size, 4 << 20)), '\0');
    while (size > 0) {
        const ssize_t n = ::pread(fd, buffer.data(), size_t(std::min<qint64>(size, buffer.size())),
                                  off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return _fail(CMDPRN_ERR_RASTER, n < 0 ? errno : EIO, QString());
        if (!write(buffer.constData(), n))
            return false;
        offset += n;
        size -= n;
    }
    return true;
}

void CmdPrnOutput::reserve(qint64)
{
}

bool CmdPrnOutput::_fail(int detail, int code, const QString &add)
{
    i_pCallback->notifyError(vexErrorId(detail), code, add, QStringLiteral(__FILE__), __LINE__);
    return false;
}

std::unique_ptr<CmdPrnOutput> CmdPrnOutput::open(IfVexCallback *cb, IfVexPrintPort &port,
                                                 bool &cancelled)
{
    cancelled = false;
    using namespace cmdprnoutput;
    const int code = port.queryPortCode();
    const bool dump = code != PORT_FILE && port.queryVqxFileOutput();
    if (code == PORT_FILE || dump) {
        const QString path = port.queryVqxFilePath();
        auto output = std::make_unique<FileOutput>(cb, path);
        return output->start() ? std::move(output) : nullptr;
    }
    if (code == PORT_NULL)
        return std::make_unique<NullOutput>(cb);
    const int timeoutMs = settingMs(port, "WriteTmOut");
    if (code == PORT_PSVR) {
        const QString host = port.getString(QStringLiteral("HostName")).trimmed();
        const QString service = port.getString(QStringLiteral("PortNo")).trimmed();
        const QString name = host + QLatin1Char(':') + service;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (host.isEmpty() || ::getaddrinfo(host.toUtf8().constData(),
                                            service.toUtf8().constData(), &hints, &found) != 0) {
            NullOutput(cb)._fail(CMDPRN_ERR_CONNECT, EHOSTUNREACH, name);
            return nullptr;
        }
        int fd = -1;
        int err = ECONNREFUSED;
        const int connectMs = settingMs(port, "ConnectTmOut");
        for (addrinfo *a = found; a && fd < 0; a = a->ai_next) {
            fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          a->ai_protocol);
            if (fd < 0)
                continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
                err = errno;
                pollfd p{fd, POLLOUT, 0};
                int soErr = 0;
                socklen_t len = sizeof soErr;
                if (err != EINPROGRESS || ::poll(&p, 1, connectMs) != 1
                    || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soErr, &len) != 0 || soErr != 0) {
                    err = err == EINPROGRESS ? (soErr ? soErr : ETIMEDOUT) : err;
                    ::close(fd);
                    fd = -1;
                }
            }
        }
        ::freeaddrinfo(found);
        if (fd < 0) {
            NullOutput(cb)._fail(CMDPRN_ERR_CONNECT, err, name);
            return nullptr;
        }
        return std::make_unique<StreamOutput>(cb, fd, timeoutMs, name);
    }
    const QString device = plotPath(port);
    if (device.isEmpty()) {
        NullOutput(cb)._fail(CMDPRN_ERR_NO_DEVICE, ENODEV, port.getString(vexDeviceKey(code)));
        return nullptr;
    }
    // A plain file (the simulated printer's input) is replaced by each print; a device node or
    // pipe is written as it is. A pipe nobody reads yet is waited for like a busy device.
    struct stat st {};
    const bool plain = ::stat(QFile::encodeName(device).constData(), &st) != 0
        || S_ISREG(st.st_mode);
    const int flags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | (plain ? O_CREAT | O_TRUNC : 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int fd = ::open(QFile::encodeName(device).constData(), flags, 0644);
        if (fd >= 0)
            return std::make_unique<StreamOutput>(cb, fd, timeoutMs, device);
        const int err = errno;
        if (err != ENXIO || std::chrono::steady_clock::now() >= deadline) {
            NullOutput(cb)._fail(err == ENXIO ? CMDPRN_ERR_TIMEOUT : CMDPRN_ERR_DEVICE,
                                 err == ENXIO ? ETIMEDOUT : err, device);
            return nullptr;
        }
        if (cb->queryCancel()) {
            cancelled = true;
            return nullptr;
        }
        ::usleep(CANCEL_SLICE_MS * 1000);
    }
}

} // namespace kelp::vex
