// The condition window's closing: refused while a condition or hot-folder change runs (the
// application's hot-folder-changing flag); otherwise the window stores its geometry, hides and
// tells its controller, which then disposes of it once the event loop is back. An event filter
// on the window; GUI thread; owned by the window.
#pragma once

#include <QtCore/QObject>

namespace kelp::conditions {
class AbEditableConditionControler;
}

namespace kelp::conditionwindow {

class AbConditionWindowFrame;

class ConditionWindowAdapter : public QObject {
    Q_OBJECT

public:
    ConditionWindowAdapter(AbConditionWindowFrame *window,
                           conditions::AbEditableConditionControler *controler);
    ~ConditionWindowAdapter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _windowClosing(QEvent *event);

    AbConditionWindowFrame *i_winCnd;
    conditions::AbEditableConditionControler *i_ctlrCnd;
};

} // namespace kelp::conditionwindow
