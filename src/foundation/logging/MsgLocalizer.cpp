/*
 * Names the table for its base class, then sets the vendor's bundle.
 */
#include "foundation/logging/MsgLocalizer.h"

namespace kelp::foundation {

MsgLocalizer::MsgLocalizer() : StrLocalizerSingleton(QString::fromLatin1(MY_NAME))
{
    _setVendorResourceBundle();
}

} // namespace kelp::foundation
