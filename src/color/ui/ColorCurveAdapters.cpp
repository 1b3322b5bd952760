/*
 * Translates the Qt events of a watched canvas into calls on an IfCurveControl, which each filter
 * holds as an unowned pointer and uses without a null check. Mouse pixels first become curve
 * points through the area given to setArea; keys first become names, which keyPressed maps to an
 * operation. Handled mouse and key events stop here, while focus events and the rest go on to the
 * watched object.
 */
#include "color/ui/ColorCurveAdapters.h"

#include "color/ColorEditInterfaces.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace kelp::color {

CurveMouseAdapter::CurveMouseAdapter(IfCurveControl *control, QObject *parent)
    : QObject(parent), i_mdtCurve(control)
{
}

// Until setArea is called the area is 0 by 0, so every pixel maps to (0, 0).
QPoint CurveMouseAdapter::toCurvePoint(const QPoint &pixel) const
{
    // std::clamp needs an upper bound not below the lower one, so a negative size counts as 0.
    // Both ends are included: in an area 256 high, pixel y 0 gives 256, and y 300, dragged past
    // the bottom, gives 0.
    const int x = std::clamp(pixel.x(), 0, std::max(0, i_dimArea.width()));
    const int y = std::clamp(pixel.y(), 0, std::max(0, i_dimArea.height()));
    return QPoint(x, i_dimArea.height() - y);
}

bool CurveMouseAdapter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // Arms the drag: moves and releases without a press seen here are left to the watched
        // object.
        i_bPressed = true;
        i_mdtCurve->setControlPoint(toCurvePoint(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A move event reports no single button of its own, so the set of held buttons is tested
        // instead.
        if (!i_bPressed || !(mouse->buttons() & Qt::LeftButton))
            break;
        i_mdtCurve->movingControlPoint(toCurvePoint(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !i_bPressed)
            break;
        i_bPressed = false;
        i_mdtCurve->releaseControlPoint();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

CurveKeyAdapter::CurveKeyAdapter(IfCurveControl *control, QObject *parent)
    : QObject(parent), i_mdtCurve(control)
{
}

QString CurveKeyAdapter::keyName(int key)
{
    switch (key) {
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    case Qt::Key_Right: return QStringLiteral("Right");
    case Qt::Key_Left: return QStringLiteral("Left");
    case Qt::Key_X: return QStringLiteral("X");
    case Qt::Key_Z: return QStringLiteral("Z");
    case Qt::Key_Delete: return QStringLiteral("Delete");
    case Qt::Key_Backspace: return QStringLiteral("Backspace");
    // The null string matches no name in keyPressed, so an unmapped key is passed on.
    default: return QString();
    }
}

bool CurveKeyAdapter::keyPressed(const QString &name)
{
    if (name == QLatin1String("Up"))
        i_mdtCurve->moveUpControlPoint();
    else if (name == QLatin1String("Down"))
        i_mdtCurve->moveDownControlPoint();
    else if (name == QLatin1String("Right"))
        i_mdtCurve->moveRightControlPoint();
    else if (name == QLatin1String("Left"))
        i_mdtCurve->moveLeftControlPoint();
    else if (name == QLatin1String("X"))
        i_mdtCurve->changeActiveControlPointToRight();
    else if (name == QLatin1String("Z"))
        i_mdtCurve->changeActiveControlPointToLeft();
    else if (name == QLatin1String("Delete") || name == QLatin1String("Backspace"))
        i_mdtCurve->deleteActiveControlPoint();
    else
        return false;
    return true;
}

bool CurveKeyAdapter::eventFilter(QObject *watched, QEvent *event)
{
    // Auto-repeat arrives as further KeyPress events, so holding an arrow keeps moving the point.
    if (event->type() == QEvent::KeyPress &&
        keyPressed(keyName(static_cast<QKeyEvent *>(event)->key())))
        return true;
    return QObject::eventFilter(watched, event);
}

CurveFocusAdapter::CurveFocusAdapter(IfCurveControl *control, QObject *parent)
    : QObject(parent), i_mdtCurve(control)
{
}

bool CurveFocusAdapter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        i_mdtCurve->gainedCurveFocus();
    else if (event->type() == QEvent::FocusOut)
        i_mdtCurve->lostCurveFocus();
    return QObject::eventFilter(watched, event);
}

} // namespace kelp::color
