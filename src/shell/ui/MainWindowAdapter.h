// The main window's window listener: closing the window is the exit command. The close request
// itself is refused; the exit action runs instead (its questions may keep the window, and while
// another action runs the request is dropped). GUI thread; owned by its frame.
#pragma once

#include <QtCore/QObject>

namespace kelp::shell {

class AbMainWindow;

class MainWindowAdapter final : public QObject {
    Q_OBJECT

public:
    explicit MainWindowAdapter(AbMainWindow *frame);

    void windowClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AbMainWindow *i_frmParent;
};

} // namespace kelp::shell
