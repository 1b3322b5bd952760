#include "gui/ui/SafetyProgressBar.h"

#include "foundation/logging/IgnoreExceptionHandler.h"

#include <QtCore/QThread>
#include <QtWidgets/QStyleOptionProgressBar>
#include <QtWidgets/QStylePainter>

namespace kelp::gui {

SafetyProgressBar::SafetyProgressBar(Qt::Orientation orientation, int minimum, int maximum,
                                     QWidget *parent)
    : QProgressBar(parent)
{
    setOrientation(orientation);
    QProgressBar::setRange(minimum, maximum);
}

SafetyProgressBar::~SafetyProgressBar() = default;

template <typename Work> void SafetyProgressBar::_onGuiThread(Work work)
{
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    // The bar is the context object: a value posted to a bar that is gone is dropped.
    QMetaObject::invokeMethod(this, work, Qt::QueuedConnection);
}

void SafetyProgressBar::setValue(int value)
{
    _onGuiThread([this, value] { QProgressBar::setValue(value); });
}

void SafetyProgressBar::setMinimum(int minimum)
{
    _onGuiThread([this, minimum] { QProgressBar::setMinimum(minimum); });
}

void SafetyProgressBar::setMaximum(int maximum)
{
    _onGuiThread([this, maximum] { QProgressBar::setMaximum(maximum); });
}

void SafetyProgressBar::setRange(int minimum, int maximum)
{
    _onGuiThread([this, minimum, maximum] { QProgressBar::setRange(minimum, maximum); });
}

void SafetyProgressBar::reset()
{
    _onGuiThread([this] { QProgressBar::reset(); });
}

void SafetyProgressBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    // The same drawing as the toolkit's bar, with the painter held here so it is released
    // however the style's drawing ends. No failure may leave a paint event.
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    try {
        painter.drawControl(QStyle::CE_ProgressBar, option);
    } catch (...) {
        foundation::IgnoreExceptionHandler::getInstance().handleException(std::current_exception());
    }
}

} // namespace kelp::gui
