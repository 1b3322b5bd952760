#include "gui/ui/HardCopyEventListener.h"

#include "foundation/logging/SimpleExceptionHandler.h"
#include "gui/IfHardCopyControler.h"

#include <QtCore/QThreadPool>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

namespace kelp::gui {

HardCopyEventListener::HardCopyEventListener(QWidget *window) : QObject(window), i_oWindow(window)
{
    if (window)
        window->installEventFilter(this);
}

HardCopyEventListener::~HardCopyEventListener() = default;

bool HardCopyEventListener::eventFilter(QObject *watched, QEvent *event)
{
    // The second press of a right-button double click.
    if (watched == i_oWindow && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        _spoolHardCopy();
    return QObject::eventFilter(watched, event);
}

void HardCopyEventListener::_spoolHardCopy()
{
    // The image is taken here, on the GUI thread; only the copy travels to the worker.
    const QImage image = i_oWindow->grab().toImage();
    QString name = i_oWindow->objectName();
    if (name.isEmpty())
        name = i_oWindow->windowTitle();
    QThreadPool::globalInstance()->start([image, name] {
        try {
            IfHardCopyControler::getInstance().spoolHardCopy(image, name);
        } catch (...) {
            foundation::SimpleExceptionHandler::getInstance().handleException(
                std::current_exception());
        }
    });
}

} // namespace kelp::gui
