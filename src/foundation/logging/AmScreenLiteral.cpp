#include "foundation/logging/AmScreenLiteral.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QLocale>

namespace kelp::foundation {

QString AmScreenLiteral::getShapeName(int shape)
{
    // The names are numbered from 1 (p300 is the list's own label). The key never takes the
    // digits of the operator's locale.
    return LiteralLocalizer::getString(JavaMessageFormat::format(
        QStringLiteral("p3{0,number,##00}"), {shape + 1}, QLocale::c()));
}

} // namespace kelp::foundation
