/*
 * Walks a map of keyed actions and sets shortcut and text on each. The text key comes from
 * ComponentLocalizer, and the mnemonic is worked into the text before it is set.
 */
#include "foundation/logging/ui/ActionLocalizer.h"

#include "foundation/logging/AcceleratorLocalizer.h"
#include "foundation/logging/MnemonicLocalizer.h"
#include "foundation/logging/ui/ComponentLocalizer.h"

#include <QtGui/QAction>

namespace kelp::foundation {

ActionLocalizer &ActionLocalizer::getInstance()
{
    static ActionLocalizer c_oInstance;
    return c_oInstance;
}

// Expects text whose literal ampersands are already doubled. For "Cut && Paste" and code 80 ('P')
// the loop steps over both ampersands, matches at index 7 and gives "Cut && &Paste".
QString ActionLocalizer::markMnemonic(const QString &text, int mnemonic)
{
    // A QChar holds 16 bits, so a larger code would be cut down to a wrong character: 0x10041
    // would match 'A'.
    if (mnemonic <= 0 || mnemonic > 0xFFFF)
        return text;
    const QChar wanted = QChar(static_cast<char16_t>(mnemonic)).toUpper();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skip the ampersands the escaping doubled.
        if (text[i] == u'&') {
            ++i;
            continue;
        }
        if (text[i].toUpper() == wanted)
            return text.left(i) + QLatin1Char('&') + text.mid(i);
    }
    return text;
}

void ActionLocalizer::localizeFromMap(const QMap<QString, QAction *> &actions) const
{
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        const QString &key = it.key();
        QAction *action = it.value();
        const QString textKey = ComponentLocalizer::getTextKey(key);
        if (!action || textKey.isNull())
            continue;
        // Null only for a product key while no product table exists: the name stays then.
        const QString name = ComponentLocalizer::getText(textKey);
        // Table text is escaped before the mnemonic is marked; the other way round the mark itself
        // would be doubled and show as an ampersand. The action's own text is already in Qt's form
        // and is not escaped again.
        QString text =
            name.isNull() ? action->text() : ComponentLocalizer::escapeMnemonicMarks(name);
        if (const std::optional<QKeySequence> stroke = AcceleratorLocalizer::getKeyStroke(key))
            action->setShortcut(*stroke);
        if (const std::optional<int> mnemonic = MnemonicLocalizer::getMnemonic(key))
            text = markMnemonic(text, *mnemonic);
        action->setText(text);
    }
}

} // namespace kelp::foundation
