/*
 * Builds push buttons on top of the shared factory base, which holds the singleton handling and
 * describes a component by its key. The plain create makes the button and wires its clicked signal
 * to the observer; the icon variant goes through it and adds the picture.
 */
#include "gui/ui/ButtonFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"

#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>

namespace kelp::gui {

std::shared_ptr<ButtonFactory> ButtonFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void ButtonFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QPushButton *ButtonFactory::create(const QString &key, IfComponentObserver *observer) const
{
    auto *button = new QPushButton();
    _setDesc(button, key);
    // The button is also the connection's context object, so the connection ends when the button
    // is destroyed.
    if (observer) {
        // The button's action listener: every press, the button as source.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [button, ref = ObserverRef(observer)] {
                             // The object name is read at the press, not at creation, so renaming
                             // the button later changes the command sent.
                             ref.forward(button, ComponentEvent::of(ComponentEvent::Type::Action,
                                                                    -1, button->objectName()));
                         });
    }
    return button;
}

QPushButton *ButtonFactory::create(const QString &key, IfComponentObserver *observer,
                                   const QIcon &icon) const
{
    QPushButton *button = create(key, observer);
    button->setIcon(icon);
    return button;
}

} // namespace kelp::gui
