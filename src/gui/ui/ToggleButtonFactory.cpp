/*
 * Builds checkable tool buttons in two ways: with an observer that hears presses, or from a
 * content value whose stored type decides what the button shows. Each button starts in newToggle,
 * gets its key through _setDesc and is returned without a parent.
 */
#include "gui/ui/ToggleButtonFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"

#include <QtCore/QVariant>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>

namespace kelp::gui {

std::shared_ptr<ToggleButtonFactory> ToggleButtonFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ToggleButtonFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

namespace {

QToolButton *newToggle()
{
    auto *button = new QToolButton();
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

QToolButton *ToggleButtonFactory::create(const QString &key, IfComponentObserver *observer) const
{
    QToolButton *button = newToggle();
    _setDesc(button, key);
    if (observer) {
        // The toggle button's action listener: every press.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button, ref = ObserverRef(observer)] {
                             // The name is read at the moment of the press, so renaming the button
                             // later changes the command sent. The button is also the connection's
                             // context object, so the connection ends with it.
                             ref.forward(button, ComponentEvent::of(ComponentEvent::Type::Action,
                                                                    -1, button->objectName()));
                         });
    }
    return button;
}

QToolButton *ToggleButtonFactory::create(const QString &key, IfComponentObserver *observer,
                                         const QIcon &icon) const
{
    QToolButton *button = create(key, observer);
    button->setIcon(icon);
    return button;
}

QToolButton *ToggleButtonFactory::create(const QString &key, const QVariant &content) const
{
    // Types are compared exactly: a variant holding a QAction * does not match here and ends in
    // nullptr, so the caller must store the action as a QObject *.
    if (content.metaType() == QMetaType::fromType<QObject *>()) {
        auto *action = qobject_cast<QAction *>(content.value<QObject *>());
        // Checked before the button is made, so a null pointer or another kind of QObject leaves
        // nothing to delete.
        if (!action)
            return nullptr;
        QToolButton *button = newToggle();
        _setDesc(button, key);
        // The button takes text, icon and checkable state from the action, replacing the checkable
        // state set by newToggle.
        button->setDefaultAction(action);
        return button;
    }
    if (content.metaType() == QMetaType::fromType<QString>()) {
        QToolButton *button = newToggle();
        _setDesc(button, key);
        button->setText(content.toString());
        return button;
    }
    if (content.metaType() == QMetaType::fromType<QIcon>()) {
        QToolButton *button = newToggle();
        _setDesc(button, key);
        button->setIcon(content.value<QIcon>());
        return button;
    }
    return nullptr;
}

} // namespace kelp::gui
