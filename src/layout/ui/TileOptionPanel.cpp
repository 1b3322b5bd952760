/*
 * Binds three check boxes to print flags in a job's edit parameters. forceSetTarget keeps the job
 * and forceDisp loads the boxes from it with their listeners stopped; a user's tick arrives in
 * update, which picks the handler by the source's object name. Each handler compares the box with
 * the stored flag, stores a difference and reports it to the mediator. An unset flag reads as
 * false throughout.
 */
#include "layout/ui/TileOptionPanel.h"

#include "layout/IfTileMediator.h"

#include "editor/EditJobStructure.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::layout {

using jobmodel::XmlEdit;

TileOptionPanel::TileOptionPanel(IfTileMediator *mediator, const QString &key, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    // The boxes have to exist before forceDisp touches them, so _buildPanel comes first.
    forceDisp();
}

TileOptionPanel::~TileOptionPanel() = default;

void TileOptionPanel::_createComponents()
{
    i_chkParting = gui::KeyedWidgets::check(i_mprCmp, QString::fromLatin1(CHK_PRINT_PARTING), this);
    i_chkNumber = gui::KeyedWidgets::check(i_mprCmp, QString::fromLatin1(CHK_PRINT_NUMBER), this);
    i_chkCutline = gui::KeyedWidgets::check(i_mprCmp, QString::fromLatin1(CHK_PRINT_CUTLINE), this);
}

void TileOptionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    int row = 0;
    for (gui::StoppableCheckBox *box : {i_chkParting, i_chkNumber, i_chkCutline})
        grid->addWidget(box, row++, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
}

void TileOptionPanel::forceSetTarget(const JobPtr &job)
{
    // A job without edit parameters is dropped here. The handlers and _setEnabled test the job
    // pointer alone and then dereference getEditParam(), so they depend on this.
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void TileOptionPanel::forceDisp()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    // setChecked on a box with a running listener could re-enter the handlers as if the user had
    // clicked.
    for (gui::StoppableCheckBox *box : {i_chkParting, i_chkNumber, i_chkCutline})
        box->stopListener();
    i_chkParting->setChecked(edit && edit->getTilePrintOverlapLine().value_or(false));
    i_chkNumber->setChecked(edit && edit->getTilePrintNumber().value_or(false));
    i_chkCutline->setChecked(edit && edit->getPrintCutline().value_or(false));
    for (gui::StoppableCheckBox *box : {i_chkParting, i_chkNumber, i_chkCutline})
        box->startListener();
    _setEnabled();
}

void TileOptionPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr)
        return;
    const QString name = source->objectName();
    try {
        if (name == QLatin1String(CHK_PRINT_PARTING))
            _updatePrintParting();
        else if (name == QLatin1String(CHK_PRINT_NUMBER))
            _updatePrintNumber();
        else if (name == QLatin1String(CHK_PRINT_CUTLINE))
            _updatePrintCutline();
    } catch (...) {
        // Exceptions end here because Qt does not support them passing out of a handler into its
        // event loop.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileOptionPanel::_updatePrintParting()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    // Equal states end the handler before anything is stored or reported. An unset flag and an
    // unticked box count as equal, so the flag stays unset.
    if (i_chkParting->isChecked() == edit.getTilePrintOverlapLine().value_or(false))
        return;
    edit.setTilePrintOverlapLine(i_chkParting->isChecked());
    i_mdtrTile->reportChangePrintParting();
}

void TileOptionPanel::_updatePrintNumber()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (i_chkNumber->isChecked() == edit.getTilePrintNumber().value_or(false))
        return;
    edit.setTilePrintNumber(i_chkNumber->isChecked());
    i_mdtrTile->reportChangePrintNumber();
}

void TileOptionPanel::_updatePrintCutline()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (i_chkCutline->isChecked() == edit.getPrintCutline().value_or(false))
        return;
    edit.setPrintCutline(i_chkCutline->isChecked());
    i_mdtrTile->reportChangePrintCutline();
}

void TileOptionPanel::_setEnabled()
{
    bool parting = false;
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        // Parting lines need an overlap to mark: the length must be above 0 and at least one side
        // on. A length of 10 with just the left side on enables the box, while 10 with no side, or
        // 0 with all four, disables it. The tick itself is left as it is.
        parting = edit.getTileOverlap().value_or(0.0) > 0.0 &&
                  (edit.getTileOverlapTop().value_or(false) ||
                   edit.getTileOverlapBottom().value_or(false) ||
                   edit.getTileOverlapLeft().value_or(false) ||
                   edit.getTileOverlapRight().value_or(false));
    }
    i_chkParting->setEnabled(parting);
    i_chkNumber->setEnabled(i_strctEditJob != nullptr);
    i_chkCutline->setEnabled(i_strctEditJob != nullptr);
}

} // namespace kelp::layout
