// Loaded into a program by the start-up benchmark (LD_PRELOAD): when the program's first main
// window has been shown and drawn, writes "window-shown <monotonic ns>" on its standard output and
// ends the process at once. The same probe goes into the program and into its floor, the bare
// main window, so both stop the clock at the same point.
#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QMainWindow>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

class ShownProbe final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !i_pWindow) {
            auto *widget = qobject_cast<QMainWindow *>(watched);
            if (widget && widget->isWindow())
                i_pWindow = widget->windowHandle();
        } else if (event->type() == QEvent::Expose && i_pWindow && watched == i_pWindow &&
                   i_pWindow->isExposed() && !i_bDone) {
            i_bDone = true;
            // After the expose has been handled: the window has drawn its first frame.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("\nwindow-shown %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QWindow *i_pWindow = nullptr;
    bool i_bDone = false;
};

void installShownProbe()
{
    QCoreApplication::instance()->installEventFilter(new ShownProbe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installShownProbe)
