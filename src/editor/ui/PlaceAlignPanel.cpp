/*
 * Edits the page nesting flag and the two page margins of one job, directly in its edit document.
 * forceSetTarget stores the job and forceDisp then loads the controls with their listeners
 * stopped. Check box events are handled here and other events go to the base class, whose margin
 * hooks are overridden to write to the document. Real changes are reported to the mediator, and
 * the nesting flag in turn decides whether the scan margin can be edited.
 */
#include "editor/ui/PlaceAlignPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfPlaceMediator.h"
#include "editor/ImageEditState.h"
#include "editor/ui/EditSpinnerUtil.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/AbLengthSpinnerExPanel.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace kelp::editor {

using jobmodel::XmlEdit;

PlaceAlignPanel::PlaceAlignPanel(ImageEditState *state, IfPlaceMediator *mediator, QWidget *parent)
    : AbPlaceAlignPanel(state, mediator, parent)
{
    // forceDisp uses the check box and the spinners, so the panel has to be built first.
    _buildPanel();
    forceDisp();
}

PlaceAlignPanel::~PlaceAlignPanel() = default;

void PlaceAlignPanel::_createComponents()
{
    // The base goes first because the rearrange button handled below is a member this method does
    // not create itself.
    AbPlaceAlignPanel::_createComponents();
    i_chkNest = gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_NEST), this);
    i_mprCmp.addComponent(i_chkNest);
    // Pages are arranged as they change; there is nothing to rearrange by hand.
    i_btnRearrange->setParent(this);
    i_btnRearrange->hide();
}

void PlaceAlignPanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_chkNest, 0, 0, 1, 2, west);
    grid->addWidget(i_lblScan, 1, 0, west);
    grid->addWidget(i_spnScan, 1, 1, west);
    grid->addWidget(i_lblFeed, 2, 0, west);
    grid->addWidget(i_spnFeed, 2, 1, west);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
}

void PlaceAlignPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    // Events of any type are accepted for the check box. Repeated ones do no harm, as _updateNest
    // compares the box with the stored flag before writing.
    if (source != nullptr && source->objectName() == QLatin1String(CHK_NEST)) {
        try {
            _updateNest();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return;
    }
    AbPlaceAlignPanel::update(source, event);
}

void PlaceAlignPanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    // A job without an edit document is dropped here, so the other methods need to test only the
    // job pointer.
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void PlaceAlignPanel::forceDisp()
{
    // Loading stored values must not run the change handlers, which would treat them as input.
    _stopListener();
    if (i_strctEditJob) {
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        i_chkNest->setChecked(edit.getPageNest().value_or(false));
        i_spnScan->setLength(edit.getPageMarginScan().value_or(0.0));
        i_spnFeed->setLength(edit.getPageMarginFeed().value_or(0.0));
    } else {
        // Without a job the spinners get no value at all, which keeps that case apart from a
        // stored or missing margin shown as 0.
        i_chkNest->setChecked(false);
        i_spnScan->setValue(std::nullopt);
        i_spnFeed->setValue(std::nullopt);
    }
    _startListener();
    _setEnabled();
}

// Normal and page nest modes open nesting and the feed margin, plus the scan margin while the
// pages are nested. Duplicate mode opens the feed margin alone, and other modes open nothing. A
// missing state counts as normal mode.
void PlaceAlignPanel::_setEnabled()
{
    const int mode = i_staImageEdit ? i_staImageEdit->i_iEditMode : ImageEditState::EDIT_NORMAL;
    bool nest = false, scan = false, feed = false;
    if (i_strctEditJob) {
        if (mode == ImageEditState::EDIT_NORMAL || mode == ImageEditState::EDIT_PAGE_NEST) {
            nest = feed = true;
            scan = i_strctEditJob->getEditParam()->getPageNest().value_or(false);
        } else if (mode == ImageEditState::EDIT_DUPLICATE) {
            feed = true;
        }
    }
    i_chkNest->setEnabled(nest);
    i_spnScan->setEnabled(scan);
    i_spnFeed->setEnabled(feed);
}

// forceDisp relies on this pair of overrides to silence the check box together with the controls
// of the base.
void PlaceAlignPanel::_stopListener()
{
    AbPlaceAlignPanel::_stopListener();
    i_chkNest->stopListener();
}

void PlaceAlignPanel::_startListener()
{
    AbPlaceAlignPanel::_startListener();
    i_chkNest->startListener();
}

void PlaceAlignPanel::_updateNest()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    const bool flag = i_chkNest->isChecked();
    if (edit.getPageNest().value_or(false) == flag)
        return;
    edit.setPageNest(flag);
    i_mdtrPlace->reportChangeNest();
    // The scan margin follows the nesting flag, so it has to be enabled or disabled again after
    // each change.
    _setEnabled();
}

void PlaceAlignPanel::_updateMarginScan()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    // A missing margin counts as 0, so a spinner showing 0 for such a job causes no write and no
    // report.
    if (EditSpinnerUtil::showsLength(*i_spnScan, edit.getPageMarginScan().value_or(0.0)))
        return;
    edit.setPageMarginScan(i_spnScan->getLength());
    i_mdtrPlace->reportChangeAlignMargin();
}

void PlaceAlignPanel::_updateMarginFeed()
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    if (EditSpinnerUtil::showsLength(*i_spnFeed, edit.getPageMarginFeed().value_or(0.0)))
        return;
    edit.setPageMarginFeed(i_spnFeed->getLength());
    // Both margins share one report; a mediator that needs to know which one changed has to read
    // the job.
    i_mdtrPlace->reportChangeAlignMargin();
}

} // namespace kelp::editor
