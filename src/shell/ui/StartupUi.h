// The windows of the start-up, made on the GUI thread for the start-up thread: the look and
// fonts, the start window, the vendor's main window (kept here once made) and the
// printer-management window. exec runs the whole start on its own thread beside the event
// loop. Lives on the GUI thread for the life of the program.
#pragma once

#include "shell/IfStartupUi.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace kelp::foundation {
class IfMainWindow;
}

namespace kelp::shell {

class StartupWindow;

class StartupUi : public QObject, public IfStartupUi {
    Q_OBJECT

public:
    StartupUi();
    ~StartupUi() override;

    void initLookAndFeel() override;
    QObject *openStartupWindow(const QString &vendor) override;
    void closeStartupWindow() override;
    bool createMainWindow(const QString &vendor) override;
    bool openPrinterManageWindow() override;

    // Printer management installs the maker of its window here.
    void setPrnManageWindowFactory(std::function<QWidget *()> factory);

    // The start window while it is open (GUI thread).
    StartupWindow *getStartupWindow() const;

    // Runs the start (VexKelp::main) on a start-up thread and the event loop on this one; the
    // program normally ends through the shut-down controller, never by returning here.
    int exec(const QStringList &arguments);

    // Disables every top-level window (the shut-down's first step). GUI thread or any other.
    static void disableAllWindows();

private:
    // Runs work on the GUI thread and waits for it.
    void _onGuiThread(const std::function<void()> &work);

    QPointer<StartupWindow> i_oStartup;
    std::unique_ptr<foundation::IfMainWindow> i_oMainWindow;
    QPointer<QWidget> i_oPrnManage;
    std::function<QWidget *()> i_fnPrnManage;
};

} // namespace kelp::shell
