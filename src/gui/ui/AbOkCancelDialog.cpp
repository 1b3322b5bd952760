/*
 * Adds a Cancel button to the OK dialog and routes both that button and the close box to
 * _processCancel.
 */
#include "gui/ui/AbOkCancelDialog.h"

#include "gui/ui/ButtonFactory.h"

#include <QtWidgets/QPushButton>

namespace kelp::gui {

AbOkCancelDialog::AbOkCancelDialog(QWidget *owner, const QString &title) : AbOkDialog(owner, title)
{
}

AbOkCancelDialog::~AbOkCancelDialog() = default;

void AbOkCancelDialog::update(QObject *source, const ComponentEvent &event)
{
    if (source && source->objectName() == BTN_CANCEL) {
        _processCancel();
        return;
    }
    AbOkDialog::update(source, event);
}

void AbOkCancelDialog::_createComponents()
{
    AbOkDialog::_createComponents();
    QPushButton *cancel = ButtonFactory::getInstance()->create(BTN_CANCEL, this);
    cancel->setParent(this);
    i_mprBtns.addComponent(cancel);
    _appendButton(cancel);
}

void AbOkCancelDialog::_addListeners()
{
    // The base call must come first: it clears the close-box listeners, so one added before it
    // would be lost.
    AbOkDialog::_addListeners();
    _addWindowClosingListener([this] { _processCancel(); });
}

} // namespace kelp::gui
