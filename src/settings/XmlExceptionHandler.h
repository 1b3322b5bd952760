// The error listener of every bean-XML read and write, and the owner of the process-wide XML
// lock that keeps one read or write (with its recorded error) from interleaving with another's.
// Process-wide singleton; any thread.
#pragma once

#include "foundation/AbLoggingExceptionHandler.h"
#include "foundation/RecursiveLock.h"

#include <exception>
#include <mutex>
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

    // Listener callback: logs the report and keeps it unless it is ignorable.
    void exceptionThrown(std::exception_ptr exception) override;
    // The last kept report since clearException(), or null.
    std::exception_ptr getException() const;
    void clearException();

    // The XML lock. Recursive: a save verifies its file while it still holds the lock. A
    // question to the operator releases every level the asking thread holds.
    foundation::RecursiveLock &getXmlLock() { return i_oXmlLock; }

protected:
    // Also accepts a missing property of the document's class.
    bool _checkException(std::exception_ptr exception) const override;

private:
    XmlExceptionHandler() = default;

    mutable std::mutex i_oStateLock;
    std::exception_ptr i_excptThrwn;
    foundation::RecursiveLock i_oXmlLock;
};

} // namespace kelp::settings
