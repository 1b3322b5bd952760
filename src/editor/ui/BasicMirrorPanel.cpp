/*
 * Ties one check box to the mirror flag in the edit documents of the selected jobs.
 * forceSetTarget() takes the selection, and forceDisp() then loads the box from it with the box's
 * listener stopped, so that loading is not taken for a click. A click comes in through update()
 * and a command through forceSetMirror(); both end in _updateMirror(), which writes the documents
 * and informs the mediator. All of them work on the stored job list, so a new selection has to be
 * set before the display is refreshed.
 */
#include "editor/ui/BasicMirrorPanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfBasicMediator.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::editor {

using jobmodel::XmlEdit;

BasicMirrorPanel::BasicMirrorPanel(ImageEditState *state, IfBasicMediator *mediator,
                                   QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrBasic(mediator)
{
    _buildPanel();
    forceDisp();
}

BasicMirrorPanel::~BasicMirrorPanel() = default;

void BasicMirrorPanel::_createComponents()
{
    i_chkMirror = gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_MIRROR), this);
    i_mprCmp.addComponent(i_chkMirror);
}

void BasicMirrorPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_chkMirror, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

void BasicMirrorPanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    if (source == nullptr || source->objectName() != QLatin1String(CHK_MIRROR))
        return;
    try {
        _updateMirror(i_chkMirror->isChecked());
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void BasicMirrorPanel::forceSetMirror(bool flag)
{
    _updateMirror(flag);
}

void BasicMirrorPanel::forceSetTarget(const JobList &jobs)
{
    i_strctEditJob_l.clear();
    for (const auto &job : jobs) {
        // Jobs without an edit document are dropped here, which lets forceDisp() and
        // _updateMirror() dereference getEditParam() unchecked.
        if (job && job->getEditParam())
            i_strctEditJob_l.append(job);
    }
}

void BasicMirrorPanel::forceDisp()
{
    i_chkMirror->stopListener();
    i_chkMirror->setChecked(!i_strctEditJob_l.isEmpty() &&
                            i_strctEditJob_l.first()->getEditParam()->getMirror().value_or(false));
    i_chkMirror->startListener();
    _setEnabled();
}

void BasicMirrorPanel::_setEnabled()
{
    i_chkMirror->setEnabled(!i_strctEditJob_l.isEmpty());
}

void BasicMirrorPanel::_updateMirror(bool flag)
{
    bool changed = false;
    for (const auto &job : i_strctEditJob_l) {
        XmlEdit &edit = *job->getEditParam();
        // A job already in the wanted state is passed over, since exchanging its trims a second
        // time would undo the first exchange.
        if (edit.getMirror().value_or(false) == flag)
            continue;
        edit.setMirror(flag);
        // At 0 or 180 degrees a left trim of 5 and a right trim of 2 become 2 and 5; at 90 or 270
        // top and bottom change places instead. A missing rotation counts as 0.
        const int rotation = edit.getRotate().value_or(0);
        if (rotation == 0 || rotation == 180) {
            const auto left = edit.getTrimLeft();
            edit.setTrimLeft(edit.getTrimRight());
            edit.setTrimRight(left);
        } else if (rotation == 90 || rotation == 270) {
            const auto top = edit.getTrimTop();
            edit.setTrimTop(edit.getTrimBottom());
            edit.setTrimBottom(top);
        }
        changed = true;
    }
    if (changed)
        i_mdtrBasic->reportChangeMirror();
}

} // namespace kelp::editor
