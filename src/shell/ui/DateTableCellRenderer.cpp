/*
 * Turns a date-time cell into its list text; a value of another type, even a plain QDate, stays
 * blank.
 */
#include "shell/ui/DateTableCellRenderer.h"

#include "foundation/lang/TimeCalc.h"

#include <QtCore/QDateTime>

namespace kelp::shell {

QString DateTableCellRenderer::displayText(const QVariant &value, const QLocale &) const
{
    if (value.typeId() != QMetaType::QDateTime)
        return QString();
    return foundation::TimeCalc::getListDateString(value.toDateTime());
}

} // namespace kelp::shell
