// Keeps the mouse wheel from changing a spin box or a choice the operator is only scrolling
// past: inside the guarded window such a field takes the wheel only while it has the keyboard
// focus (the desktop convention); otherwise the wheel goes on to the pane around it, which
// scrolls. A click or Tab gives the field its focus, never the wheel. GUI thread; owned by the
// guarded window (a child QObject), or by the application when every window is guarded.
#pragma once

#include <QtCore/QObject>

class QWidget;

namespace kelp::gui {

class WheelFocusGuard : public QObject {
    Q_OBJECT

public:
    // Guards every spin box and choice of the window, those made later included.
    static void guard(QWidget &window);
    // Guards the fields of every window and dialog of the application, those opened later
    // included.
    static void guardEveryWindow();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Without a window, every window is guarded.
    explicit WheelFocusGuard(QObject &owner, QWidget *window);
    // A field that would take focus from the wheel takes it from a click or Tab only.
    static void _keepFocusFromWheel(QWidget &field);

    // The guarded window; none when every window is.
    QWidget *i_pWindow;
};

} // namespace kelp::gui
