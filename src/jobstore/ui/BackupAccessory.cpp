/*
 * Offers two check boxes beside a save dialog and limits that dialog to the job archive type. The
 * constructor does all the setup: it reads both flags from the application values, builds the
 * panel, installs the filter and then shows the flags in the boxes. From then on update carries
 * each change of a box into its member and into the application values, so the getters need no
 * separate confirm step.
 */
#include "jobstore/ui/BackupAccessory.h"

#include "foundation/logging/ArchiveLiteral.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "settings/PropAppValue.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QVBoxLayout>

namespace kelp::jobstore {

BackupAccessory::BackupAccessory(QFileDialog *chooser, QWidget *parent)
    : gui::AbMappablePanel(parent), i_chsFile(chooser),
      i_sExtension(foundation::ArchiveLiteral::getBackupJobExtension())
{
    settings::PropAppValue &values = settings::PropAppValue::getInstance();
    i_bIncRipData = values.getBoolean(QString::fromLatin1(KEY_APP_BACKUP_RIP_DATA));
    i_bDelJob = values.getBoolean(QString::fromLatin1(KEY_APP_DELETE_AFTER_BACKUP));
    // The boxes must exist before _initCheckBox looks them up by key.
    _buildPanel();
    _initFileFilter();
    _initCheckBox(KEY_INCLUDE_RIP_DATA, i_bIncRipData);
    _initCheckBox(KEY_DELETE_AFTER_BACKUP, i_bDelJob);
}

BackupAccessory::~BackupAccessory() = default;

void BackupAccessory::_createComponents()
{
    const std::shared_ptr<gui::CheckBoxFactory> boxes = gui::CheckBoxFactory::getInstance();
    i_mprCmp.addComponent(boxes->create(QString::fromLatin1(KEY_INCLUDE_RIP_DATA), this));
    i_mprCmp.addComponent(boxes->create(QString::fromLatin1(KEY_DELETE_AFTER_BACKUP), this));
}

void BackupAccessory::_layoutComponents()
{
    auto *column = new QVBoxLayout(this);
    // The order of the keys is the order from top to bottom; a component that is not found is
    // skipped.
    for (const char *key : {KEY_INCLUDE_RIP_DATA, KEY_DELETE_AFTER_BACKUP}) {
        if (auto *widget = i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(key))) {
            widget->setParent(this);
            column->addWidget(widget);
        }
    }
    column->addStretch(1);
}

void BackupAccessory::_initFileFilter()
{
    // Rebuilt before the dialog check, so getFileFilters holds the one archive filter even without
    // a dialog.
    i_fltFile_s.clear();
    i_fltFile_s.append(
        BackupFileFilter({foundation::ArchiveLiteral::getBackupJobExtension()},
                         foundation::ArchiveLiteral::getBackupJobFileTypeDescription()));
    if (!i_chsFile)
        return;
    // Only archives are offered: no all-files entry.
    QStringList entries;
    QString current;
    for (const BackupFileFilter &filter : std::as_const(i_fltFile_s)) {
        entries << filter.toNameFilter();
        // The isEmpty test keeps the first match should more filters be added later.
        if (current.isEmpty() && filter.getExtensions().contains(i_sExtension, Qt::CaseInsensitive))
            current = filter.toNameFilter();
    }
    i_chsFile->setNameFilters(entries);
    if (!current.isEmpty())
        i_chsFile->selectNameFilter(current);
}

void BackupAccessory::_initCheckBox(const char *key, bool checked)
{
    auto *box = i_mprCmp.getComponentAs<gui::StoppableCheckBox>(QString::fromLatin1(key));
    if (!box)
        return;
    // With the listeners running, setting the box would reach update and write back the value just
    // read.
    box->stopListener();
    box->setChecked(checked);
    box->startListener();
}

void BackupAccessory::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    // Only these two types tell the state of a box; any other would be stored as deselected.
    if (event.eType != gui::ComponentEvent::Type::ItemSelected &&
        event.eType != gui::ComponentEvent::Type::ItemDeselected)
        return;
    const bool selected = event.eType == gui::ComponentEvent::Type::ItemSelected;
    // The boxes are told apart by object name, which therefore has to equal the key they were
    // created with.
    const QString key = source->objectName();
    if (key == QLatin1String(KEY_INCLUDE_RIP_DATA)) {
        i_bIncRipData = selected;
        settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_BACKUP_RIP_DATA),
                                                  selected);
    } else if (key == QLatin1String(KEY_DELETE_AFTER_BACKUP)) {
        i_bDelJob = selected;
        settings::PropAppValue::getInstance().set(
            QString::fromLatin1(KEY_APP_DELETE_AFTER_BACKUP), selected);
    }
}

} // namespace kelp::jobstore
