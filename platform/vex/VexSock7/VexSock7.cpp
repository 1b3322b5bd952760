// Stand-in of the socket library: the print-server port is a TCP listener on the loopback
// address only (port KELP_PSVR_PORT, default 9100; 0 picks a free port). Connections are
// accepted and closed; nothing is printed from them.
#include "vex/VexFailSwitch.h"
#include "vex/VexSock7.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace kelp::vex {

namespace {

// These bits are combined by _report. A bad port gives 0x08000000 | 0x8000 | 0x741 = 0x08008741; a
// failed bind adds CD_ERRNO, which gives 0x08048742, and passes errno as the code.
constexpr int VEX_ERR = 0x08000000;
constexpr int CD_ERRNO = 0x40000;
constexpr int INF_UNI = 0x8000;
// The failure switch refused the operation.
constexpr int DTL_REFUSED = 0x740;
constexpr int DTL_BAD_PORT = 0x741;
constexpr int DTL_NO_LISTEN = 0x742;
constexpr int DEFAULT_PORT = 9100;

const QString c_sLibrary = QStringLiteral("VexSock7");

// An i_iListen of 0 or more marks the port as open; the pipe ends and the acceptor thread are set
// and cleared together with it. start and _close change them under i_oLock, while the thread
// itself takes no lock.
class Sock7 final : public IfVexSock7 {
public:
    // Destroying a std::thread that is still joinable ends the process, so the thread has to be
    // joined before the members go away.
    ~Sock7() override { _close(); }

    int initialize(IfVexCallback *cb) override
    {
        return _refused(cb, QStringLiteral("initialize"), __LINE__) ? VEX_FAILED : VEX_SUCCESS;
    }

    void cleaning() override { _close(); }

    int start(IfVexCallback *cb) override
    {
        std::scoped_lock guard(i_oLock);
        if (_refused(cb, QStringLiteral("start"), __LINE__))
            return VEX_FAILED;
        // A second start keeps the running listener and succeeds without reading the port setting
        // again.
        if (i_iListen >= 0)
            return VEX_SUCCESS;
        const QString configured = qEnvironmentVariable("KELP_PSVR_PORT");
        int port = DEFAULT_PORT;
        if (!configured.isEmpty()) {
            bool ok = false;
            port = configured.trimmed().toInt(&ok);
            // Surrounding blanks are dropped, so " 9200 " gives 9200. Text, blanks alone or 70000
            // fail the start and do not fall back to the default.
            if (!ok || port < 0 || port > 65535) {
                _report(cb, DTL_BAD_PORT, 0, QStringLiteral("KELP_PSVR_PORT=") + configured,
                        __LINE__);
                return VEX_FAILED;
            }
        }
        const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0) {
            _report(cb, DTL_NO_LISTEN | CD_ERRNO, errno, QString::number(port), __LINE__);
            return VEX_FAILED;
        }
        // Lets a restart bind the port while connections of the previous listener are still in
        // TIME_WAIT.
        const int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<quint16>(port));
        // Never INADDR_ANY: the port takes print data without any login.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int wake[2] = {-1, -1};
        if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(listener, SOMAXCONN) != 0 || ::pipe2(wake, O_CLOEXEC) != 0) {
            // close may overwrite errno, so it is saved first. pipe2 comes last in the condition,
            // so no pipe end is open on this path.
            const int error = errno;
            ::close(listener);
            _report(cb, DTL_NO_LISTEN | CD_ERRNO, error,
                    QStringLiteral("127.0.0.1:") + QString::number(port), __LINE__);
            return VEX_FAILED;
        }
        i_iListen = listener;
        i_iWakeRead = wake[0];
        i_iWakeWrite = wake[1];
        // The descriptors are captured by value: the thread does not touch the members, so _close
        // can hold i_oLock while it joins.
        i_oAcceptor = std::thread([listener, wakeRead = wake[0]] { _accept(listener, wakeRead); });
        return VEX_SUCCESS;
    }

    int stop(IfVexCallback *cb) override
    {
        {
            // The inner scope releases the lock before _close takes it again, because std::mutex
            // is not recursive.
            std::scoped_lock guard(i_oLock);
            if (_refused(cb, QStringLiteral("stop"), __LINE__))
                return VEX_FAILED;
        }
        _close();
        return VEX_SUCCESS;
    }

private:
    // Accepts and drops connections until the wake pipe is written.
    static void _accept(int listener, int wakeRead)
    {
        for (;;) {
            pollfd waits[2] = {{listener, POLLIN, 0}, {wakeRead, POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // The wake pipe is checked before the listener, so a stop wins over connections that
            // are still waiting.
            if (waits[1].revents)
                return;
            if (waits[0].revents & POLLIN) {
                const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer >= 0)
                    ::close(peer);
            }
        }
    }

    // Shared by stop, cleaning and the destructor; without an open listener it does nothing, so it
    // can be called repeatedly. The order is wake, join, close: the thread must be gone before its
    // descriptors are closed, since their numbers could be reused.
    void _close()
    {
        std::scoped_lock guard(i_oLock);
        if (i_iListen < 0)
            return;
        const char stopByte = 0;
        while (::write(i_iWakeWrite, &stopByte, 1) < 0 && errno == EINTR) {
        }
        if (i_oAcceptor.joinable())
            i_oAcceptor.join();
        ::close(i_iListen);
        ::close(i_iWakeRead);
        ::close(i_iWakeWrite);
        i_iListen = i_iWakeRead = i_iWakeWrite = -1;
    }

    bool _refused(IfVexCallback *cb, const QString &operation, int line)
    {
        if (!vexShouldFail(c_sLibrary, operation))
            return false;
        _report(cb, DTL_REFUSED, 0, c_sLibrary + QLatin1Char('.') + operation, line);
        return true;
    }

    static void _report(IfVexCallback *cb, int detail, int code, const QString &info, int line)
    {
        if (cb)
            cb->notifyError(VEX_ERR | INF_UNI | detail, code, info,
                            QString::fromLatin1(__FILE__), line);
    }

    std::mutex i_oLock;
    int i_iListen = -1;
    int i_iWakeRead = -1;
    int i_iWakeWrite = -1;
    std::thread i_oAcceptor;
};

} // namespace

} // namespace kelp::vex

KELP_VEX_EXPORT_LIBRARY(kelp::vex::Sock7)
