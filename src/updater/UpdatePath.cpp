/*
 * Checks and normalises relative paths purely as text. levels() makes all the decisions; join()
 * and isSingleName() build on its result and pass a refusal on as nullopt or false.
 */
#include "updater/UpdatePath.h"

#include <QtCore/QRegularExpression>

namespace kelp::updater {

std::optional<QStringList> UpdatePath::levels(const QString &relative)
{
    if (relative.startsWith(QLatin1Char('\\')) || relative.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // "C:" and "C:name" name a drive, never a folder below the base.
    if (relative.size() >= 2 && relative.at(1) == QLatin1Char(':') && relative.at(0).isLetter())
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    QStringList result;
    for (const QString &level : relative.split(separators, Qt::SkipEmptyParts)) {
        // Refused even where it would cancel out, as in "a\..\b"; "a\\.\b" is accepted and gives
        // "a" and "b".
        if (level == QLatin1String(".."))
            return std::nullopt;
        if (level != QLatin1String("."))
            result.append(level);
    }
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::optional<QString> UpdatePath::join(const QString &base, const QString &relative)
{
    const std::optional<QStringList> parts = levels(relative);
    if (!parts)
        return std::nullopt;
    return base + QLatin1Char('/') + parts->join(QLatin1Char('/'));
}

bool UpdatePath::isSingleName(const QString &name)
{
    const std::optional<QStringList> parts = levels(name);
    // The comparison rejects names that levels() has shortened: "name/" also yields the one level
    // "name" but differs from it.
    return parts && parts->size() == 1 && parts->front() == name;
}

} // namespace kelp::updater
