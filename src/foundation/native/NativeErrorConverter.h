// Composes the operator's text of an error reported by a native library from its 32-bit
// identifier (source, code kind, information kind, detail), its code and information text, with
// the texts of the "Message" table. Stateless; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace kelp::foundation {

class NativeErrorConverter {
public:
    // "[<printer> : ]<detail text>  [< <code text>{ <code> } > - ][[ <info> ] - ]( 0x<id> )".
    // printerNo names the registered printer for port-driver errors; a number no printer is
    // registered under names none. A null info is an absent one.
    static QString buildMessage(int id, int code, const QString &info, int printerNo);
    // The advice that goes with the port driver's "disconnected" and "in use" errors; nullopt
    // for all others.
    static std::optional<QString> createAdviceMessage(int id, int code);

private:
    static QString _getCodeText(int id, int effectiveCode);
    static QString _getNativeFailureText(int effectiveCode);
};

} // namespace kelp::foundation
