#include "layout/ui/VrTilePlacePanel.h"

#include "layout/IfTileMediator.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/StoppableCheckBox.h"

#include "jobmodel/XmlAreaV.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::layout {

VrTilePlacePanel::VrTilePlacePanel(IfVrTilePlaceMediator *mediator, const QString &key, QWidget *parent)
    : AbTilePlacePanel(key, parent), i_mdtrTile(mediator)
{
    _buildPanel();
    _fillPolicies();
    forceDisp();
}

VrTilePlacePanel::~VrTilePlacePanel() = default;

void VrTilePlacePanel::_createComponents()
{
    AbTilePlacePanel::_createComponents();
    i_chkCenter = gui::KeyedWidgets::check(i_mprCmp, QString::fromLatin1(CHK_CENTER), this);
}

void VrTilePlacePanel::_layoutComponents()
{
    AbTilePlacePanel::_layoutComponents();
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(i_chkCenter, 6, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
}

IfFlTilePlaceMediator *VrTilePlacePanel::_placeMediator() const
{
    return i_mdtrTile;
}

void VrTilePlacePanel::forceSetTarget(jobmodel::XmlAreaV *area, const JobPtr &job,
                                      editor::TilePlaceParam *place)
{
    AbTilePlacePanel::forceSetTarget(job, place);
    i_prmArea = area;
}

void VrTilePlacePanel::_dispMore()
{
    i_chkCenter->setChecked(i_prmArea && i_prmArea->isScanCentering());
}

void VrTilePlacePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (source != nullptr && source->objectName() == QLatin1String(CHK_CENTER)) {
        try {
            _updateCentering();
        } catch (...) {
            foundation::SimpleExceptionHandler::handleCurrent();
        }
        return;
    }
    AbTilePlacePanel::update(source, event);
}

void VrTilePlacePanel::_updateCentering()
{
    if (!i_prmArea || i_chkCenter->isChecked() == i_prmArea->isScanCentering())
        return;
    i_prmArea->setScanCentering(i_chkCenter->isChecked());
    i_mdtrTile->reportChangeCenter();
}

void VrTilePlacePanel::_setEnabled()
{
    AbTilePlacePanel::_setEnabled();
    i_chkCenter->setEnabled(i_prmArea != nullptr);
}

void VrTilePlacePanel::_stopListener()
{
    AbTilePlacePanel::_stopListener();
    i_chkCenter->stopListener();
}

void VrTilePlacePanel::_startListener()
{
    AbTilePlacePanel::_startListener();
    i_chkCenter->startListener();
}

} // namespace kelp::layout
