#include "updater/ui/WidgetUpdaterHost.h"

#include "updater/ui/CProgressDlg.h"

#include <QtCore/QEventLoop>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace kelp::updater {

std::unique_ptr<IfUpdaterHost::Progress> WidgetUpdaterHost::createProgress(const QString &exeFolder)
{
    return std::make_unique<CProgressDlg>(exeFolder);
}

namespace {

Q_LOGGING_CATEGORY(lcUpdater, "kelp.updater")

// A message box shows the normal cursor even while the run's wait cursor is up.
void updShowMessage(QMessageBox::Icon icon, const QString &text)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    QMessageBox box(icon, QStringLiteral("Update"), text, QMessageBox::Ok);
    box.exec();
    QApplication::restoreOverrideCursor();
}

} // namespace

void WidgetUpdaterHost::showError(const QString &text)
{
    updShowMessage(QMessageBox::Critical, text);
}

void WidgetUpdaterHost::showInformation(const QString &text)
{
    updShowMessage(QMessageBox::Information, text);
}

void WidgetUpdaterHost::setWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WidgetUpdaterHost::pause(int ms)
{
    // The windows keep being drawn while the operator cannot click into them.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void WidgetUpdaterHost::log(const QString &line)
{
    qCWarning(lcUpdater, "%s", qUtf8Printable(line));
}

} // namespace kelp::updater
