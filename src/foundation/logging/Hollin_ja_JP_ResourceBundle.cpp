#include "foundation/logging/Hollin_ja_JP_ResourceBundle.h"

namespace kelp::foundation {

// The vendor calls "basic" and "general" settings by the one loan word, and prefers the loan
// word for "open".
const Hollin_ja_JP_ResourceBundle::Replacement Hollin_ja_JP_ResourceBundle::WORD_REPLACEMENTS[3] = {
    {u"基本", u"ゼネラル"},
    {u"一般", u"ゼネラル"},
    {u"開く", u"オープン"},
};

// The vendor's manuals write punctuation in ASCII. Left out on purpose: the full-width
// apostrophe, braces and square brackets, whose ASCII forms mean quoting, argument slots and
// optional slots in a message pattern; the ampersand, which marks a mnemonic on buttons; and
// the angle brackets, which could make a label read its text as markup.
const Hollin_ja_JP_ResourceBundle::Replacement
    Hollin_ja_JP_ResourceBundle::CHARACTER_REPLACEMENTS[19] = {
        {u"（", u"("},
        {u"）", u")"},
        {u"：", u":"},
        {u"！", u"!"},
        {u"？", u"?"},
        {u"％", u"%"},
        {u"＋", u"+"},
        {u"－", u"-"},
        {u"／", u"/"},
        {u"＝", u"="},
        {u"，", u","},
        {u"．", u"."},
        {u"＠", u"@"},
        {u"＄", u"$"},
        {u"＃", u"#"},
        {u"＊", u"*"},
        {u"～", u"~"},
        {u"＿", u"_"},
        // The two-dot leader becomes two full stops.
        {u"‥", u".."},
};

Hollin_ja_JP_ResourceBundle::Hollin_ja_JP_ResourceBundle(
    std::shared_ptr<const ResourceBundle> parent)
    : AbVendorResourceBundle(std::move(parent))
{
}

namespace {

void replaceAll(QString &text, const QString &from, const QString &to)
{
    qsizetype at = text.indexOf(from);
    while (at >= 0) {
        text.replace(at, from.size(), to);
        at = text.indexOf(from, at + to.size());
    }
}

} // namespace

QString Hollin_ja_JP_ResourceBundle::rewrite(const QString &text)
{
    QString result = text;
    for (const Replacement &r : WORD_REPLACEMENTS)
        replaceAll(result, QString::fromUtf16(r.pFrom), QString::fromUtf16(r.pTo));
    for (const Replacement &r : CHARACTER_REPLACEMENTS)
        replaceAll(result, QString::fromUtf16(r.pFrom), QString::fromUtf16(r.pTo));
    return result;
}

std::optional<QString> Hollin_ja_JP_ResourceBundle::handleGetObject(const QString &key) const
{
    // The parent's MissingResourceException is the report of a key neither table has.
    return rewrite(_getParent().getString(key));
}

} // namespace kelp::foundation
