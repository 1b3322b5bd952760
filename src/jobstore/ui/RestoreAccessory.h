// The side panel of the job restore's open dialog: whether the RIP data in the archives is
// restored too. Installs the archive filter in the dialog; each check-box change is written to
// the application values at once. GUI thread only; owned by the dialog it serves.
#pragma once

#include "gui/ui/AbMappablePanel.h"
#include "jobstore/RestoreFileFilter.h"

#include <QtCore/QList>

class QFileDialog;

namespace kelp::jobstore {

class RestoreAccessory : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *KEY_RESTORE_RIP_DATA = "cb902a502";
    static constexpr const char *KEY_APP_RESTORE_RIP_DATA = "RestoreRipData";

    explicit RestoreAccessory(QFileDialog *chooser, QWidget *parent = nullptr);
    ~RestoreAccessory() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    bool isRestoreRipData() const { return i_bRestoreRipData; }
    const QList<RestoreFileFilter> &getFileFilters() const { return i_fltFile_s; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _initFileFilter();

    QFileDialog *i_chsFile;
    QList<RestoreFileFilter> i_fltFile_s;
    bool i_bRestoreRipData = false;
};

} // namespace kelp::jobstore
