/*
 * Puts a check between an action being chosen and its observer hearing of it. The triggered
 * signal, by way of actionPerformed, and forceAction both ask _isEnabled first, which needs the
 * action's own flag and every checker to agree. That flag is kept apart from QAction's, so
 * refreshEnabled can grey entries by the checkers' answers without losing what setEnabled was
 * told.
 */
#include "gui/ObservableAction.h"

#include "gui/ComponentEvent.h"
#include "gui/IfActionObserver.h"
#include "gui/IfEnableChecker.h"

#include "foundation/logging/SoundIssue.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QVariant>

namespace kelp::gui {

ObservableAction::ObservableAction(const QString &key, IfActionObserver *observer, QObject *parent)
    : QAction(parent), i_obsvrAct(observer)
{
    setProperty(ACTION_COMMAND_KEY, key);
    connect(this, &QAction::triggered, this, [this] {
        actionPerformed(
            ComponentEvent::of(ComponentEvent::Type::Action, -1, getActionCommandKey()));
    });
}

QString ObservableAction::getActionCommandKey() const
{
    return property(ACTION_COMMAND_KEY).toString();
}

void ObservableAction::removeEnableChecker(IfEnableChecker *checker)
{
    QMutexLocker lock(&i_oLock);
    // Takes out one entry only; a checker added twice is still asked once.
    i_chkrEnbl_l.removeOne(checker);
}

void ObservableAction::forceAction()
{
    // With true the checkers may tell the operator why they refuse; isEnabled and refreshEnabled
    // pass false to stay quiet.
    if (!_isEnabled(true)) {
        foundation::SoundIssue::warning();
        return;
    }
    if (i_obsvrAct)
        i_obsvrAct->update(getActionCommandKey(), std::nullopt);
}

void ObservableAction::clearEnableChecker()
{
    QMutexLocker lock(&i_oLock);
    i_chkrEnbl_l.clear();
}

void ObservableAction::addEnableChecker(IfEnableChecker *checker)
{
    if (!checker)
        return;
    QMutexLocker lock(&i_oLock);
    i_chkrEnbl_l.append(checker);
}

bool ObservableAction::isEnabled() const
{
    return _isEnabled(false);
}

void ObservableAction::setEnabled(bool enabled)
{
    i_bEnabled = enabled;
    QAction::setEnabled(enabled);
}

void ObservableAction::refreshEnabled()
{
    QAction::setEnabled(_isEnabled(false));
}

void ObservableAction::actionPerformed(const ComponentEvent &event)
{
    if (!_isEnabled(true)) {
        foundation::SoundIssue::warning();
        return;
    }
    if (i_obsvrAct)
        i_obsvrAct->update(event.sCommand, event);
}

bool ObservableAction::_isEnabled(bool showReason) const
{
    if (!i_bEnabled)
        return false;
    QList<IfEnableChecker *> checkers;
    {
        QMutexLocker lock(&i_oLock);
        // A checker removed during the loop is still asked from this copy, so it has to live until
        // the loop is over.
        checkers = i_chkrEnbl_l;
    }
    // Asked outside the lock: a checker may show a message and run the event loop.
    for (IfEnableChecker *checker : checkers) {
        if (!checker->isEnabled(showReason))
            return false;
    }
    return true;
}

} // namespace kelp::gui
