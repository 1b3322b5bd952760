// The screen hard copy of a frame or dialog: a right-button double click on the window hands an
// image of it to the hard-copy controller, on a worker thread. Every other press is ignored.
// Lives on the GUI thread as a child of the window it serves, which it watches for life.
#pragma once

#include <QtCore/QObject>

class QWidget;

namespace kelp::gui {

class HardCopyEventListener : public QObject {
    Q_OBJECT

public:
    // Installs itself on window and becomes its child.
    explicit HardCopyEventListener(QWidget *window);
    ~HardCopyEventListener() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _spoolHardCopy();

    QWidget *i_oWindow;
};

} // namespace kelp::gui
