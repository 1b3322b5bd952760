// Gives keyed components their tool tips and texts from the text tables: the name of a
// component is its key, whose characters 1-5 name its tool tip and 6-9 its text. Process-wide
// and stateless; GUI thread only, as the panel building that calls it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;

namespace kelp::foundation {

class ComponentLocalizer {
public:
    static ComponentLocalizer &getInstance();

    ComponentLocalizer(const ComponentLocalizer &) = delete;
    ComponentLocalizer &operator=(const ComponentLocalizer &) = delete;

    // For each key of the map, the first of the map's components named so. Components are
    // widgets, or actions standing for menu items.
    void localizeFromMap(const QMap<QString, QObject *> &components) const;
    // The component by its own name; one without a name is left alone.
    void localizeFromComponent(QObject *component) const;

    // The tool-tip key (bt216 of bt216o037), or a null text when the key names none: its
    // third character is not a digit, or it is shorter than a tool-tip key.
    static QString getToolTipKey(const QString &key);
    // The text key (o037 of bt216o037), or a null text when the key names none: it is
    // shorter than 9 characters, or its sixth character is not a letter.
    static QString getTextKey(const QString &key);
    // The text of a tool-tip or text key: lower-case keys from the tool-tip or "Literal" table,
    // upper-case ones from the product tables; a null text for other keys or no product table.
    static QString getToolTipText(const QString &toolTipKey);
    static QString getText(const QString &textKey);
    // Java shows an ampersand as it is; Qt would read it as a mnemonic mark on buttons,
    // menus and actions.
    static QString escapeMnemonicMarks(const QString &text);

private:
    ComponentLocalizer() = default;

    void _localize(const QStringList &keys, const QList<QObject *> &components) const;
    static void _setToolTip(QObject *component, const QString &text);
    static void _setText(QObject *component, const QString &text);
};

} // namespace kelp::foundation
