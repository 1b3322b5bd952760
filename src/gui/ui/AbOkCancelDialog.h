// Base of the program's modal OK/Cancel dialogs: OK and Cancel at the bottom right, OK first;
// the close box means Cancel. GUI thread only; owned by the caller as AbOkDialog.
#pragma once

#include "gui/ui/AbOkDialog.h"

namespace kelp::gui {

class AbOkCancelDialog : public AbOkDialog {
    Q_OBJECT

public:
    static inline const QString BTN_CANCEL = QStringLiteral("bt___o001");

    AbOkCancelDialog(QWidget *owner, const QString &title);
    ~AbOkCancelDialog() override;

    // Cancel pressed: _processCancel; otherwise as AbOkDialog.
    void update(QObject *source, const ComponentEvent &event) override;
    using QDialog::update;

protected:
    // Discards and closes the dialog (reject or done).
    virtual void _processCancel() = 0;
    // OK, then Cancel.
    void _createComponents() override;
    // The base's, then the close box runs _processCancel.
    void _addListeners() override;
};

} // namespace kelp::gui
