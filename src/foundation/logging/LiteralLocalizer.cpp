/*
 * Names the text table first, then sets the vendor's bundle on it.
 */
#include "foundation/logging/LiteralLocalizer.h"

namespace kelp::foundation {

LiteralLocalizer::LiteralLocalizer() : StrLocalizerSingleton(QString::fromLatin1(MY_NAME))
{
    _setVendorResourceBundle();
}

} // namespace kelp::foundation
