// The updater's About box: its icon, name and version. Opened modally from the main dialog's
// menu; OK closes it. GUI thread.
#pragma once

#include <QtWidgets/QDialog>

namespace kelp::updater {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace kelp::updater
