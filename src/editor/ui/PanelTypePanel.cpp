/*
 * Shows the panel type stored for one job as radio buttons and writes a new choice back into that
 * job's edit document. The caller first hands over the job with forceSetTarget, which changes
 * nothing on screen, and then calls forceDisp to bring the buttons in line with it. A choice by
 * the operator travels the other way, from update through _updatePanelType into the document and
 * on to the mediator. A hidden extra radio button holds the check whenever no visible kind fits.
 */
#include "editor/ui/PanelTypePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/IfPanelMediator.h"
#include "editor/ImageEditState.h"
#include "editor/ui/EditPictures.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/RadioButtonGroupFactory.h"
#include "gui/ui/StoppableRadioButton.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include "settings/AbPropModel.h"

#include "foundation/values/PtDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtGui/QIcon>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>

namespace kelp::editor {

using jobmodel::XmlEdit;

PanelTypePanel::PanelTypePanel(const QString &key, ImageEditState *state,
                               IfPanelMediator *mediator, QWidget *parent)
    : PanelTypePanel(key, state, mediator, EditorControler::getInstance().getModelProperty(),
                     parent)
{
}

PanelTypePanel::PanelTypePanel(const QString &key, ImageEditState *state,
                               IfPanelMediator *mediator,
                               std::shared_ptr<const settings::AbPropModel> model, QWidget *parent)
    : gui::AbMappablePanel(key, parent), i_staImageEdit(state),
      i_mdtrPanel(mediator), i_propModel(std::move(model))
{
    // The buttons must exist before the first display, because forceDisp dereferences them. No job
    // is set yet, so that display checks the hidden button and disables the visible ones.
    _buildPanel();
    forceDisp();
}

PanelTypePanel::~PanelTypePanel() = default;

void PanelTypePanel::_createComponents()
{
    // Without a model table the printer counts as a roll printer, as its area document does.
    const bool roll = !i_propModel || i_propModel->isVertical();
    // The order of the keys fixes the indexes read back through buttonAt below. The seal key comes
    // last, so leaving it out on a flatbed does not shift the other five.
    QStringList keys = {QString::fromLatin1(RDO_TYPE_OFF), QString::fromLatin1(RDO_TYPE_A),
                        QString::fromLatin1(RDO_TYPE_B), QString::fromLatin1(RDO_TYPE_C),
                        QString::fromLatin1(RDO_TYPE_DUMMY)};
    if (roll)
        keys.append(QString::fromLatin1(RDO_TYPE_SEAL));
    const QList<QIcon> icons = {EditPictures::icon(QString::fromLatin1(PICTURE_OFF)),
                                EditPictures::icon(QString::fromLatin1(PICTURE_A)),
                                EditPictures::icon(QString::fromLatin1(PICTURE_B)),
                                EditPictures::icon(QString::fromLatin1(PICTURE_C))};
    i_grpType = gui::RadioButtonGroupFactory::getInstance()->create(keys, this, icons);
    i_grpType->setParent(this);
    // An index past the end yields null instead of failing. The cast is unchecked and relies on
    // the factory filling the group with stoppable radio buttons.
    const auto buttonAt = [this](int index) {
        return static_cast<gui::StoppableRadioButton *>(i_grpType->buttons().value(index));
    };
    i_rdoOff = buttonAt(0);
    i_rdoA = buttonAt(1);
    i_rdoB = buttonAt(2);
    i_rdoC = buttonAt(3);
    i_rdoDummy = buttonAt(4);
    i_rdoSeal = roll ? buttonAt(5) : nullptr;
    for (gui::StoppableRadioButton *button : {i_rdoOff, i_rdoA, i_rdoB, i_rdoC})
        button->setIconSize(QSize(40, 30));
    // The hidden button is not put into the layout, so it gets its parent here. An exclusive group
    // cannot simply uncheck its current button; checking this one is how the visible choices are
    // all left blank.
    i_rdoDummy->setParent(this);
    i_rdoDummy->hide();
    for (gui::StoppableRadioButton *button : _buttons())
        i_mprCmp.addComponent(button);
    i_mprCmp.addComponent(i_rdoDummy);
}

void PanelTypePanel::_layoutComponents()
{
    const Qt::Alignment west = Qt::AlignLeft | Qt::AlignVCenter;
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    int column = 0;
    for (gui::StoppableRadioButton *button : {i_rdoOff, i_rdoA, i_rdoB, i_rdoC})
        grid->addWidget(button, 0, column++, west);
    if (i_rdoSeal)
        grid->addWidget(i_rdoSeal, 1, 0, 1, 4, west);
    // The empty fifth column and third row take up spare space, which keeps the buttons together
    // at the top left.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(2, 1);
}

// Returns the visible choices, with the seal button only where it exists. The hidden button is
// left out, so callers that must also silence or register it do so separately.
QList<gui::StoppableRadioButton *> PanelTypePanel::_buttons() const
{
    QList<gui::StoppableRadioButton *> buttons = {i_rdoOff, i_rdoA, i_rdoB, i_rdoC};
    if (i_rdoSeal)
        buttons.append(i_rdoSeal);
    return buttons;
}

void PanelTypePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    // Other event types on the same button must not write that button's kind into the job.
    if (source == nullptr || event.eType != gui::ComponentEvent::Type::ItemSelected)
        return;
    const QString name = source->objectName();
    // The hidden button's key is not in this table, so its selection writes nothing to the job.
    static const std::pair<const char *, int> kinds[] = {
        {RDO_TYPE_OFF, XmlEdit::IDX_PANEL_OFF}, {RDO_TYPE_A, XmlEdit::IDX_PANEL_A},
        {RDO_TYPE_B, XmlEdit::IDX_PANEL_B},     {RDO_TYPE_C, XmlEdit::IDX_PANEL_C},
        {RDO_TYPE_SEAL, XmlEdit::IDX_PANEL_SEAL}};
    try {
        for (const auto &[key, kind] : kinds) {
            if (name == QLatin1String(key)) {
                _updatePanelType(kind);
                return;
            }
        }
    } catch (...) {
        // Exceptions end here, since Qt does not support throwing out of an event handler.
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void PanelTypePanel::forceSetTarget(const jobmodel::XmlPrint *printParams,
                                    const std::shared_ptr<EditJobStructure> &job)
{
    i_prmPrint = printParams;
    // A job without an edit document is treated as no job. The other methods depend on this: they
    // test only i_strctEditJob and then dereference getEditParam().
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void PanelTypePanel::forceDisp()
{
    // With the listeners running, setChecked below could come back through update as if the
    // operator had made the choice.
    for (gui::StoppableRadioButton *button : _buttons())
        button->stopListener();
    i_rdoDummy->stopListener();
    // No job gives -1. A value without a case below leaves the hidden button chosen, so no visible
    // kind appears selected.
    const int type =
        i_strctEditJob ? i_strctEditJob->getEditParam()->getPanelType().value_or(0) : -1;
    gui::StoppableRadioButton *chosen = i_rdoDummy;
    switch (type) {
    case XmlEdit::IDX_PANEL_OFF: chosen = i_rdoOff; break;
    case XmlEdit::IDX_PANEL_A: chosen = i_rdoA; break;
    case XmlEdit::IDX_PANEL_B: chosen = i_rdoB; break;
    case XmlEdit::IDX_PANEL_C: chosen = i_rdoC; break;
    // A seal copy job shown on a flatbed has no button of its own; the hidden one is checked and
    // the stored type stays as it is.
    case XmlEdit::IDX_PANEL_SEAL: chosen = i_rdoSeal ? i_rdoSeal : i_rdoDummy; break;
    default: break;
    }
    chosen->setChecked(true);
    for (gui::StoppableRadioButton *button : _buttons())
        button->startListener();
    i_rdoDummy->startListener();
    _setEnabled();
}

// The choices are open for a single selected job in normal or panel mode. A special colour or
// clear composition closes them, but only on a model that can do layered composition: with clear
// composition set, another model, or no model at all, still leaves them enabled.
void PanelTypePanel::_setEnabled()
{
    bool enabled = false;
    if (i_strctEditJob && i_staImageEdit && i_staImageEdit->i_iJobState == ImageEditState::JOB_SINGLE) {
        const int mode = i_staImageEdit->i_iEditMode;
        const XmlEdit &edit = *i_strctEditJob->getEditParam();
        const bool composing = edit.getSpecialColorComposition().value_or(false) ||
                               edit.getClearComposition().value_or(false);
        enabled = (mode == ImageEditState::EDIT_NORMAL || mode == ImageEditState::EDIT_PANEL) &&
                  !(i_propModel && i_propModel->isLayeredCompositionable() && composing);
    }
    for (gui::StoppableRadioButton *button : _buttons())
        button->setEnabled(enabled);
}

void PanelTypePanel::_updatePanelType(int type)
{
    if (!i_strctEditJob)
        return;
    XmlEdit &edit = *i_strctEditJob->getEditParam();
    // A job without a stored type counts as off, so choosing off for it neither writes nor reports
    // anything.
    const int stored = edit.getPanelType().value_or(XmlEdit::IDX_PANEL_OFF);
    if (type == stored)
        return;
    const bool wasOff = stored == XmlEdit::IDX_PANEL_OFF;
    edit.setPanelType(type);
    if (type != XmlEdit::IDX_PANEL_OFF)
        edit.setPrintCutline(false); // a paneled job never prints a cut line
    if (type == XmlEdit::IDX_PANEL_SEAL) {
        // Only the scan coordinate is replaced: an offset of (120, 40) becomes (25, 40), and a
        // missing one becomes (25, 0). Leaving seal copy later does not bring the old value back.
        if (const std::shared_ptr<jobmodel::PositionJob> position = i_strctEditJob->getPositionJob()) {
            foundation::PtDouble offset =
                position->getOffset().value_or(foundation::PtDouble(0.0, 0.0));
            offset.setX(SEAL_ROLLER_MARGIN_MM);
            position->setOffset(offset);
        }
    }
    // Going from off to A sends both reports, while A to B or A to off sends just the second. They
    // follow the writes above, so a mediator that reads the job finds the new type and offset.
    if (wasOff)
        i_mdtrPanel->reportChangePanelTypeOn();
    i_mdtrPanel->reportChangePanelType();
}

} // namespace kelp::editor
