/*
 * Sets the tool tip and display text of named components from the text tables. One key serves
 * both: its first part selects the tip, the next part the text, and the case of each part's first
 * letter chooses the common or the product table. Both localizeFrom methods end in _localize,
 * which finds the component, resolves the two parts and passes the results to _setToolTip and
 * _setText. A null string along this path means there is nothing to set, and the component keeps
 * what it has.
 */
#include "foundation/logging/ui/ComponentLocalizer.h"

#include "foundation/logging/IfToolTipSetting.h"
#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/ProductLocalizer.h"
#include "foundation/logging/ProductTipLocalizer.h"
#include "foundation/logging/ToolTipLocalizer.h"
#include "foundation/logging/ui/IfTabablePanel.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace kelp::foundation {

namespace {

// Key layout by example: "bt216a001" splits into the tip key "bt216" (characters 0 to 4) and the
// text key "a001" (characters 5 to 8). Anything after the ninth character is ignored here.
constexpr qsizetype TIP_KEY_LENGTH = 5;
constexpr qsizetype TEXT_KEY_FROM = 5;
constexpr qsizetype TEXT_KEY_LENGTH = 4;
constexpr qsizetype MIN_TEXT_KEY_LENGTH = 9;

} // namespace

ComponentLocalizer &ComponentLocalizer::getInstance()
{
    static ComponentLocalizer c_oInstance;
    return c_oInstance;
}

// The third character must be a digit, as the '2' in "bt216"; other keys give a null string, which
// _localize takes as having no tip.
QString ComponentLocalizer::getToolTipKey(const QString &key)
{
    if (key.size() < TIP_KEY_LENGTH || !key[2].isDigit())
        return QString();
    return key.left(TIP_KEY_LENGTH);
}

QString ComponentLocalizer::getTextKey(const QString &key)
{
    // The length test comes first, since it is what makes reading the sixth character valid.
    if (key.size() < MIN_TEXT_KEY_LENGTH || !key[TEXT_KEY_FROM].isLetter())
        return QString();
    return key.mid(TEXT_KEY_FROM, TEXT_KEY_LENGTH);
}

// A lower-case first letter reads the common tip table, an upper-case one the product table. The
// result is null when there is no product table or the key starts with something else.
QString ComponentLocalizer::getToolTipText(const QString &toolTipKey)
{
    if (toolTipKey.isEmpty())
        return QString();
    if (toolTipKey[0].isLower())
        return ToolTipLocalizer::getString(toolTipKey);
    if (toolTipKey[0].isUpper()) {
        const std::shared_ptr<ProductTipLocalizer> product = ProductTipLocalizer::getInstance();
        return product ? product->getString(toolTipKey) : QString();
    }
    return QString();
}

QString ComponentLocalizer::getText(const QString &textKey)
{
    if (textKey.isEmpty())
        return QString();
    if (textKey[0].isLower())
        return LiteralLocalizer::getString(textKey);
    if (textKey[0].isUpper()) {
        // The shared pointer is held for the whole lookup, so the table stays alive even if
        // another thread drops it meanwhile.
        const std::shared_ptr<ProductLocalizer> product = ProductLocalizer::getInstance();
        return product ? product->getString(textKey) : QString();
    }
    return QString();
}

// Qt takes a single ampersand in button, action and menu text as a mnemonic mark, so "A&B" must
// become "A&&B" to show as written.
QString ComponentLocalizer::escapeMnemonicMarks(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

void ComponentLocalizer::localizeFromMap(const QMap<QString, QObject *> &components) const
{
    _localize(components.keys(), components.values());
}

void ComponentLocalizer::localizeFromComponent(QObject *component) const
{
    if (!component || component->objectName().isEmpty())
        return;
    _localize({component->objectName()}, {component});
}

// Components are matched by object name, not by their place in the list: a key that no component
// bears is skipped, and the first one wins when several bear it.
void ComponentLocalizer::_localize(const QStringList &keys,
                                   const QList<QObject *> &components) const
{
    for (const QString &key : keys) {
        QObject *component = nullptr;
        for (QObject *candidate : components) {
            if (candidate && candidate->objectName() == key) {
                component = candidate;
                break;
            }
        }
        if (!component)
            continue;

        const QString tipKey = getToolTipKey(key);
        if (!tipKey.isNull()) {
            // Looked up even when tips are off, so a missing tip is reported all the same.
            const QString tip = getToolTipText(tipKey);
            if (IfToolTipSetting::getInstance().isShowToolTip() && !tip.isEmpty())
                _setToolTip(component, tip);
        }
        const QString textKey = getTextKey(key);
        if (!textKey.isNull()) {
            const QString text = getText(textKey);
            // Tests for null, not empty, so an empty table entry does clear the component's text,
            // whereas an empty tip above is not set.
            if (!text.isNull())
                _setText(component, text);
        }
    }
}

void ComponentLocalizer::_setToolTip(QObject *component, const QString &text)
{
    // An action is not a widget, so it has to be handled before the widget cast below, which would
    // drop it.
    if (auto *action = qobject_cast<QAction *>(component)) {
        action->setToolTip(text);
        return;
    }
    auto *widget = qobject_cast<QWidget *>(component);
    if (!widget)
        return;
    // Frames and dialogs carry no tool tip of their own; popup menus and inner windows do. A
    // widget made before it is laid into its panel has no parent yet and is no frame for that.
    const bool frame = qobject_cast<QDialog *>(widget) || qobject_cast<QMainWindow *>(widget)
        || (widget->isWindow() && widget->parentWidget());
    // A menu is a window and usually has a parent, so it would count as a frame without this
    // exception.
    if (frame && !qobject_cast<QMenu *>(widget))
        return;
    widget->setToolTip(text);
}

// The order of the tests matters: the last branch takes any widget that is a window, so menus and
// tab panels must be caught before it to get their own kind of title.
void ComponentLocalizer::_setText(QObject *component, const QString &text)
{
    if (auto *button = qobject_cast<QAbstractButton *>(component)) {
        // A button driven by an action shows the action's text, which the action localisation
        // gives.
        auto *toolButton = qobject_cast<QToolButton *>(button);
        if (!toolButton || !toolButton->defaultAction())
            button->setText(escapeMnemonicMarks(text));
        return;
    }
    if (auto *menuItem = qobject_cast<QAction *>(component)) {
        menuItem->setText(escapeMnemonicMarks(text));
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(component)) {
        // Not escaped: a label without a buddy shows ampersands as they are, so doubling them
        // would be visible. The window titles below are passed on unescaped too.
        label->setText(text);
        return;
    }
    if (auto *inner = qobject_cast<QMdiSubWindow *>(component)) {
        inner->setWindowTitle(text);
        return;
    }
    if (auto *popup = qobject_cast<QMenu *>(component)) {
        popup->setTitle(escapeMnemonicMarks(text));
        return;
    }
    if (auto *tabable = dynamic_cast<IfTabablePanel *>(component)) {
        tabable->setTabTitle(text);
        return;
    }
    auto *widget = qobject_cast<QWidget *>(component);
    // A plain widget inside a panel has no place to show a text and is left alone.
    if (widget && widget->isWindow())
        widget->setWindowTitle(text);
}

} // namespace kelp::foundation
