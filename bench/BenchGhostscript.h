// Ghostscript alone, as the RIP engine stand-in starts it, for a benchmark's floor: its pages go
// to its standard output, a pipe as large as the engine's, read here in large reads into one
// buffer and thrown away. The caller gives every argument but the output's (the pipe, or
// /dev/null when toNull: Ghostscript then writes nothing at all).
#pragma once

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace kelp::bench {

inline bool ghostscriptToPipe(QStringList args, bool toNull = false)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    ::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
    // The output is named before the input, which the caller's arguments end with.
    const qsizetype input = args.lastIndexOf(QStringLiteral("-f"));
    args.insert(input < 0 ? args.size() : input,
                toNull ? QStringLiteral("-sOutputFile=/dev/null") : QStringLiteral("-sOutputFile=-"));
    QProcess gs;
    gs.setProgram(QStringLiteral("gs"));
    gs.setArguments(args);
    gs.setStandardOutputFile(QProcess::nullDevice());
    const int pagesFd = fds[1];
    gs.setChildProcessModifier([pagesFd] { ::dup2(pagesFd, STDOUT_FILENO); });
    gs.start();
    ::close(fds[1]);
    const ssize_t pipeBytes = std::max(1, ::fcntl(fds[0], F_GETPIPE_SZ));
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t got = ::read(fds[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // A fast reader takes the pipe in large reads: Ghostscript writes a few KiB at a time,
        // and a reader woken at each write keeps both sides taking turns at the pipe. After a
        // small read the pipe is left to fill for half a millisecond, as the engine's reader
        // leaves it (Ghostscript goes on writing meanwhile).
        if (got < pipeBytes / 4)
            ::usleep(500);
    }
    ::close(fds[0]);
    return gs.waitForFinished(-1) && gs.exitStatus() == QProcess::NormalExit
        && gs.exitCode() == 0;
}

} // namespace kelp::bench
