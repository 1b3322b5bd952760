// Facts about the computer the program runs on: its host name. Process-wide singleton; any
// thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class SysStat {
public:
    // What the file-sharing set-up and the hot folders use when the name cannot be read.
    static constexpr const char *UNKNOWN_HOST = "LMSx";

    // Where the name comes from; returns an empty text when it cannot be read.
    using HostNameReader = QString (*)();

    // Created on first use (class lock).
    static SysStat &getInstance();

    SysStat(const SysStat &) = delete;
    SysStat &operator=(const SysStat &) = delete;

    // The local host's name as the platform's name service gives it; UNKNOWN_HOST when it
    // cannot be read (the failure goes to the default exception handler).
    QString getHostName();

    // Tests: replaces where the name comes from; nullptr restores the platform. Returns the
    // reader installed before (nullptr for the platform's).
    static HostNameReader setHostNameReader(HostNameReader reader);

private:
    SysStat() = default;
};

} // namespace kelp::foundation
