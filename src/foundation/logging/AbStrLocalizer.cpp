/*
 * Picks one text table for a localiser and turns keys into the texts shown to the operator. The
 * constructor derives language and country from the default locale, walks the candidate files and
 * keeps the first that loads; a subclass constructor may then wrap that table with
 * _setVendorResourceBundle. Lookups go through _lookUp, which throws for a missing table, and the
 * public getters turn a failure into a report plus the undefined text. The table pointer must not
 * change once other threads use the object, since lookups take no lock.
 */
#include "foundation/logging/AbStrLocalizer.h"

#include "foundation/logging/AbVendorResourceBundle.h"
#include "foundation/logging/AppLogger.h"
#include "foundation/logging/AppStat.h"
#include "foundation/logging/IfAppEnv.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/logging/LocalizeExceptionHandler.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/lang/MissingResourceException.h"
#include "foundation/logging/PropertyResourceBundle.h"

#include <QtCore/QLocale>

namespace kelp::foundation {

namespace {

// The maker's own edition runs without a vendor on the command line.
const QString c_sDefaultVendor = QStringLiteral("Talvor");

QString vendorOf(const AppStat &stat)
{
    const QString vendor = stat.getVendor();
    return vendor.isEmpty() ? c_sDefaultVendor : vendor;
}

// The vendor comes from the command line: only a plain word may become part of a file name.
bool isPlainWord(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Only ASCII letters and digits pass: "Ab1" is accepted, while "a_b" and "../x" are not, so no
    // path separator or dot can reach the file name.
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

// Java's Locale codes: "ja" and "JP". Qt's C locale is English without a country.
void localeCodes(const QLocale &locale, QString &language, QString &country)
{
    if (locale.language() == QLocale::C) {
        language = QStringLiteral("en");
        country.clear();
        return;
    }
    language = QLocale::languageToCode(locale.language());
    // Without a territory the country is empty, not a placeholder word; the names built from it
    // then end in an underscore before the suffix.
    country = locale.territory() == QLocale::AnyTerritory
                  ? QString()
                  : QLocale::territoryToCode(locale.territory());
}

// Failures are swallowed because this runs inside the constructor's search: a log that cannot be
// written must not cost the program its texts.
void logInfo(const QString &text)
{
    try {
        AppLogger::getLogger()->log(LogLevel::INFO, text);
    } catch (...) {
    }
}

} // namespace

AbStrLocalizer::AbStrLocalizer(const QString &tableName)
    : i_sTableName(tableName), i_bMadeWithEnv(IfAppEnv::get() != nullptr)
{
    // Set before the environment check, so the codes are there even for a localiser left without a
    // table; _setVendorResourceBundle reads them later.
    localeCodes(QLocale(), i_sLanguage, i_sCountry);
    const IfAppEnv *env = IfAppEnv::get();
    if (!env)
        return;
    const QString vendor = vendorOf(AppStat::getInstance());
    const QStringList candidates =
        _getCandidatePaths(env->queryLocalizeDir_(), vendor, tableName, i_sLanguage, i_sCountry);
    // The index matters, not just the path: the vendor check below relies on the vendor's names
    // being the first three entries of _getCandidatePaths.
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QString &path = candidates[i];
        // The first three candidates are named by the vendor.
        const bool readable = i >= 3 || isPlainWord(vendor);
        // A vendor name that is not a plain word means the file is never opened; the log still
        // lists it as not found, and the search goes on to the plain names.
        std::shared_ptr<const ResourceBundle> table =
            readable ? PropertyResourceBundle::load(path, tableName) : nullptr;
        if (!table) {
            logInfo(path + QStringLiteral(" not found."));
            continue;
        }
        logInfo(path + QStringLiteral(" is used."));
        // The first table found ends the search, and this loop merges nothing: a vendor file that
        // loads is used instead of the plain file, not on top of it.
        i_bndlRsrc = std::move(table);
        break;
    }
}

AbStrLocalizer::~AbStrLocalizer() = default;

// The directory must end with its separator, as the name is appended directly. For "/t/",
// "Talvor", "msg", "ja" and "JP" the list runs from "/t/Talvor_msg_ja_JP.properties" through
// "/t/Talvor_msg.properties" (third) to "/t/msg.properties" (sixth). Changing the order or number
// of vendor entries requires changing the index test in the constructor.
QStringList AbStrLocalizer::_getCandidatePaths(const QString &dir, const QString &vendor,
                                               const QString &tableName, const QString &language,
                                               const QString &country)
{
    const QString suffix = QStringLiteral(".properties");
    const QChar sep = QLatin1Char('_');
    const QString withVendor = dir + vendor + sep + tableName;
    const QString plain = dir + tableName;
    return {
        withVendor + sep + language + sep + country + suffix,
        withVendor + sep + language + suffix,
        withVendor + suffix,
        plain + sep + language + sep + country + suffix,
        plain + sep + language + suffix,
        plain + suffix,
    };
}

// Looks for a class such as "rip.localize.Talvor_ja_JP_ResourceBundle" and hands it the current
// table. It replaces i_bndlRsrc without a lock, so it belongs in construction, before the object
// is shared.
void AbStrLocalizer::_setVendorResourceBundle()
{
    try {
        const QString className =
            QStringLiteral("rip.localize.%1_%2_%3_ResourceBundle")
                .arg(vendorOf(AppStat::getInstance()), i_sLanguage, i_sCountry);
        std::unique_ptr<AbVendorResourceBundle> vendor =
            AbVendorResourceBundle::forName(className, i_bndlRsrc);
        if (vendor)
            i_bndlRsrc = std::move(vendor);
    } catch (...) {
        // A vendor table that cannot be made leaves the plain table in place.
    }
}

// Stays false for a localiser made with an environment but without finding a file, so that one is
// not made again.
bool AbStrLocalizer::_isMadeTooEarly() const
{
    return !i_bMadeWithEnv && IfAppEnv::get() != nullptr;
}

void AbStrLocalizer::setShowDesc(bool show)
{
    // Relaxed order is enough, as the flag guards no other data; a lookup running at the same time
    // may show either form.
    i_bShowDesc.store(show, std::memory_order_relaxed);
}

QString AbStrLocalizer::getUndefinedString(const QString &key)
{
    return QStringLiteral("w(~.~)w  Undefined [") + key + QLatin1Char(']');
}

// With no arguments "A[{0}]B[{1}]C" becomes "AB[{1}]C", then "ABC", and the absent "[{2}]" stops
// the loop. Slots must appear in rising order: in "[{1}][{0}]" slot 0 is removed at position 5,
// the search for slot 1 starts there, and "[{1}]" stays.
QString AbStrLocalizer::_getReplacerRemovedString(const QString &text, int argumentCount)
{
    if (argumentCount >= MAX_REPLACE)
        return text;
    QString result = text;
    qsizetype from = 0;
    // A negative count is treated as zero.
    for (int slot = std::max(argumentCount, 0); slot < MAX_REPLACE; ++slot) {
        const QString marker = QStringLiteral("[{") + QString::number(slot) + QStringLiteral("}]");
        const qsizetype at = result.indexOf(marker, from);
        if (at < 0)
            break;
        result.remove(at, marker.size());
        // The text after the marker has moved up to this position, so the next search starts here
        // and misses nothing that followed.
        from = at;
    }
    return result;
}

QString AbStrLocalizer::_getDescShownString(const QString &key, const QString &text) const
{
    if (!_isShowDesc())
        return text;
    if (text.isEmpty())
        return QStringLiteral("");
    return QLatin1Char('`') + key + QStringLiteral("' ") + text;
}

// A missing table raises the same exception type as a missing key, so the getters need no separate
// case for it.
QString AbStrLocalizer::_lookUp(const QString &key) const
{
    if (!i_bndlRsrc) {
        throw MissingResourceException(
            QStringLiteral("Can't find bundle for base name ") + i_sTableName, i_sTableName, key);
    }
    return i_bndlRsrc->getString(key);
}

// The undefined text takes the same way out as a found one, so with key display on it also gets
// the key in front.
QString AbStrLocalizer::getString(const QString &key) const
{
    QString text;
    try {
        text = _lookUp(key);
    } catch (...) {
        LocalizeExceptionHandler::getInstance().handleException(std::current_exception());
        text = getUndefinedString(key);
    }
    return _getReplacerRemovedString(_getDescShownString(key, text), 0);
}

// The order of steps matters. The pattern "Saved {0}[{1}]" with the argument "a.pdf" formats to
// "Saved a.pdf[{1}]", and removal from slot 1 on leaves "Saved a.pdf". The key prefix is added
// after formatting because its apostrophe would start quoted text in a message pattern.
QString AbStrLocalizer::getFormatString(const QString &key, const QVariantList &arguments) const
{
    try {
        const QString text = JavaMessageFormat::format(_lookUp(key), arguments);
        return _getReplacerRemovedString(_getDescShownString(key, text),
                                         static_cast<int>(arguments.size()));
    } catch (...) {
        // Returned without the key prefix even when key display is on, unlike in getString.
        LocalizeExceptionHandler::getInstance().handleException(std::current_exception());
        return getUndefinedString(key);
    }
}

// The fixed-count overloads pass on every argument given: an invalid QVariant still counts, so its
// optional slot is not removed.
QString AbStrLocalizer::getFormatString(const QString &key, const QVariant &a0,
                                        const QVariant &a1) const
{
    return getFormatString(key, QVariantList{a0, a1});
}

QString AbStrLocalizer::getFormatString(const QString &key, const QVariant &a0, const QVariant &a1,
                                        const QVariant &a2) const
{
    return getFormatString(key, QVariantList{a0, a1, a2});
}

QString AbStrLocalizer::getFormatString(const QString &key, const QVariant &a0, const QVariant &a1,
                                        const QVariant &a2, const QVariant &a3) const
{
    return getFormatString(key, QVariantList{a0, a1, a2, a3});
}

// A quiet test: a missing key or table is not reported, so callers can probe for optional texts
// without adding to the log.
bool AbStrLocalizer::IsDefined(const QString &key) const
{
    try {
        return i_bndlRsrc && i_bndlRsrc->containsKey(key);
    } catch (...) {
        return false;
    }
}

// Calls the virtual IsDefined, so a subclass's own answer counts here as well.
bool AbStrLocalizer::_IsDefined(const AbStrLocalizer *localizer, const QString &key)
{
    return localizer && localizer->IsDefined(key);
}

} // namespace kelp::foundation
