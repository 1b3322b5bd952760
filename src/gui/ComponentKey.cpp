/*
 * Cuts a widget key into its parts by fixed character positions, keeping no state. A part that is
 * absent comes back as a null text, and the two product tests rely on that null before they look
 * at a letter's case.
 */
#include "gui/ComponentKey.h"

namespace kelp::gui {

namespace {

constexpr qsizetype KIND_LENGTH = 2;
constexpr qsizetype TIP_DIGIT_AT = 2;
constexpr qsizetype TIP_LENGTH = 5;
constexpr qsizetype TEXT_FROM = 5;
constexpr qsizetype TEXT_LENGTH = 4;

} // namespace

QString ComponentKey::getKindCode(const QString &key)
{
    if (key.size() < KIND_LENGTH)
        return QString();
    return key.left(KIND_LENGTH);
}

QString ComponentKey::getToolTipKey(const QString &key)
{
    // The length is tested first because indexing past the end is invalid.
    if (key.size() < TIP_LENGTH || !key[TIP_DIGIT_AT].isDigit())
        return QString();
    return key.left(TIP_LENGTH);
}

bool ComponentKey::isProductToolTip(const QString &key)
{
    return !getToolTipKey(key).isNull() && key[0].isUpper();
}

QString ComponentKey::getTextKey(const QString &key)
{
    if (key.size() < MIN_LENGTH || !key[TEXT_FROM].isLetter())
        return QString();
    return key.mid(TEXT_FROM, TEXT_LENGTH);
}

bool ComponentKey::isProductText(const QString &key)
{
    return !getTextKey(key).isNull() && key[TEXT_FROM].isUpper();
}

QString ComponentKey::getDiscriminator(const QString &key)
{
    // An underscore is no letter, so a key never has both text and discriminator; "pl____ver" has
    // one at index 5 and yields "ver" from index 6.
    if (key.size() < MIN_LENGTH || key[TEXT_FROM] != u'_')
        return QString();
    return key.mid(TEXT_FROM + 1, TEXT_LENGTH - 1);
}

QString ComponentKey::getSuffix(const QString &key)
{
    return key.size() > MIN_LENGTH ? key.mid(MIN_LENGTH) : QString();
}

} // namespace kelp::gui
