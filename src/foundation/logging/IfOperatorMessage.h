// Error messages to the operator from the foundation (out of memory). The message service installs
// itself here; until then the text goes to the standard error stream and the application log.
// Callable from any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfOperatorMessage {
public:
    virtual ~IfOperatorMessage() = default;

    // Shows the text as an error message.
    virtual void error(const QString &text) = 0;

    // The installed object, or the built-in default while none is.
    static IfOperatorMessage &getInstance();
    // Installs (or, with nullptr, removes) the object. The caller keeps ownership and keeps it
    // alive until it is removed again.
    static void setInstance(IfOperatorMessage *instance);
};

} // namespace kelp::foundation
