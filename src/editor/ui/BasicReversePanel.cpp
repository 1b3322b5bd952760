/*
 * Ties one check box to the reverse flag of a single job. forceSetTarget() holds the job,
 * forceDisp() loads and enables the box from it, and a click travels through update() to
 * _updateReverse(), which writes the flag and informs the mediator. The held job may be null,
 * which leaves the box cleared and disabled, so the target is to be set before forceDisp().
 */
#include "editor/ui/BasicReversePanel.h"

#include "editor/EditJobStructure.h"
#include "editor/IfSpBasicMediator.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlEdit.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>

namespace kelp::editor {

BasicReversePanel::BasicReversePanel(ImageEditState *state, IfSpBasicMediator *mediator,
                                     QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrBasic(mediator)
{
    _buildPanel();
    forceDisp();
}

BasicReversePanel::~BasicReversePanel() = default;

void BasicReversePanel::_createComponents()
{
    i_chkReverse =
        gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_REVERSE), this);
    i_mprCmp.addComponent(i_chkReverse);
}

void BasicReversePanel::_layoutComponents()
{
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *border = new QGroupBox(
        foundation::LiteralLocalizer::getString(QString::fromLatin1(BORDER_REVERSE)), this);
    outer->addWidget(border, 0, 0);
    // The inner grid belongs to the group box, so the check box becomes a child of the border when
    // it is added.
    auto *grid = new QGridLayout(border);
    grid->addWidget(i_chkReverse, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
}

void BasicReversePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    // The sender is recognised by its object name, which has to match the key used to create the
    // box.
    if (source == nullptr || source->objectName() != QLatin1String(CHK_REVERSE))
        return;
    try {
        _updateReverse();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void BasicReversePanel::forceSetTarget(const std::shared_ptr<EditJobStructure> &job)
{
    // A job without an edit document is treated as no job, so a non-null pointer here means that
    // getEditParam() can be dereferenced.
    i_strctEditJob = job && job->getEditParam() ? job : nullptr;
}

void BasicReversePanel::forceDisp()
{
    i_chkReverse->stopListener();
    i_chkReverse->setChecked(i_strctEditJob &&
                             i_strctEditJob->getEditParam()->getReverse().value_or(false));
    i_chkReverse->startListener();
    _setEnabled();
}

void BasicReversePanel::_setEnabled()
{
    i_chkReverse->setEnabled(i_strctEditJob != nullptr);
}

void BasicReversePanel::_updateReverse()
{
    if (!i_strctEditJob)
        return;
    jobmodel::XmlEdit &edit = *i_strctEditJob->getEditParam();
    const bool flag = i_chkReverse->isChecked();
    // A missing flag equals false, so clearing the box on such a job neither writes nor reports
    // anything.
    if (edit.getReverse().value_or(false) == flag)
        return;
    edit.setReverse(flag);
    i_mdtrBasic->reportChangeReverse();
}

} // namespace kelp::editor
