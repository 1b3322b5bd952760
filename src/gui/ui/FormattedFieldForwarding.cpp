#include "gui/ui/FormattedFieldForwarding.h"

#include "gui/ComponentEvent.h"
#include "gui/ObserverRef.h"
#include "gui/ui/FocusLossForwarder.h"
#include "gui/ui/FormattedTextField.h"

namespace kelp::gui {

void FormattedFieldForwarding::install(FormattedTextField *field, IfComponentObserver *observer)
{
    if (!field || !observer)
        return;
    QObject::connect(field, &QLineEdit::returnPressed, field, [field, ref = ObserverRef(observer)] {
        ref.forward(field,
                    ComponentEvent::of(ComponentEvent::Type::Action, -1, field->objectName()));
    });
    new FocusLossForwarder(field, observer);
    // An observer that reads the value on focus loss must see what was typed, not the value
    // from before the edit.
    field->keepCommitFirst();
}

} // namespace kelp::gui
