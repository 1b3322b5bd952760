// The component key grammar: a widget's name is its key, whose characters name its kind, its
// tool tip and its text. Pure functions on text; any thread.
//
//     "bt216o037_SUFFIX"   kind "bt", tool tip "bt216", text "o037", suffix "_SUFFIX"
//     "pl____ver"          kind "pl", no tool tip, no text (discriminator "ver")
#pragma once

#include <QtCore/QString>

namespace kelp::gui {

class ComponentKey {
public:
    // Shortest key that can name a text; shorter keys name at most a tool tip.
    static constexpr qsizetype MIN_LENGTH = 9;

    // The two-letter kind code ("bt"), or a null text for a key shorter than two characters.
    static QString getKindCode(const QString &key);

    // The tool-tip key ("bt216"): the first five characters when the third is a digit,
    // otherwise a null text.
    static QString getToolTipKey(const QString &key);
    // True when the tool tip comes from the product tool-tip table (first letter upper case).
    static bool isProductToolTip(const QString &key);

    // The text key ("o037"): characters 6-9 when the key has at least nine characters and
    // the sixth is a letter, otherwise a null text.
    static QString getTextKey(const QString &key);
    // True when the text comes from the product table (upper-case sixth character).
    static bool isProductText(const QString &key);

    // The free discriminator of a key without text ("ver" of "pl____ver"); null otherwise.
    static QString getDiscriminator(const QString &key);
    // Everything after the ninth character; empty when there is nothing.
    static QString getSuffix(const QString &key);
};

} // namespace kelp::gui
