#include "gui/ActionMapper.h"

#include "gui/ComponentEvent.h"
#include "gui/IfActionCommand.h"
#include "gui/ObservableAction.h"

#include "foundation/logging/SimpleExceptionHandler.h"
#include "foundation/logging/SoundIssue.h"
#include "foundation/logging/ThreadOwner.h"
#include "foundation/logging/ui/ActionLocalizer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutexLocker>

#include <stdexcept>
#include <stop_token>

namespace kelp::gui {

using foundation::SimpleExceptionHandler;

ActionMapper::ActionMapper(QObject *parent) : QObject(parent) {}

ActionMapper::~ActionMapper() = default;

void ActionMapper::setCommand(ObservableAction *action, std::shared_ptr<IfActionCommand> command,
                              bool inBackground)
{
    if (!action)
        return;
    const QString key = action->getActionCommandKey();
    QMutexLocker lock(&i_oLock);
    i_oCmd_m.insert(key, std::move(command));
    i_oBkg_m.insert(key, inBackground);
}

void ActionMapper::localize()
{
    QMap<QString, QAction *> actions;
    {
        QMutexLocker lock(&i_oLock);
        for (auto it = i_oAct_m.cbegin(); it != i_oAct_m.cend(); ++it) {
            if (ObservableAction *action = it.value().data())
                actions.insert(it.key(), action);
        }
    }
    foundation::ActionLocalizer::getInstance().localizeFromMap(actions);
}

ObservableAction *ActionMapper::getAction(const QString &key) const
{
    QMutexLocker lock(&i_oLock);
    const auto found = i_oAct_m.constFind(key);
    return found == i_oAct_m.cend() ? nullptr : found.value().data();
}

void ActionMapper::addAction(ObservableAction *action)
{
    if (!action)
        return;
    QMutexLocker lock(&i_oLock);
    i_oAct_m.insert(action->getActionCommandKey(), QPointer<ObservableAction>(action));
}

void ActionMapper::forceCommand(const QString &key, const std::optional<ComponentEvent> &event)
{
    std::shared_ptr<IfActionCommand> command;
    bool inBackground = false;
    {
        QMutexLocker lock(&i_oLock);
        const auto flag = i_oBkg_m.constFind(key);
        if (flag != i_oBkg_m.cend()) {
            inBackground = flag.value();
            command = i_oCmd_m.value(key);
        }
    }
    if (!command) {
        foundation::SoundIssue::warning();
        return;
    }
    if (!inBackground) {
        // Called from a slot: nothing may escape into the event loop.
        try {
            command->exec(event);
            command->done(event);
        } catch (...) {
            SimpleExceptionHandler::handleCurrent();
        }
        return;
    }

    // The worker holds the command itself, not the mapper, so a window closed meanwhile leaves
    // it nothing dangling; the result goes back through the application object and reaches
    // the mapper only if it still exists (checked on the GUI thread).
    // The owner of the program's threads joins the worker at shut-down, before the application
    // object goes, so the pointer stays good for the worker's whole life.
    QCoreApplication *app = QCoreApplication::instance();
    const bool started = foundation::ThreadOwner::getInstance().start(
        [command, event, key, app, mapper = QPointer<ActionMapper>(this)](std::stop_token) mutable {
            bool succeeded = false;
            try {
                command->exec(event);
                succeeded = true;
            } catch (...) {
                // An exception must not leave the thread: that would end the program.
                SimpleExceptionHandler::handleCurrent();
            }
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app,
                [command = std::move(command), event, key, succeeded, mapper = std::move(mapper)] {
                    if (!mapper)
                        return;
                    if (succeeded) {
                        try {
                            command->done(event);
                        } catch (...) {
                            SimpleExceptionHandler::getInstance().handleException(
                                std::current_exception());
                        }
                    }
                    emit mapper->commandFinished(key, succeeded);
                },
                Qt::QueuedConnection);
        });
    // No thread to be had: the command does not run, as when it fails.
    if (!started)
        SimpleExceptionHandler::getInstance().handleException(std::make_exception_ptr(
            std::runtime_error("no thread for a background command")));
}

} // namespace kelp::gui
