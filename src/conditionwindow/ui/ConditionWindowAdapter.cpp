/*
 * Decides what happens when the condition window is asked to close. eventFilter picks out the
 * window's Close event, and _windowClosing either ignores it or accepts it and queues the notice
 * to the controller. The constructor does not install the filter, so that has to be done
 * separately.
 */
#include "conditionwindow/ui/ConditionWindowAdapter.h"

#include "conditionwindow/ui/AbConditionWindowFrame.h"

#include "conditions/AbEditableConditionControler.h"

#include "foundation/logging/AppStat.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>

namespace kelp::conditionwindow {

ConditionWindowAdapter::ConditionWindowAdapter(AbConditionWindowFrame *window,
                                               conditions::AbEditableConditionControler *controler)
    : QObject(window), i_winCnd(window), i_ctlrCnd(controler)
{
}

ConditionWindowAdapter::~ConditionWindowAdapter() = default;

bool ConditionWindowAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == i_winCnd && event->type() == QEvent::Close) {
        _windowClosing(event);
        // Keeps the event from the window's own close handling, so the accept or ignore set in
        // _windowClosing stands.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ConditionWindowAdapter::_windowClosing(QEvent *event)
{
    if (foundation::AppStat::getInstance().isHotFolderChanging()) {
        event->ignore();
        return;
    }
    // A failure to store the properties is reported but does not keep the window open.
    try {
        i_winCnd->updateProperty();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
    event->accept();
    i_winCnd->hide();
    // The controller owns the window and deletes it when told: not inside the window's own
    // event, and not at all when the editor's closing has disposed of it meanwhile.
    QPointer<AbConditionWindowFrame> window(i_winCnd);
    // Copied to a local so that the queued call does not use this adapter, a child of the window
    // that may be gone by then.
    conditions::AbEditableConditionControler *controler = i_ctlrCnd;
    // The application object is the context, so the call does not depend on the window's life; the
    // QPointer turns null if the window is deleted first. The comparison skips the notice when the
    // controller no longer holds this window.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [window, controler] {
        if (window && controler &&
            controler->getConditionWindow() ==
                static_cast<foundation::AbConditionWindow *>(window.data()))
            controler->notifyConditionWindowClosed();
    }, Qt::QueuedConnection);
}

} // namespace kelp::conditionwindow
