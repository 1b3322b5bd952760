// Where the print library's data goes: a command file at the file port's path (or a debug port's
// dump file), written under a temporary name and moved into place only when the print ends
// well; a printer device (a device node, or the simulated printer's input file the port table
// names); the print-server port's TCP connection; or nowhere (the null port). Writes to a device
// or a socket wait at most the port's write time-out for the other side to take data.
#pragma once

#include "vex/VexCmdPrn7.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

namespace kelp::vex {

// The library's detail numbers (messages "EN0_VEX_2c0" ...).
inline constexpr int CMDPRN_ERR_INITIALIZE = 0x2c0;
inline constexpr int CMDPRN_ERR_RASTER = 0x2c1;
inline constexpr int CMDPRN_ERR_OUTPUT = 0x2c2;
inline constexpr int CMDPRN_ERR_NO_DEVICE = 0x2c3;
inline constexpr int CMDPRN_ERR_DEVICE = 0x2c4;
inline constexpr int CMDPRN_ERR_TIMEOUT = 0x2c5;
inline constexpr int CMDPRN_ERR_CONNECT = 0x2c6;
inline constexpr int CMDPRN_ERR_VQX = 0x2c7;
inline constexpr int CMDPRN_ERR_VIEW = 0x2c8;
inline constexpr int CMDPRN_ERR_FORCED = 0x2c9;
inline constexpr int CMDPRN_ERR_NO_AREA = 0x2ca;
// A page, job or tile the print area leaves no dot of, while the rest prints.
inline constexpr int CMDPRN_ERR_OUTSIDE = 0x2cb;
// A value of the job record no printer takes (the detail's text names it).
inline constexpr int CMDPRN_ERR_JOB_VALUE = 0x2cd;

class CmdPrnOutput {
public:
    virtual ~CmdPrnOutput() = default;
    // false after notifyError (or with cancelled set when the caller's cancel query said so).
    virtual bool write(const char *data, qint64 size) = 0;
    // Sends size bytes of the open file fd from offset (its position unchanged); the default
    // reads them through a buffer, a file output copies them inside the kernel.
    virtual bool copyFrom(int fd, qint64 offset, qint64 size);
    // Says that the next size bytes written are one run (a band): a file output takes their
    // room on the disk in one piece where the file system offers it. The default does nothing.
    virtual void reserve(qint64 size);
    // Puts the data in place (file outputs) and closes; false after notifyError.
    virtual bool commit() = 0;
    // Whether nothing written reaches its reader before commit (a file put in place then).
    virtual bool holdsUntilCommit() const { return false; }

    bool isCancelled() const { return i_bCancelled; }

    // The output for the port settings; none after notifyError, or with cancelled set when the
    // caller cancelled while a device was awaited.
    static std::unique_ptr<CmdPrnOutput> open(IfVexCallback *cb, IfVexPrintPort &port,
                                              bool &cancelled);

protected:
    explicit CmdPrnOutput(IfVexCallback *cb) : i_pCallback(cb) {}
    bool _fail(int detail, int code, const QString &add);

    IfVexCallback *i_pCallback;
    bool i_bCancelled = false;
};

} // namespace kelp::vex
