// What the enable checkers and the operator commands need of the main window: the job tabler
// (active table, selection), the print method the job list shows, the guidance pane and the
// window as parent of dialogs. The main window installs itself here when it is built; until
// then (and in tests that install a fake) getInstance answers null or the fake. GUI thread.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace kelp::shell {

class AbJobTabler;

class IfMainWindowMediator {
public:
    virtual ~IfMainWindowMediator() = default;

    // The job tabler; null while the window builds its tables.
    virtual AbJobTabler *getTabler() = 0;
    // The print method shown by the job list panel: 0 "Cl", 1 "Ap", 2 "Rp", 3 "Vq".
    virtual int getMethod() = 0;
    // Already localised lines for the guidance pane.
    virtual void showInfo(const QString &text) = 0;
    virtual void showQuietInfo(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
    virtual void showAdvice(const QString &text) = 0;
    // The window, as parent of the commands' dialogs; null without a window.
    virtual QWidget *getWindowWidget() = 0;

    // The installed mediator, or null while none is.
    static IfMainWindowMediator *getInstance();
    // Installs (or, with nullptr, removes) the mediator; answers the one installed before.
    static IfMainWindowMediator *setInstance(IfMainWindowMediator *mediator);
};

} // namespace kelp::shell
