/*
 * Builds a panel with one check box for a file dialog and keeps its flag in step with the
 * application values. Construction reads the stored flag, builds the panel, installs the name
 * filters in the dialog and then shows the flag in the box. From then on update is the one place
 * that changes the flag: a select or deselect event of the box sets it and stores it.
 */
#include "jobstore/ui/RestoreAccessory.h"

#include "foundation/logging/ArchiveLiteral.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "settings/PropAppValue.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QVBoxLayout>

namespace kelp::jobstore {

RestoreAccessory::RestoreAccessory(QFileDialog *chooser, QWidget *parent)
    : gui::AbMappablePanel(parent), i_chsFile(chooser)
{
    i_bRestoreRipData = settings::PropAppValue::getInstance().getBoolean(
        QString::fromLatin1(KEY_APP_RESTORE_RIP_DATA));
    // The panel must exist before the box is looked up below. Virtual calls made from this
    // constructor reach the overrides of this class; made from the base constructor they would
    // not.
    _buildPanel();
    _initFileFilter();
    if (auto *box = i_mprCmp.getComponentAs<gui::StoppableCheckBox>(
            QString::fromLatin1(KEY_RESTORE_RIP_DATA))) {
        // The listener is paused so that showing the stored state is not taken for an operator's
        // click.
        box->stopListener();
        box->setChecked(i_bRestoreRipData);
        box->startListener();
    }
}

RestoreAccessory::~RestoreAccessory() = default;

void RestoreAccessory::_createComponents()
{
    i_mprCmp.addComponent(gui::CheckBoxFactory::getInstance()->create(
        QString::fromLatin1(KEY_RESTORE_RIP_DATA), this));
}

void RestoreAccessory::_layoutComponents()
{
    auto *column = new QVBoxLayout(this);
    if (auto *widget =
            i_mprCmp.getComponentAs<QWidget>(QString::fromLatin1(KEY_RESTORE_RIP_DATA))) {
        widget->setParent(this);
        column->addWidget(widget);
    }
    // The stretch takes the spare height, which keeps the box at the top.
    column->addStretch(1);
}

void RestoreAccessory::_initFileFilter()
{
    // The list is filled before the dialog is tested, so getFileFilters also has its entry in a
    // panel made without a dialog.
    i_fltFile_s.clear();
    i_fltFile_s.append(
        RestoreFileFilter(foundation::ArchiveLiteral::getRestoreJobExtensions(),
                          foundation::ArchiveLiteral::getRestoreJobFileTypeDescription()));
    if (!i_chsFile)
        return;
    // Only archives are offered; the filter holding the backup's own extension is selected.
    const QString backup = foundation::ArchiveLiteral::getBackupJobExtension();
    QStringList entries;
    QString current;
    for (const RestoreFileFilter &filter : std::as_const(i_fltFile_s)) {
        entries << filter.toNameFilter();
        // The first filter that matches wins; later matches leave current alone.
        if (current.isEmpty() && filter.getExtensions().contains(backup, Qt::CaseInsensitive))
            current = filter.toNameFilter();
    }
    i_chsFile->setNameFilters(entries);
    if (!current.isEmpty())
        i_chsFile->selectNameFilter(current);
}

void RestoreAccessory::update(QObject *source, const gui::ComponentEvent &event)
{
    // The box is recognised by its object name, so that name has to stay equal to the key.
    if (!source || source->objectName() != QLatin1String(KEY_RESTORE_RIP_DATA))
        return;
    if (event.eType != gui::ComponentEvent::Type::ItemSelected &&
        event.eType != gui::ComponentEvent::Type::ItemDeselected)
        return;
    i_bRestoreRipData = event.eType == gui::ComponentEvent::Type::ItemSelected;
    settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_RESTORE_RIP_DATA),
                                              i_bRestoreRipData);
}

} // namespace kelp::jobstore
