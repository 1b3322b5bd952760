// Holds the main window once it exists and points the native libraries' messages at the current
// guidance pane: the start window's during the start, the main window's afterwards. It is the
// foundation's main-window holder. The window is stored once on the GUI thread and read from
// every thread; the texts it shows are queued to the window's pane.
#pragma once

#include "foundation/logging/IfMainWindowHolder.h"

#include <atomic>

class QObject;

namespace kelp::foundation {
class IfMainWindow;
}

namespace kelp::shell {

class MainWindowHolder : public foundation::IfMainWindowHolder {
public:
    static MainWindowHolder &getInstance();

    // Called by the main window's constructor with its guidance pane, which becomes the
    // message target of the native libraries.
    void setWindow(foundation::IfMainWindow *window, QObject *guidance);
    foundation::IfMainWindow *getWindow() const { return i_winMain.load(); }
    // The main window's guidance pane; nullptr before the main window exists.
    QObject *getGuidance() const;

    // Makes the component the message target of the registry, process, file, service and
    // profile-database libraries.
    static void initMessageTarget(QObject *component);

    bool exists() const override { return i_winMain.load() != nullptr; }
    void showWarning(const QString &text) override;
    void showAdvice(const QString &text) override;

    // Forgets the window (tests).
    void resetForTest();

private:
    std::atomic<foundation::IfMainWindow *> i_winMain{nullptr};
    // The pane lives as long as its window, which lives until the process ends.
    std::atomic<QObject *> i_oGuidance{nullptr};
};

} // namespace kelp::shell
