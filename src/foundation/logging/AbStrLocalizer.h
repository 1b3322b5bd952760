// Base of the text tables: one key -> text table chosen from the localisation folder by vendor,
// table name, language and country, read once when the localiser is made. A missing key or
// table is reported to LocalizeExceptionHandler and yields the undefined text. Lookups from any
// thread without a lock: the table is only read after construction.
// Methods with a leading underscore keep the names the rest of the program calls them by.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <atomic>
#include <memory>
#include <type_traits>

namespace kelp::foundation {

class ResourceBundle;

class AbStrLocalizer {
public:
    // The number of optional argument slots "[{0}]" to "[{8}]" removal looks at.
    static constexpr int MAX_REPLACE = 9;

    virtual ~AbStrLocalizer();
    AbStrLocalizer(const AbStrLocalizer &) = delete;
    AbStrLocalizer &operator=(const AbStrLocalizer &) = delete;

    // Key display: each text is preceded by "`key' " so the operator can name a text's key.
    virtual void setShowDesc(bool show);
    // The table's text with unfilled optional slots removed; the undefined text (and one
    // "NO RESOURCE" log line) when the table lacks the key or there is no table.
    QString getString(const QString &key) const;
    // The table's text formatted as a message pattern with the arguments ({0} ... {n-1}),
    // optional slots from n on removed. Any failure yields the undefined text as it is.
    QString getFormatString(const QString &key, const QVariantList &arguments) const;
    QString getFormatString(const QString &key, const QVariant &a0, const QVariant &a1) const;
    QString getFormatString(const QString &key, const QVariant &a0, const QVariant &a1,
                            const QVariant &a2) const;
    QString getFormatString(const QString &key, const QVariant &a0, const QVariant &a1,
                            const QVariant &a2, const QVariant &a3) const;
    // One argument; a template so that a braced list still means the argument list.
    template <typename A>
    requires(!std::is_convertible_v<const A &, QVariantList> &&
             std::is_constructible_v<QVariant, const A &>) QString
        getFormatString(const QString &key, const A &a0)
    const { return getFormatString(key, QVariantList{QVariant(a0)}); }
    // True when the table holds the key; false without a table.
    virtual bool IsDefined(const QString &key) const;
    // The same for a localiser that may not exist (false then).
    static bool _IsDefined(const AbStrLocalizer *localizer, const QString &key);

    // "w(~.~)w  Undefined [key]": what the operator sees for a text the table lacks.
    static QString getUndefinedString(const QString &key);
    // Removes the optional slots "[{k}]" for k = argumentCount, argumentCount + 1, ... 8, each
    // searched from where the previous one was; the first one absent ends the removal.
    static QString _getReplacerRemovedString(const QString &text, int argumentCount);
    // The six candidate files of a table, most specific first: vendor, table, language and
    // country; vendor, table, language; vendor, table; then the same without the vendor.
    static QStringList _getCandidatePaths(const QString &dir, const QString &vendor,
                                          const QString &tableName, const QString &language,
                                          const QString &country);

    // Made without an environment document (so without a table), while one exists now: the
    // singleton holders make the localiser again then.
    bool _isMadeTooEarly() const;
    bool _isShowDesc() const { return i_bShowDesc.load(std::memory_order_relaxed); }

protected:
    // Reads the table: the first candidate file found in the localisation folder, each
    // candidate logged at INFO as "not found." or "is used.".
    explicit AbStrLocalizer(const QString &tableName);

    // Wraps the table in the vendor table of the vendor, language and country, when this
    // program has one; any failure keeps the table as it is. Called by the constructors of the
    // localisers whose texts the vendor may rewrite.
    void _setVendorResourceBundle();
    // "`key' text" while key display is on; an empty text stays empty.
    QString _getDescShownString(const QString &key, const QString &text) const;

private:
    // The table's text; throws MissingResourceException for a missing table or key.
    QString _lookUp(const QString &key) const;

    const QString i_sTableName;
    const bool i_bMadeWithEnv;
    QString i_sLanguage;
    QString i_sCountry;
    std::shared_ptr<const ResourceBundle> i_bndlRsrc;
    std::atomic<bool> i_bShowDesc{false};
};

} // namespace kelp::foundation
