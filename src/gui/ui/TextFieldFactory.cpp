/*
 * Creates line edits without a parent and wires them to an observer if one is given: Enter through
 * a signal connection made here, the loss of focus through a separate forwarder.
 */
#include "gui/ui/TextFieldFactory.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"
#include "gui/ui/FocusLossForwarder.h"

#include <QtWidgets/QLineEdit>

namespace kelp::gui {

std::shared_ptr<TextFieldFactory> TextFieldFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void TextFieldFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

QLineEdit *TextFieldFactory::create(const QString &key) const
{
    return create(key, nullptr, 0);
}

QLineEdit *TextFieldFactory::create(const QString &key, int columns) const
{
    return create(key, nullptr, columns);
}

QLineEdit *TextFieldFactory::create(const QString &key, IfComponentObserver *observer) const
{
    return create(key, observer, 0);
}

QLineEdit *TextFieldFactory::create(const QString &key, IfComponentObserver *observer,
                                    int columns) const
{
    auto *field = new QLineEdit();
    _setDesc(field, key);
    if (columns > 0) {
        // Java's text field is as wide as its columns of the widest ordinary character.
        const int margins = field->textMargins().left() + field->textMargins().right() + 8;
        // This is a minimum, so layouts may still widen the field. With an 'm' of 12 pixels and no
        // text margins, 10 columns give 120 + 8 = 128.
        field->setMinimumWidth(columns * field->fontMetrics().horizontalAdvance(QLatin1Char('m')) +
                               margins);
    }
    if (observer) {
        // The field is also the context object, so the connection ends with it. The lambda keeps
        // its own ObserverRef and reads the object name at each Enter, so a later rename is sent.
        // With a validator or input mask, returnPressed comes only for acceptable input.
        QObject::connect(field, &QLineEdit::returnPressed, field,
                         [field, ref = ObserverRef(observer)] {
                             ref.forward(field, ComponentEvent::of(ComponentEvent::Type::Action, -1,
                                                                   field->objectName()));
                         });
        new FocusLossForwarder(field, observer);
    }
    return field;
}

} // namespace kelp::gui
