// Gives keyed actions their display names, accelerators and mnemonics from the text tables:
// the text from the key's characters 6-9, the accelerator and mnemonic by the whole key.
// Process-wide and stateless; GUI thread only, as the command building that calls it.
#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

class QAction;

namespace kelp::foundation {

class ActionLocalizer {
public:
    static ActionLocalizer &getInstance();

    ActionLocalizer(const ActionLocalizer &) = delete;
    ActionLocalizer &operator=(const ActionLocalizer &) = delete;

    // Keys whose sixth character is not a letter (or that are shorter than 9 characters) leave
    // their action untouched.
    void localizeFromMap(const QMap<QString, QAction *> &actions) const;

    // The display text with Qt's mnemonic mark before the first character that matches the
    // mnemonic key code, ignoring case, as Java underlines it; without a match the text stays
    // as it is (Qt has no mnemonic apart from a marked character).
    static QString markMnemonic(const QString &text, int mnemonic);

private:
    ActionLocalizer() = default;
};

} // namespace kelp::foundation
