// java.text.MessageFormat over ICU: apostrophe quoting as Java ('' is one quote, a single ' always
// quotes), {n}, {n,number}, {n,number,integer}, {n,number,<DecimalFormat pattern>}, {n,choice,...},
// {n,date,...}, {n,time,...}; numbers grouped by the locale. Compiled patterns are cached per
// (pattern, locale), so formatting a file-name pattern in a loop does not re-parse it.
// Thread-safe.
#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace kelp::foundation {

class JavaMessageFormat {
public:
    // Formats with the default locale (QLocale()). Arguments: bool, integers, double/float,
    // QString, QDateTime; a missing argument leaves "{n}" in the text like Java, an invalid
    // QVariant is Java's null ("null"). A pattern Java rejects, or an argument its format
    // cannot take (Java's IllegalArgumentException), gives the pattern back unchanged.
    static QString format(const QString &pattern, const QVariantList &arguments);
    static QString format(const QString &pattern, const QVariantList &arguments,
                          const QLocale &locale);

    // The same without the cache: compiles the pattern for this one call (benchmark baseline).
    static QString formatUncached(const QString &pattern, const QVariantList &arguments,
                                  const QLocale &locale);
};

} // namespace kelp::foundation
