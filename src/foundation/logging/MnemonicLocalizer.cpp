/*
 * Turns a table text into a key code, with the length of the text deciding how it is read. The
 * hexadecimal parser throws on bad input, and getMnemonic() turns that into a report and nullopt.
 */
#include "foundation/logging/MnemonicLocalizer.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <stdexcept>

namespace kelp::foundation {

namespace {

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Integer.parseInt(text, 16): an optional sign, then hexadecimal digits only.
int parseHex(const QString &text)
{
    const auto refuse = [&text] {
        return std::invalid_argument("For input string: \"" + text.toStdString() + '"');
    };
    qsizetype at = 0;
    // The sign counts towards the length that getMnemonic() checks, so "+F" is a two-character
    // text and gives 15.
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        at = 1;
    // Refuses an empty text or a lone sign, which would otherwise come out as 0.
    if (at >= text.size())
        throw refuse();
    int value = 0;
    for (; at < text.size(); ++at) {
        const int digit = hexDigit(text[at]);
        if (digit < 0)
            throw refuse();
        // For "4E" the value goes from 4 to 4 * 16 + 14 = 78.
        value = value * 16 + digit; // four digits at most: no overflow
    }
    return negative ? -value : value;
}

} // namespace

MnemonicLocalizer::MnemonicLocalizer() : StrLocalizerSingleton(QString::fromLatin1(MY_NAME)) {}

std::optional<int> MnemonicLocalizer::getMnemonic(const QString &key)
{
    const QString text = getString(key);
    switch (text.size()) {
    // A single digit is a character here, not a number: "5" gives 53.
    case 1:
        return text[0].unicode();
    case 2:
    case 4:
        try {
            return parseHex(text);
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

} // namespace kelp::foundation
