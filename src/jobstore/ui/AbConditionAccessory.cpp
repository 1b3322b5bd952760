/*
 * Restores the remembered method, file extension and copy flag, and supplies the steps concrete
 * panels share: labels, copy box, dialog filters and the key under which a condition is stored.
 * The constructor only reads values; the widgets come later, when a subclass builds the panel, so
 * _initForceCopy finds its box only after _createComponents has run. _initFileFilter works from
 * i_idxMethod and has to run again whenever the method changes.
 */
#include "jobstore/ui/AbConditionAccessory.h"

#include "foundation/logging/MethodLiteral.h"
#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/LabelFactory.h"
#include "gui/ui/StoppableCheckBox.h"
#include "settings/AbModelControler.h"
#include "settings/Controlers.h"
#include "settings/PropAppValue.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>

namespace kelp::jobstore {

AbConditionAccessory::AbConditionAccessory(QFileDialog *dialog, QWidget *parent)
    : gui::AbMappablePanel(parent), i_ctlrModel(settings::Controlers::getModelControler()),
      i_chsFile(dialog)
{
    settings::PropAppValue &values = settings::PropAppValue::getInstance();
    i_idxMethod = values.getInteger(QString::fromLatin1(KEY_APP_METHOD));
    const QString filterKey = QString::fromLatin1(KEY_APP_FILE_FILTER);
    // Stays unset when nothing is remembered, which leaves _initFileFilter on the all-files entry.
    if (values.containsKey(filterKey))
        i_sExtension = values.getString(filterKey);
    i_bForceCopy = values.getBoolean(QString::fromLatin1(KEY_APP_FORCE_COPY));
}

AbConditionAccessory::~AbConditionAccessory() = default;

QString AbConditionAccessory::allFilesNameFilter()
{
    return QFileDialog::tr("All Files (*)");
}

void AbConditionAccessory::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source || source->objectName() != QLatin1String(KEY_FORCE_COPY))
        return;
    // Any other event type would count as a deselection below and clear the flag.
    if (event.eType != gui::ComponentEvent::Type::ItemSelected &&
        event.eType != gui::ComponentEvent::Type::ItemDeselected)
        return;
    i_bForceCopy = event.eType == gui::ComponentEvent::Type::ItemSelected;
    settings::PropAppValue::getInstance().set(QString::fromLatin1(KEY_APP_FORCE_COPY),
                                              i_bForceCopy);
}

void AbConditionAccessory::_createComponents()
{
    const std::shared_ptr<gui::LabelFactory> labels = gui::LabelFactory::getInstance();
    i_mprCmp.addComponent(labels->create(QString::fromLatin1(KEY_METHOD_LABEL)));
    i_mprCmp.addComponent(labels->create(QString::fromLatin1(KEY_CONDITION_LABEL)));
    i_mprCmp.addComponent(
        gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(KEY_FORCE_COPY), this));
}

void AbConditionAccessory::_initForceCopy()
{
    auto *box =
        i_mprCmp.getComponentAs<gui::StoppableCheckBox>(QString::fromLatin1(KEY_FORCE_COPY));
    if (!box)
        return;
    // Listeners are stopped so that restoring the box does not come back through update as an
    // operator's change.
    box->stopListener();
    box->setChecked(i_bForceCopy);
    box->startListener();
}

void AbConditionAccessory::_initFileFilter()
{
    // Set before the dialog check, so getFileFilters follows the method even in a panel without a
    // dialog.
    i_fltFile_s = SpoolFileFilter::forMethod(i_idxMethod);
    if (!i_chsFile)
        return;
    QStringList entries{allFilesNameFilter()};
    for (const SpoolFileFilter &filter : std::as_const(i_fltFile_s))
        entries << filter.toNameFilter();
    i_chsFile->setNameFilters(entries);

    QString current = entries.first();
    // The first filter that lists the remembered extension wins, whatever the case: "TIF" matches
    // a filter with "tif". If the method has no such filter, the all-files entry stays selected.
    if (i_sExtension) {
        for (const SpoolFileFilter &filter : std::as_const(i_fltFile_s)) {
            if (filter.getExtensions().contains(*i_sExtension, Qt::CaseInsensitive)) {
                current = filter.toNameFilter();
                break;
            }
        }
    }
    i_chsFile->selectNameFilter(current);
}

QString AbConditionAccessory::_conditionKey(int method)
{
    switch (method) {
    case foundation::MethodLiteral::IDX_COLOR:
        return QStringLiteral("ConditionCl");
    case foundation::MethodLiteral::IDX_APP_SEP:
        return QStringLiteral("ConditionAp");
    case foundation::MethodLiteral::IDX_RIP_SEP:
        return QStringLiteral("ConditionRp");
    // IDX_VQX ends here; callers test for the null string before they touch the application
    // values.
    default:
        return QString();
    }
}

} // namespace kelp::jobstore
