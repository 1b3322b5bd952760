// What the foundation needs of the main window before the shell exists: whether it is shown
// yet, and its guidance pane for warnings and advice. The shell installs its main-window holder
// here; until then a built-in default answers that there is no main window. Any thread.
#pragma once

#include <QtCore/QString>

namespace kelp::foundation {

class IfMainWindowHolder {
public:
    virtual ~IfMainWindowHolder() = default;

    // true once the main window exists.
    virtual bool exists() const = 0;
    // Show the text in the main window's guidance pane as a warning / advice, no modal dialog.
    virtual void showWarning(const QString &text) = 0;
    virtual void showAdvice(const QString &text) = 0;
    // Show the text as quiet information (no sound, no dialog); a holder without a pane for it
    // drops it.
    virtual void showInfo(const QString &text) { (void)text; }

    // The installed holder, or the built-in default (no main window, texts dropped) while none
    // is.
    static IfMainWindowHolder &getInstance();
    // Installs (or, with nullptr, removes) the holder. The caller keeps ownership and keeps the
    // object alive until it is removed again.
    static void setInstance(IfMainWindowHolder *holder);
};

} // namespace kelp::foundation
