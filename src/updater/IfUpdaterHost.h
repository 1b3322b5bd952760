// What the update run needs of its surroundings: message boxes, the progress window, the wait
// cursor, the pause after each file and the log. The updater's dialogs fill it with widgets; tests fill it
// with a recorder that does not wait. GUI thread.
#pragma once

#include <QtCore/QString>

#include <memory>

namespace kelp::updater {

class IfUpdaterHost {
public:
    // The progress window of one run; destroying it closes the window.
    class Progress {
    public:
        virtual ~Progress() = default;
        virtual void setPos(int position) = 0;
        // Redraws at once: the run keeps the GUI thread busy between files.
        virtual void repaintNow() = 0;
    };

    virtual ~IfUpdaterHost() = default;

    // Shows the progress window, its range set from the "ProcessCount" of the module list in
    // exeFolder.
    virtual std::unique_ptr<Progress> createProgress(const QString &exeFolder) = 0;
    // A message box with an OK button and the stop icon.
    virtual void showError(const QString &text) = 0;
    // A message box with an OK button and the information icon.
    virtual void showInformation(const QString &text) = 0;
    virtual void setWaitCursor(bool on) = 0;
    // Lets the progress window be seen after each file.
    virtual void pause(int ms) = 0;
    // One line for whoever looks into a failed or incomplete update later.
    virtual void log(const QString &line) = 0;
};

} // namespace kelp::updater
