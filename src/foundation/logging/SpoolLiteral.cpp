/*
 * Turns a client kind into display text; undetected, unnecessary and unknown kinds share the
 * default, an empty but non-null text.
 */
#include "foundation/logging/SpoolLiteral.h"

namespace kelp::foundation {

QString SpoolLiteral::getClientName(int client)
{
    switch (client) {
    case CLIENT_WINDOWS:
        return QStringLiteral("Windows");
    case CLIENT_MAC8_9:
        return QStringLiteral("MacOS8 ~ 9");
    case CLIENT_MACX:
        return QStringLiteral("MacOSX");
    default:
        return QString(QLatin1String(""));
    }
}

} // namespace kelp::foundation
