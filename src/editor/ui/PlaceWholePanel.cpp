/*
 * Ties one check box to the scan centring flag of a roll area document. forceSetTarget stores the
 * document and forceDisp shows its flag with the listener stopped, while a click goes through
 * update and _updateCentering into the document and then to the mediator.
 */
#include "editor/ui/PlaceWholePanel.h"

#include "editor/IfVrPlaceMediator.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/CheckBoxFactory.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlAreaV.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::editor {

PlaceWholePanel::PlaceWholePanel(ImageEditState *state, IfVrPlaceMediator *mediator,
                                 QWidget *parent)
    : gui::AbMappablePanel(QString::fromLatin1(KEY), parent), i_staImageEdit(state),
      i_mdtrPlace(mediator)
{
    // The check box has to exist before forceDisp uses it; with no document yet it starts
    // unchecked and disabled.
    _buildPanel();
    forceDisp();
}

PlaceWholePanel::~PlaceWholePanel() = default;

void PlaceWholePanel::_createComponents()
{
    i_chkCenter = gui::CheckBoxFactory::getInstance()->create(QString::fromLatin1(CHK_CENTER), this);
    i_mprCmp.addComponent(i_chkCenter);
}

void PlaceWholePanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(i_chkCenter, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
}

void PlaceWholePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    (void)event;
    // The event type is not examined, because _updateCentering ignores an event that leaves the
    // flag unchanged.
    if (source == nullptr || source->objectName() != QLatin1String(CHK_CENTER))
        return;
    try {
        _updateCentering();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void PlaceWholePanel::forceSetTarget(jobmodel::XmlAreaV *area)
{
    // The document is borrowed, so it must stay alive until another target or null is set. The
    // display follows only at the next forceDisp.
    i_prmArea = area;
}

void PlaceWholePanel::forceDisp()
{
    // Otherwise showing the stored flag could run update as though the operator had clicked.
    i_chkCenter->stopListener();
    i_chkCenter->setChecked(i_prmArea && i_prmArea->isScanCentering());
    i_chkCenter->startListener();
    _setEnabled();
}

void PlaceWholePanel::_setEnabled()
{
    i_chkCenter->setEnabled(i_prmArea != nullptr);
}

void PlaceWholePanel::_updateCentering()
{
    if (!i_prmArea)
        return;
    const bool flag = i_chkCenter->isChecked();
    if (i_prmArea->isScanCentering() == flag)
        return;
    // The flag is stored before the report, so the mediator can read the new value from the
    // document.
    i_prmArea->setScanCentering(flag);
    i_mdtrPlace->reportChangeCenter();
}

} // namespace kelp::editor
