// Keeps the mouse wheel from changing a spin box or a choice the operator is only scrolling
// past: inside the guarded window such a field takes the wheel only while it has the keyboard
// focus (the desktop convention); otherwise the wheel goes on to the pane around it, which
// scrolls. A click or Tab gives the field its focus, never the wheel. GUI thread; owned by the
// guarded window (a child QObject).
#pragma once

#include <QtCore/QObject>

class QWidget;

namespace kelp::gui {

class WheelFocusGuard : public QObject {
    Q_OBJECT

public:
    // Guards every spin box and choice of the window, those made later included.
    static void guard(QWidget &window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WheelFocusGuard(QWidget &window);
    // A field that would take focus from the wheel takes it from a click or Tab only.
    static void _keepFocusFromWheel(QWidget &field);

    QWidget *i_pWindow;
};

} // namespace kelp::gui
