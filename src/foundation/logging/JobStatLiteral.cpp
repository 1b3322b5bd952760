#include "foundation/logging/JobStatLiteral.h"

#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LiteralLocalizer.h"

#include <QtCore/QLocale>

namespace kelp::foundation {

namespace {

// The key is a table key, so it never takes the digits or grouping of the operator's locale.
QString literalOf(const char *pattern, int value)
{
    return LiteralLocalizer::getString(
        JavaMessageFormat::format(QString::fromLatin1(pattern), {value}, QLocale::c()));
}

// The key of a status: "s3" and its number of at least two digits. A status is a byte, so the
// key is built directly rather than through a message pattern: every job row asks for one.
QString statusLiteralOf(int status)
{
    return LiteralLocalizer::getString(QStringLiteral("s3%1").arg(status, 2, 10, QLatin1Char('0')));
}

} // namespace

QString JobStatLiteral::getStatusName(int value)
{
    QString text = statusLiteralOf(getFirstStatus(value));
    const int second = getSecondStatus(value) >> 8;
    if (second != 0)
        text += QLatin1Char('\n') + statusLiteralOf(second);
    return text;
}

QString JobStatLiteral::getGroupStatusName(int state)
{
    const QString text = literalOf("s4{0,number,##00}", state);
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString JobStatLiteral::getRipDataStatusName(int state)
{
    switch (state) {
    case IDX_RIPPED_NONE:
        return LiteralLocalizer::getString(QStringLiteral("v005"));
    case IDX_RIPPED_EXIST:
        return LiteralLocalizer::getString(QStringLiteral("v004"));
    case IDX_RIPPED_PARTIAL:
        return LiteralLocalizer::getString(QStringLiteral("v033"));
    default:
        return QString();
    }
}

} // namespace kelp::foundation
