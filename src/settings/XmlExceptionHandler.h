// The error listener of every bean-XML read and write, and the owner of the XML file locks that
// keep a read, restore or write of one document (and its backup) from interleaving with another
// of the same document. Reads and writes of different documents run side by side: the recorded
// error belongs to the thread that met it. Process-wide singleton; any thread.
#pragma once

#include "foundation/logging/AbLoggingExceptionHandler.h"
#include "foundation/lang/RecursiveLock.h"

#include <QtCore/QString>

#include <array>
#include <exception>
#include <stdexcept>

namespace kelp::settings {

class XmlExceptionHandler : public foundation::AbLoggingExceptionHandler {
public:
    // A file naming a property its class no longer has: the rest of the document still loads.
    class MethodNotFound : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Created on first use.
    static XmlExceptionHandler &getInstance();
    // Drops the singleton; a reference obtained before stays valid until the process ends.
    static void disposeInstance();

    // Listener callback: logs the report and keeps it for the calling thread unless it is
    // ignorable.
    void exceptionThrown(std::exception_ptr exception) override;
    // The last report the calling thread kept since its clearException(), or null.
    std::exception_ptr getException() const;
    void clearException();

    // The XML lock of the document at path (its backup included): held over each read with its
    // restore, each write and each read-back check. Recursive; a question to the operator releases
    // every level the asking thread holds. Paths are compared as written, cleaned and made
    // absolute. Documents share a lock now and then (the locks are a fixed set), which only
    // costs parallelism; a thread holding one document's lock takes no other document's.
    foundation::RecursiveLock &getXmlLock(const QString &path);

protected:
    // Also accepts a missing property of the document's class.
    bool _checkException(std::exception_ptr exception) const override;

private:
    XmlExceptionHandler() = default;

    // Enough that the listing's workers, each reading one document at a time, seldom meet on a
    // shared lock.
    static constexpr size_t FILE_LOCKS = 1024;
    std::array<foundation::RecursiveLock, FILE_LOCKS> i_oFileLock_a;
};

} // namespace kelp::settings
