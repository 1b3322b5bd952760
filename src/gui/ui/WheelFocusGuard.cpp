#include "gui/ui/WheelFocusGuard.h"

#include <QtCore/QEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

namespace kelp::gui {

namespace {
namespace wheelfocusguard {

bool isValueField(const QObject *object)
{
    return qobject_cast<const QAbstractSpinBox *>(object) || qobject_cast<const QComboBox *>(object);
}

} // namespace wheelfocusguard
} // namespace

WheelFocusGuard::WheelFocusGuard(QObject &owner, QWidget *window)
    : QObject(&owner), i_pWindow(window)
{
}

void WheelFocusGuard::guard(QWidget &window)
{
    if (window.findChild<WheelFocusGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new WheelFocusGuard(window, &window);
    for (QWidget *field : window.findChildren<QWidget *>()) {
        if (wheelfocusguard::isValueField(field))
            _keepFocusFromWheel(*field);
    }
    // Fields made later (tabs built when first shown) are met when they are polished, before
    // the operator can reach them; the wheel is met on its way to any field.
    qApp->installEventFilter(guard);
}

void WheelFocusGuard::guardEveryWindow()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(application)
        || application->findChild<WheelFocusGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new WheelFocusGuard(*application, nullptr);
    for (QWidget *field : QApplication::allWidgets()) {
        if (wheelfocusguard::isValueField(field))
            _keepFocusFromWheel(*field);
    }
    application->installEventFilter(guard);
}

void WheelFocusGuard::_keepFocusFromWheel(QWidget &field)
{
    if (field.focusPolicy() == Qt::WheelFocus)
        field.setFocusPolicy(Qt::StrongFocus);
}

bool WheelFocusGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Wheel && type != QEvent::Polish) || !watched->isWidgetType()
        || !wheelfocusguard::isValueField(watched))
        return false;
    auto *field = static_cast<QWidget *>(watched);
    if (i_pWindow && !i_pWindow->isAncestorOf(field))
        return false;
    if (type == QEvent::Polish) {
        _keepFocusFromWheel(*field);
        return false;
    }
    if (field->hasFocus())
        return false;
    // Not taken here: the wheel goes on to the widgets around the field, up to the pane that
    // scrolls.
    event->ignore();
    return true;
}

} // namespace kelp::gui
