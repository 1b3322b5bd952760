/*
 * Turns key-stroke text into a Qt key sequence. The text comes from the string table or straight
 * from the caller and is split into words, which one pass reads from left to right. Leading words
 * gather modifier flags, a marker word may switch how the next word is read, and the last word
 * supplies the key. The result is built only at that last word, so an unknown or misplaced word
 * rejects the whole text instead of giving a partial shortcut.
 */
#include "foundation/logging/AcceleratorLocalizer.h"

#include <QtCore/QHash>

namespace kelp::foundation {

namespace {

// KeyEvent's VK_ names (without "VK_") of the keys an accelerator can use, with Qt's key and
// the keypad modifier for the keys that exist on the keypad only.
const QHash<QString, QKeyCombination> &keyNames()
{
    // Built once, on the first call; C++ makes that initialisation thread-safe, and the map is
    // const afterwards, so lookups need no lock.
    static const QHash<QString, QKeyCombination> c_oNames = [] {
        QHash<QString, QKeyCombination> names;
        // Qt numbers its letter keys consecutively, so the offset from 'A' finds the key: 'C'
        // gives Key_A + 2, which is Key_C.
        for (char c = 'A'; c <= 'Z'; ++c)
            names.insert(QString(QLatin1Char(c)), Qt::Key(Qt::Key_A + (c - 'A')));
        for (char c = '0'; c <= '9'; ++c) {
            names.insert(QString(QLatin1Char(c)), Qt::Key(Qt::Key_0 + (c - '0')));
            // NUMPAD5 shares Key_5 with the plain digit 5; only the keypad modifier keeps the two
            // strokes apart.
            names.insert(QStringLiteral("NUMPAD") + QLatin1Char(c),
                         QKeyCombination(Qt::KeypadModifier, Qt::Key(Qt::Key_0 + (c - '0'))));
        }
        // The F keys are consecutive too, counted from 1, hence the minus one: F4 is Key_F1 + 3.
        for (int n = 1; n <= 24; ++n)
            names.insert(QStringLiteral("F") + QString::number(n), Qt::Key(Qt::Key_F1 + n - 1));
        // These names add no modifier of their own. Several may share one Qt key, as KATAKANA and
        // JAPANESE_KATAKANA do, so the map cannot be turned round to get a name from a key.
        const struct {
            const char *pName;
            Qt::Key eKey;
        } plain[] = {
            {"ENTER", Qt::Key_Return},
            {"BACK_SPACE", Qt::Key_Backspace},
            {"TAB", Qt::Key_Tab},
            {"CANCEL", Qt::Key_Cancel},
            {"CLEAR", Qt::Key_Clear},
            {"SHIFT", Qt::Key_Shift},
            {"CONTROL", Qt::Key_Control},
            {"ALT", Qt::Key_Alt},
            {"ALT_GRAPH", Qt::Key_AltGr},
            {"META", Qt::Key_Meta},
            {"WINDOWS", Qt::Key_Super_L},
            {"CONTEXT_MENU", Qt::Key_Menu},
            {"PAUSE", Qt::Key_Pause},
            {"CAPS_LOCK", Qt::Key_CapsLock},
            {"ESCAPE", Qt::Key_Escape},
            {"SPACE", Qt::Key_Space},
            {"PAGE_UP", Qt::Key_PageUp},
            {"PAGE_DOWN", Qt::Key_PageDown},
            {"END", Qt::Key_End},
            {"HOME", Qt::Key_Home},
            {"LEFT", Qt::Key_Left},
            {"UP", Qt::Key_Up},
            {"RIGHT", Qt::Key_Right},
            {"DOWN", Qt::Key_Down},
            {"DELETE", Qt::Key_Delete},
            {"INSERT", Qt::Key_Insert},
            {"HELP", Qt::Key_Help},
            {"NUM_LOCK", Qt::Key_NumLock},
            {"SCROLL_LOCK", Qt::Key_ScrollLock},
            {"PRINTSCREEN", Qt::Key_Print},
            {"COMMA", Qt::Key_Comma},
            {"MINUS", Qt::Key_Minus},
            {"PERIOD", Qt::Key_Period},
            {"SLASH", Qt::Key_Slash},
            {"SEMICOLON", Qt::Key_Semicolon},
            {"EQUALS", Qt::Key_Equal},
            {"OPEN_BRACKET", Qt::Key_BracketLeft},
            {"BACK_SLASH", Qt::Key_Backslash},
            {"CLOSE_BRACKET", Qt::Key_BracketRight},
            {"BACK_QUOTE", Qt::Key_QuoteLeft},
            {"QUOTE", Qt::Key_Apostrophe},
            {"AMPERSAND", Qt::Key_Ampersand},
            {"ASTERISK", Qt::Key_Asterisk},
            {"QUOTEDBL", Qt::Key_QuoteDbl},
            {"LESS", Qt::Key_Less},
            {"GREATER", Qt::Key_Greater},
            {"BRACELEFT", Qt::Key_BraceLeft},
            {"BRACERIGHT", Qt::Key_BraceRight},
            {"AT", Qt::Key_At},
            {"COLON", Qt::Key_Colon},
            {"CIRCUMFLEX", Qt::Key_AsciiCircum},
            {"DOLLAR", Qt::Key_Dollar},
            {"EXCLAMATION_MARK", Qt::Key_Exclam},
            {"INVERTED_EXCLAMATION_MARK", Qt::Key_exclamdown},
            {"LEFT_PARENTHESIS", Qt::Key_ParenLeft},
            {"RIGHT_PARENTHESIS", Qt::Key_ParenRight},
            {"NUMBER_SIGN", Qt::Key_NumberSign},
            {"PLUS", Qt::Key_Plus},
            {"UNDERSCORE", Qt::Key_Underscore},
            {"CONVERT", Qt::Key_Henkan},
            {"NONCONVERT", Qt::Key_Muhenkan},
            {"MODECHANGE", Qt::Key_Mode_switch},
            {"KANJI", Qt::Key_Kanji},
            {"KATAKANA", Qt::Key_Katakana},
            {"HIRAGANA", Qt::Key_Hiragana},
            {"JAPANESE_KATAKANA", Qt::Key_Katakana},
            {"JAPANESE_HIRAGANA", Qt::Key_Hiragana},
            {"JAPANESE_ROMAN", Qt::Key_Romaji},
            {"ROMAN_CHARACTERS", Qt::Key_Romaji},
            {"ALPHANUMERIC", Qt::Key_Eisu_toggle},
            {"FULL_WIDTH", Qt::Key_Zenkaku},
            {"HALF_WIDTH", Qt::Key_Hankaku},
            {"KANA_LOCK", Qt::Key_Kana_Lock},
            {"CODE_INPUT", Qt::Key_Codeinput},
            {"PREVIOUS_CANDIDATE", Qt::Key_PreviousCandidate},
            {"ALL_CANDIDATES", Qt::Key_MultipleCandidate},
            {"CUT", Qt::Key_Cut},
            {"COPY", Qt::Key_Copy},
            {"PASTE", Qt::Key_Paste},
            {"UNDO", Qt::Key_Undo},
            {"AGAIN", Qt::Key_Redo},
            {"FIND", Qt::Key_Find},
            {"STOP", Qt::Key_Stop},
        };
        for (const auto &entry : plain)
            names.insert(QLatin1String(entry.pName), entry.eKey);
        // The Qt keys here also appear under plain names: MULTIPLY and ASTERISK are both
        // Key_Asterisk, and the keypad modifier added below is what separates them.
        const struct {
            const char *pName;
            Qt::Key eKey;
        } keypad[] = {
            {"MULTIPLY", Qt::Key_Asterisk}, {"ADD", Qt::Key_Plus},
            {"SEPARATOR", Qt::Key_Comma},   {"SUBTRACT", Qt::Key_Minus},
            {"DECIMAL", Qt::Key_Period},    {"DIVIDE", Qt::Key_Slash},
            {"KP_UP", Qt::Key_Up},          {"KP_DOWN", Qt::Key_Down},
            {"KP_LEFT", Qt::Key_Left},      {"KP_RIGHT", Qt::Key_Right},
        };
        for (const auto &entry : keypad)
            names.insert(QLatin1String(entry.pName),
                         QKeyCombination(Qt::KeypadModifier, entry.eKey));
        return names;
    }();
    return c_oNames;
}

// Java's modifier words; nullopt for any other word, the mouse buttons ("button1" to
// "button3") included, which Java knows but a keyboard shortcut cannot hold.
std::optional<Qt::KeyboardModifiers> modifierOf(const QString &word)
{
    // The comparison is exact, so "Shift" is no modifier, while "SHIFT" is a key name in the table
    // above.
    if (word == u"shift")
        return Qt::ShiftModifier;
    if (word == u"control" || word == u"ctrl")
        return Qt::ControlModifier;
    if (word == u"meta")
        return Qt::MetaModifier;
    if (word == u"alt")
        return Qt::AltModifier;
    if (word == u"altGraph")
        return Qt::GroupSwitchModifier;
    return std::nullopt;
}

} // namespace

AcceleratorLocalizer::AcceleratorLocalizer() : StrLocalizerSingleton(QString::fromLatin1(MY_NAME))
{
}

std::optional<QKeySequence> AcceleratorLocalizer::getKeyStroke(const QString &key)
{
    return parseKeyStroke(getString(key));
}

std::optional<QKeySequence> AcceleratorLocalizer::parseKeyStroke(const QString &text)
{
    // Java splits at blanks only; a tab is part of a word and makes it unknown.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Starts with no flags; each modifier word is OR-ed in, so order and repetition make no
    // difference.
    Qt::KeyboardModifiers modifiers;
    bool typed = false;
    bool pressedOrReleased = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        const bool last = i == words.size() - 1;
        // Tested first, so the word after "typed" is taken as a character and not looked up as a
        // key name. It must be a single UTF-16 unit and end the text.
        if (typed) {
            if (word.size() != 1 || !last)
                return std::nullopt;
            // Qt's letter keys carry the code of the capital letter, so 'a' (0x61) becomes 'A'
            // (0x41), which is Key_A. Shift is not added, so "typed a" and "typed A" give the same
            // sequence.
            const char32_t c = word[0].toUpper().unicode();
            return QKeySequence(QKeyCombination(modifiers, Qt::Key(c)));
        }
        // The last word is treated as a key name before it is tried as a modifier or marker, so
        // "ctrl" alone fails because the table has no such key.
        if (pressedOrReleased || last) {
            // Nothing but the key may follow the marker: "ctrl pressed S" is accepted, "pressed
            // ctrl S" is not.
            if (!last)
                return std::nullopt;
            // With "alt shift F4" the first two words have set their flags by now, and F4 is found
            // here. The entry's own modifier is merged in as well, so "ctrl NUMPAD5" yields Ctrl,
            // keypad and Key_5.
            const auto found = keyNames().constFind(word);
            if (found == keyNames().constEnd())
                return std::nullopt;
            // A shortcut fires on the press; "released" strokes act on the press as well.
            return QKeySequence(
                QKeyCombination(modifiers | found->keyboardModifiers(), found->key()));
        }
        if (word == u"pressed" || word == u"released") {
            pressedOrReleased = true;
            continue;
        }
        if (word == u"typed") {
            typed = true;
            continue;
        }
        const std::optional<Qt::KeyboardModifiers> modifier = modifierOf(word);
        if (!modifier)
            return std::nullopt;
        modifiers |= *modifier;
    }
    // Reached only when the text is empty or all blanks, as the last word returns in every branch
    // above.
    return std::nullopt;
}

} // namespace kelp::foundation
