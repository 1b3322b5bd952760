// java.text.SimpleDateFormat: Java's pattern letters with the locale's symbols, and DateFormat's
// FULL/LONG/MEDIUM/SHORT patterns as the pre-CLDR Java runtime gives them (ICU's for locales
// that runtime table does not cover). Value type; format() is const and thread-safe.
// Kept on purpose: the pre-CLDR ja_JP styles (SHORT "yy/MM/dd H:mm", MEDIUM "yyyy/MM/dd
// H:mm:ss", where Java 17's default CLDR data gives "y/MM/dd H:mm" and "y/MM/dd H:mm:ss"), the
// texts the stored logs and lists were written with.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <memory>
#include <vector>

namespace kelp::foundation {

class JavaDateFormat {
public:
    // Java's DateFormat.FULL, LONG, MEDIUM and SHORT (DEFAULT is MEDIUM).
    enum class Style { Full = 0, Long = 1, Medium = 2, Short = 3 };

    // new SimpleDateFormat(pattern, locale); a pattern Java rejects (an unknown letter, an
    // unterminated quote, XXXX) leaves the object invalid, and it formats to an empty text.
    explicit JavaDateFormat(const QString &pattern, const QLocale &locale = QLocale());
    // DateFormat.getDateInstance / getTimeInstance / getDateTimeInstance.
    static JavaDateFormat dateInstance(Style style, const QLocale &locale = QLocale());
    static JavaDateFormat timeInstance(Style style, const QLocale &locale = QLocale());
    static JavaDateFormat dateTimeInstance(Style dateStyle, Style timeStyle,
                                           const QLocale &locale = QLocale());
    // The patterns of those instances (SimpleDateFormat.toPattern()).
    static QString datePattern(Style style, const QLocale &locale = QLocale());
    static QString timePattern(Style style, const QLocale &locale = QLocale());
    static QString dateTimePattern(Style dateStyle, Style timeStyle,
                                   const QLocale &locale = QLocale());

    bool isValid() const { return i_bValid; }
    QString toPattern() const { return i_sPattern; }

    // The instant in the default time zone, as Java formats a Date; an invalid date gives "".
    QString format(const QDateTime &date) const;

    struct Symbols;

private:
    // A run of one pattern letter, or literal text when letter is null.
    struct Field {
        QChar i_cLetter;
        int i_iCount = 0;
        QString i_sLiteral;
    };

    void _compile();

    QString i_sPattern;
    QLocale i_oLocale;
    std::vector<Field> i_aFields;
    std::shared_ptr<const Symbols> i_pSymbols;
    bool i_bValid = false;
};

} // namespace kelp::foundation
