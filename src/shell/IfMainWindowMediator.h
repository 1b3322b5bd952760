// What the enable checkers and the operator commands need of the main window: the job tabler
// (active table, selection), the print method the job list shows, the guidance pane and the
// window as parent of dialogs. The program's wiring installs the main window here when it is
// built; until then (and in tests that install a fake) getInstance answers null or the fake. GUI thread.
#pragma once

#include <QtCore/QString>

class QObject;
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

    // What the operator commands drive besides. The defaults do nothing (a window that has no
    // progress bar or settings of its own), so a mediator overrides only what it shows.
    // The progress bar (any thread; the window hands the change to its own thread).
    virtual int getProgress() { return 0; }
    virtual void setProgress(int) {}
    virtual void clearProgress() {}
    // Whether the window takes input (any thread): the commands that work on a thread of their
    // own disable it while they run.
    virtual void setWindowEnabled(bool) {}
    // Which executing job's progress the printer's tab shows (any thread).
    virtual void setProgressView(int, qint64) {}
    virtual void clearProgressView(int) {}
    // The guidance pane, where printer-status questions report; null without one.
    virtual QObject *getGuidance() { return nullptr; }
    // Stores the window's settings (position, size, divider, panels); GUI thread.
    virtual void updateProperty() {}

    // The installed mediator, or null while none is.
    static IfMainWindowMediator *getInstance();
    // Installs (or, with nullptr, removes) the mediator; answers the one installed before.
    static IfMainWindowMediator *setInstance(IfMainWindowMediator *mediator);
};

} // namespace kelp::shell
