// Lets the file-sharing product's AppleTalk file server through the Windows Firewall: adds it
// to the firewall's list of authorised programs when it is missing, stopping the
// connection-sharing service (which owns the firewall) around the change. The entry admits the
// local subnet only, never every address. Process-wide singleton without state; start-up thread.
#pragma once

#include <QtCore/QString>

class QObject;

namespace kelp::foundation {

class IcsControler {
public:
    // Value of an authorised-program entry: program path, scope, state, description. The scope
    // is the local subnet: the file server serves the Macintosh computers next to it.
    static constexpr const char *FMT_APP_EXCEPTION = "{0}:LocalSubNet:Enabled:{1}";
    static constexpr const char *APP_DESCRIPTION = "ATSERVER";

    // Created on first use (class lock).
    static IcsControler &getInstance();

    // The component that receives the service-control library's messages and this class's.
    void setMessageComponent(QObject *component);
    // Adds the file server's entry when it is missing; true only when this call wrote it.
    bool checkExceptions();

private:
    IcsControler() = default;
};

} // namespace kelp::foundation
