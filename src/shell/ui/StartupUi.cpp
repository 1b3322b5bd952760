#include "shell/ui/StartupUi.h"

#include "shell/MainWindowHolder.h"
#include "shell/VexKelp.h"
#include "shell/ui/StartupWindow.h"

#include "settings/PrnStatControlers.h"

#include "gui/ui/GuidancePane.h"
#include "settings/ModelControler.h"
#include "settings/ModelDefaultTable.h"

#include "foundation/IfMainWindow.h"
#include "foundation/lang/JavaMessageFormat.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/ClassUtil.h"
#include "gui/ui/WidgetEnv.h"

#include <QtCore/QBuffer>
#include <QtCore/QThread>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <atomic>
#include <chrono>
#include <thread>

namespace kelp::shell {

namespace {

// Qt loads its image format plugins and its font database at their first use, which the start
// window and the main window would pay on the GUI thread; here they load on a thread of their
// own while the start-up checks run, after the native libraries the checks load one by one, the
// printer models' defaults and the locale's formats. Nothing is set up, shown or stored.
void warmUpForTheStart()
{
    // The start's native libraries first: the start-up checks load them one by one soon. Then
    // the printer models' compiled-in defaults, which the printer registration controller reads,
    // and the number and date formats of the program's locale, which its first message pattern
    // builds from the locale's data.
    foundation::NativeLibrary::preloadStartLibraries();
    (void)settings::ModelDefaultTable::getModelKeys();
    (void)foundation::JavaMessageFormat::format(QStringLiteral("{0}"), QVariantList{0});
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        QImage(1, 1, QImage::Format_RGB32).save(&out, "PNG");
    }
    // A picture of no named format makes the reader ask every plugin.
    QBuffer in(&png);
    in.open(QIODevice::ReadOnly);
    QImageReader(&in).read();
    (void)QFontDatabase::families();
}

} // namespace

StartupUi::StartupUi() = default;

StartupUi::~StartupUi() = default;

void StartupUi::_onGuiThread(const std::function<void()> &work)
{
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

void StartupUi::initLookAndFeel()
{
    _onGuiThread([] {
        gui::WidgetEnv::initLookAndFeel();
        gui::WidgetEnv::initFont();
    });
    // The GUI thread's fonts of the windows to come load while the start-up checks go on (the
    // fonts a thread draws with are its own).
    QMetaObject::invokeMethod(this, [] { gui::WidgetEnv::loadFonts(); }, Qt::QueuedConnection);
}

QObject *StartupUi::openStartupWindow(const QString &vendor)
{
    QObject *guidance = nullptr;
    // Only a known edition names the start image; any other vendor text names no file.
    const QString known = VexKelp::queryKnownVendor(vendor);
    _onGuiThread([&] {
        i_oStartup = new StartupWindow(known);
        guidance = i_oStartup->getGuidance();
    });
    return guidance;
}

StartupWindow *StartupUi::getStartupWindow() const
{
    return i_oStartup.data();
}

void StartupUi::closeStartupWindow()
{
    _onGuiThread([this] {
        if (i_oStartup)
            i_oStartup->close();
    });
}

bool StartupUi::createMainWindow(const QString &vendor)
{
    bool made = false;
    _onGuiThread([&] {
        i_oMainWindow = foundation::ClassUtil::createMainWindowInstance(vendor);
        made = i_oMainWindow != nullptr;
    });
    return made;
}

void StartupUi::setPrnManageWindowFactory(std::function<QWidget *()> factory)
{
    i_fnPrnManage = std::move(factory);
}

bool StartupUi::openPrinterManageWindow()
{
    bool opened = false;
    _onGuiThread([&] {
        // A factory given to this object first, else the registry's window (the printer
        // windows install its maker at start).
        if (i_fnPrnManage)
            i_oPrnManage = i_fnPrnManage();
        else
            i_oPrnManage = qobject_cast<QWidget *>(
                settings::ModelControler::getInstance().createPrnManageWindow());
        if (i_oPrnManage) {
            i_oPrnManage->show();
            opened = true;
        }
    });
    return opened;
}

void StartupUi::disableAllWindows()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    const auto disable = [] {
        for (QWidget *window : QApplication::topLevelWidgets())
            window->setEnabled(false);
        if (settings::PrnStatControlers::isExistInstance())
            settings::PrnStatControlers::getInstance().enableStatusView(false);
    };
    if (QThread::currentThread() == app->thread())
        disable();
    else
        QMetaObject::invokeMethod(app, disable, Qt::BlockingQueuedConnection);
}

int StartupUi::exec(const QStringList &arguments)
{
    // Dialogs of the start come and go before any window stays open; none of them may end the
    // event loop. The program ends through the shut-down controller.
    QApplication::setQuitOnLastWindowClosed(false);
    // The start's windows are the ones of the object that runs the start, for as long as it
    // runs: handed over here, before the start-up thread begins, and taken back once it has
    // been joined, so that no start reads windows that are gone. (The program's wiring runs
    // before this object exists.)
    VexKelp::setStartupUi(this);
    std::thread warmUp(&warmUpForTheStart);
    std::atomic<bool> through{false};
    std::thread start([this, arguments, &through] {
        VexKelp::main(arguments);
        through = true;
        // A start that ended quietly (a normal return) without leaving a window open ends the
        // program as well, as a program whose last window is gone does.
        QMetaObject::invokeMethod(this, [this] {
            if (!MainWindowHolder::getInstance().exists() && !i_oPrnManage && !i_oStartup)
                QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    });
    const int status = QApplication::exec();
    // A start still under way when the event loop ended (the program was ended early) may be
    // waiting for a window on the GUI thread: serve it until the start is through, or the join
    // would wait for ever.
    while (!through) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    start.join();
    warmUp.join();
    VexKelp::setStartupUi(nullptr);
    return status;
}

} // namespace kelp::shell
