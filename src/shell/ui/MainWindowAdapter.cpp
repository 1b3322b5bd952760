/*
 * Filters the frame's events: a close event is refused and turned into the exit action, and other
 * events take the default path.
 */
#include "shell/ui/MainWindowAdapter.h"

#include "shell/ui/AbMainWindow.h"
#include "shell/ui/AbMainWindowActions.h"

#include "gui/ActionMapper.h"
#include "gui/ObservableAction.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QCloseEvent>

namespace kelp::shell {

MainWindowAdapter::MainWindowAdapter(AbMainWindow *frame) : QObject(frame), i_frmParent(frame)
{
    frame->installEventFilter(this);
}

void MainWindowAdapter::windowClosing()
{
    try {
        gui::ActionMapper *actions = i_frmParent->getActionMapper();
        // Without a mapper or an exit action nothing runs, and the window stays open because the
        // event was already ignored.
        if (gui::ObservableAction *exit =
                actions ? actions->getAction(QString::fromLatin1(AbMainWindowActions::ACT_EXIT))
                        : nullptr)
            exit->forceAction();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

bool MainWindowAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == i_frmParent && event->type() == QEvent::Close) {
        // The window stays; the exit command decides.
        event->ignore();
        windowClosing();
        // Returning true keeps the event from the frame's own closeEvent, which could accept it
        // again and close the window.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::shell
