/*
 * Turns the Latin-1 root key constants into QString for callers that build paths.
 */
#include "foundation/native/RegistryLiteral.h"

namespace kelp::foundation {

QString RegistryLiteral::getRootKey()
{
    return QString::fromLatin1(RKEY_MP_ROOT);
}

QString RegistryLiteral::getRootKey_()
{
    return QString::fromLatin1(RKEY_MP_ROOT_);
}

} // namespace kelp::foundation
