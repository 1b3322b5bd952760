#include "jobmodel/DocumentBounds.h"

#include "foundation/ExceptionUtil.h"
#include "foundation/SimpleExceptionHandler.h"

#include <QtCore/QVariant>

#include <cmath>

namespace kelp::jobmodel {

bool DocumentBounds::lengthFits(double mm)
{
    return std::isfinite(mm) && std::abs(mm) <= MAX_LENGTH_MM;
}

QString DocumentBounds::describe(const QVariant &value)
{
    constexpr qsizetype SHOWN = 64;
    if (value.typeId() == QMetaType::QVariantList)
        return QStringLiteral("a list of %1 entries").arg(value.toList().size());
    const QString text = value.toString();
    return text.size() <= SHOWN ? text
                                : QStringLiteral("a text of %1 characters").arg(text.size());
}

void DocumentBounds::logRefused(const char *document, const char *name, const QString &why)
{
    try {
        foundation::ExceptionUtil::abnormalReturn(
            QStringLiteral("%1 value refused as damaged: %2 %3")
                .arg(QLatin1String(document), QLatin1String(name), why));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::jobmodel
