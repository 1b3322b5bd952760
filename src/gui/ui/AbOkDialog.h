// Base of the program's modal OK dialogs: contents above, a row of buttons (OK first) at the
// bottom right. The subclass decides in _concreteInitialize whether the dialog is built and
// shown at all, stores and closes in _processOk. The close box alone never closes it. GUI
// thread only; the caller owns the dialog (typically on its stack: the modal show returns once
// the dialog is closed).
#pragma once

#include "gui/ComponentMapper.h"
#include "gui/IfComponentObserver.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <any>
#include <functional>
#include <vector>

class QAbstractButton;

namespace kelp::gui {

class AbOkDialog : public QDialog, public IfComponentObserver {
    Q_OBJECT

public:
    static inline const QString BTN_OK = QStringLiteral("bt___o000");

    // A modal dialog of owner with title (null: the subclass titles it while building).
    AbOkDialog(QWidget *owner, const QString &title);
    ~AbOkDialog() override;

    // Stores the nested contents panels' settings in ascending key order; true.
    virtual bool updateProperty();
    // OK pressed: _processOk.
    void update(QObject *source, const ComponentEvent &event) override;
    using QDialog::update;

protected:
    // The rest of the construction, which the most-derived constructor calls last (the bases'
    // constructors cannot reach the subclass's hooks): _concreteInitialize(initArg) and, when
    // it answers true, contents, buttons and the modal show, which returns once the dialog has
    // been closed.
    void _openDialog(const std::any &initArg);

    // Stores the values and closes the dialog (accept, reject or done).
    virtual void _processOk() = 0;
    // Loads the nested contents panels' settings in ascending key order.
    virtual void _loadProperty();
    // Lays out the contents widgets and sets i_cmpContents.
    virtual void _layoutContents() = 0;
    // Contents above the button row, which stands at the bottom right.
    virtual void _layoutComponents();
    virtual void _createContents() = 0;
    // Creates the OK button.
    virtual void _createComponents();
    // Takes over the constructor's argument; false: the dialog is neither built nor shown.
    virtual bool _concreteInitialize(const std::any &initArg) = 0;
    // Puts the dialog in the middle of its screen.
    virtual void _centering();
    // Not resizable; buttons, listeners, localisation, layout, settings.
    virtual void _buildDialog();
    // Contents: create, lay out, localise.
    virtual void _buildContents();
    // Drops the close-box listeners added so far, then adds the screen hard copy.
    virtual void _addListeners();

    // Adds a listener that runs when the operator uses the close box.
    void _addWindowClosingListener(std::function<void()> listener);
    // A button of the row, in order; filed in the button mapper by the caller.
    void _appendButton(QAbstractButton *button);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QAbstractButton *i_btnDefault = nullptr;
    QList<QAbstractButton *> i_btnOpt_l;
    QWidget *i_cmpContents = nullptr;
    ComponentMapper i_mprBtns;
    ComponentMapper i_mprContents;

private:
    std::vector<std::function<void()>> i_oClosing_l;
};

} // namespace kelp::gui
