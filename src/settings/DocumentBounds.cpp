#include "settings/DocumentBounds.h"

#include "settings/BeanProperty.h"

#include "foundation/lang/ExceptionUtil.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QSize>
#include <QtCore/QVariant>

#include <cmath>

namespace kelp::settings {

bool DocumentBounds::lengthFits(double mm)
{
    return std::isfinite(mm) && std::abs(mm) <= MAX_LENGTH_MM;
}

bool DocumentBounds::resolutionFits(double dpi)
{
    return std::isfinite(dpi) && dpi >= 0.0;
}

BeanProperty DocumentBounds::bounded(BeanProperty row, const char *document,
                                     std::function<bool(const QVariant &)> sound,
                                     void (*refuse)(Bean &))
{
    auto set = std::move(row.set);
    const QString name = row.name;
    row.set = [set = std::move(set), sound = std::move(sound), refuse, document,
               name](Bean &b, const QVariant &v) {
        if (v.isValid() && !v.isNull() && !sound(v)) {
            logRefused(document, name.toLatin1().constData(), QStringLiteral("= ") + describe(v));
            refuse(b);
            return;
        }
        set(b, v);
    };
    return row;
}

std::function<bool(const QVariant &)> DocumentBounds::soundText(qsizetype most)
{
    return [most](const QVariant &v) { return v.toString().size() <= most; };
}

std::function<bool(const QVariant &)> DocumentBounds::soundInteger(qint64 least, qint64 most)
{
    return [least, most](const QVariant &v) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        return ok && n >= least && n <= most;
    };
}

bool DocumentBounds::soundSize(const QVariant &value)
{
    // A java.awt.Dimension reads as a QSize.
    return value.typeId() == QMetaType::QSize && value.toSize().width() >= 0
           && value.toSize().height() >= 0;
}

QString DocumentBounds::describe(const QVariant &value)
{
    constexpr qsizetype SHOWN = 64;
    if (value.typeId() == QMetaType::QVariantList)
        return QStringLiteral("a list of %1 entries").arg(value.toList().size());
    if (value.typeId() == QMetaType::QSize)
        return QStringLiteral("%1 x %2").arg(value.toSize().width()).arg(value.toSize().height());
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

} // namespace kelp::settings
