/*
 * Names the table to the base first, then applies the vendor's table.
 */
#include "foundation/logging/ToolTipLocalizer.h"

namespace kelp::foundation {

ToolTipLocalizer::ToolTipLocalizer() : StrLocalizerSingleton(QString::fromLatin1(MY_NAME))
{
    _setVendorResourceBundle();
}

} // namespace kelp::foundation
