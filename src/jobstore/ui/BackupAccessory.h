// The side panel of the job backup's save dialog: whether the RIP data of editable jobs goes
// into the archive and whether the backed-up jobs are deleted afterwards. Installs the archive
// filter in the dialog; each check-box change is written to the application values at once.
// GUI thread only; owned by the dialog it serves.
#pragma once

#include "gui/ui/AbMappablePanel.h"
#include "jobstore/BackupFileFilter.h"

#include <QtCore/QList>

class QFileDialog;

namespace kelp::jobstore {

class BackupAccessory : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *KEY_INCLUDE_RIP_DATA = "cb900a500";
    static constexpr const char *KEY_DELETE_AFTER_BACKUP = "cb901a501";
    // Application values the panel reads and writes.
    static constexpr const char *KEY_APP_BACKUP_RIP_DATA = "BackupRipData";
    static constexpr const char *KEY_APP_DELETE_AFTER_BACKUP = "DeleteAfterBackup";

    explicit BackupAccessory(QFileDialog *chooser, QWidget *parent = nullptr);
    ~BackupAccessory() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    bool isIncludeRipData() const { return i_bIncRipData; }
    bool isDeleteAfterBackup() const { return i_bDelJob; }
    const QList<BackupFileFilter> &getFileFilters() const { return i_fltFile_s; }
    const QString &getExtension() const { return i_sExtension; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _initFileFilter();
    void _initCheckBox(const char *key, bool checked);

    QFileDialog *i_chsFile;
    QList<BackupFileFilter> i_fltFile_s;
    QString i_sExtension;
    bool i_bIncRipData = false;
    bool i_bDelJob = false;
};

} // namespace kelp::jobstore
