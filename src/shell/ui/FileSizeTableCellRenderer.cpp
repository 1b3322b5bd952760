/*
 * Formats a byte count for display; only an invalid value is blank, so 0 is still formatted.
 */
#include "shell/ui/FileSizeTableCellRenderer.h"

#include "foundation/values/UnitUtil.h"

namespace kelp::shell {

QString FileSizeTableCellRenderer::displayText(const QVariant &value, const QLocale &) const
{
    if (!value.isValid())
        return QString();
    return foundation::UnitUtil::getFileSizeString(value.toLongLong());
}

} // namespace kelp::shell
