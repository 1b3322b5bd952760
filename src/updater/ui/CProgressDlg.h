// The window that shows how far an update run has got: "Updating..." over a progress bar whose
// range is the module list's "ProcessCount". Made without a parent by the run and destroyed at
// its end; shows itself when made. GUI thread.
#pragma once

#include "updater/IfUpdaterHost.h"

#include <QtWidgets/QDialog>

class QProgressBar;

namespace kelp::updater {

class CProgressDlg : public QDialog, public IfUpdaterHost::Progress {
    Q_OBJECT
public:
    // exeFolder: the folder of the module list whose "ProcessCount" gives the range.
    explicit CProgressDlg(const QString &exeFolder, QWidget *parent = nullptr);
    ~CProgressDlg() override;

    void setPos(int position) override;
    void repaintNow() override;

    QProgressBar *getProgressBar() const { return i_oProgress; }

    static constexpr int IDC_PROGRESS = 1003;

private:
    QProgressBar *i_oProgress = nullptr;
};

} // namespace kelp::updater
