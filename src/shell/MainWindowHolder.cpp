/*
 * Keeps the main window and its guidance pane in two atomics, so other threads can show texts
 * without a lock. Setting the window also redirects the native libraries' messages to the pane.
 */
#include "shell/MainWindowHolder.h"

#include "foundation/IfMainWindow.h"
#include "foundation/native/NativeFileIo.h"
#include "foundation/native/NativeProcess.h"
#include "foundation/native/ProfileDbAccess.h"
#include "foundation/native/RegistryAccess.h"
#include "foundation/native/ScmAccess.h"

namespace kelp::shell {

MainWindowHolder &MainWindowHolder::getInstance()
{
    static MainWindowHolder c_oHolder;
    return c_oHolder;
}

void MainWindowHolder::setWindow(foundation::IfMainWindow *window, QObject *guidance)
{
    // The pane is stored before the window because getGuidance tests the window first: a thread
    // that sees the window then also finds its pane.
    i_oGuidance.store(guidance);
    i_winMain.store(window);
    initMessageTarget(guidance);
}

QObject *MainWindowHolder::getGuidance() const
{
    return i_winMain.load() ? i_oGuidance.load() : nullptr;
}

void MainWindowHolder::initMessageTarget(QObject *component)
{
    // Registry access may not have been created yet; it is then skipped and keeps no target from
    // this call.
    if (foundation::RegistryAccess *registry = foundation::RegistryAccess::getInstance())
        registry->setMessageComponent(component);
    foundation::NativeProcess::getInstance().setMessageComponent(component);
    foundation::NativeFileIo::getInstance().setMessageComponent(component);
    foundation::ScmAccess::getInstance().setMessageComponent(component);
    foundation::ProfileDbAccess::getInstance().setMessageComponent(component);
}

void MainWindowHolder::showWarning(const QString &text)
{
    // One load serves both the test and the call. Without a window the text is dropped.
    if (foundation::IfMainWindow *window = i_winMain.load())
        window->showWarning(text);
}

void MainWindowHolder::showAdvice(const QString &text)
{
    if (foundation::IfMainWindow *window = i_winMain.load())
        window->showAdvice(text);
}

void MainWindowHolder::resetForTest()
{
    i_winMain.store(nullptr);
    i_oGuidance.store(nullptr);
}

} // namespace kelp::shell
