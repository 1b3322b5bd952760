// What the job tabler needs of the main window: guidance-pane lines, the start-up progress, the
// job counts and the progress view of each printer's executing-job tab. Implemented by the main
// window; the tabler calls it on the GUI thread only.
#pragma once

#include <QtCore/QString>

class QObject;

namespace kelp::shell {

class IfTablerMediator {
public:
    virtual ~IfTablerMediator() = default;

    // Already localised lines for the guidance pane.
    virtual void showQuietInfo(const QString &text) = 0;
    virtual void showInformation(const QString &text) = 0;
    virtual void showWarning(const QString &text) = 0;
    virtual void showAdvice(const QString &text) = 0;
    // The main window's progress bar, 0 to 100.
    virtual void setProgress(int percent) = 0;
    // The printer's executing-job tab shows the progress of the job with that execution key,
    // or nothing.
    virtual void setProgressView(int printerNo, qint64 execKey) = 0;
    virtual void clearProgressView(int printerNo) = 0;
    // The number of rows of the printer's executing list, or of the shown job list, changed.
    virtual void reportExecJobCountChanged(int printerNo) = 0;
    virtual void updateJobCount() = 0;
    // Where printer commands report; null when there is none.
    virtual QObject *getGuidancePane() = 0;
};

} // namespace kelp::shell
