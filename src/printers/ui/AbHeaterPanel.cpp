/*
 * Builds one HeaterUnitPanel per entry of the unit list it is given and passes display and
 * clearing on to them. The order of that list decides the order on screen. A heater event
 * refreshes the tab through forceDisp, which either updates every unit or, while the status is not
 * ready, clears them all.
 */
#include "printers/ui/AbHeaterPanel.h"

#include "printers/ui/HeaterUnitPanel.h"

#include "settings/AbPrnStat.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::printers {

// The last value is the heater index handed to the unit panel, 0 to 3. It is independent of the
// grid row: a model with only PRINT shows heater 1 in row 0.
const AbHeaterPanel::Unit AbHeaterPanel::PRE{PNL_PRE, "p403", 0};
const AbHeaterPanel::Unit AbHeaterPanel::PRINT{PNL_PRN, "p404", 1};
const AbHeaterPanel::Unit AbHeaterPanel::AFTER{PNL_AFT, "p405", 2};
const AbHeaterPanel::Unit AbHeaterPanel::EXTERNAL{PNL_EXT, "p406", 3};

AbHeaterPanel::AbHeaterPanel(const StatusTabArgs &args, const QList<Unit> &units)
    : AbStatusPanel(args), i_oUnit_l(units)
{
    // The unit list is stored first because _createComponents loops over it.
    _buildPanel();
}

void AbHeaterPanel::_createComponents()
{
    for (const Unit &unit : std::as_const(i_oUnit_l)) {
        auto *panel = new HeaterUnitPanel(
            QString::fromLatin1(unit.sKey),
            foundation::LiteralLocalizer::getString(QString::fromLatin1(unit.sTitle)), i_statPrn,
            i_propSetup, unit.iHeater);
        i_mprCmp.addComponent(panel);
        // This list keeps creation order, which _layoutComponents turns into grid rows.
        i_htrUnit_l.append(panel);
    }
}

void AbHeaterPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(3, 5, 3, 1);
    grid->setVerticalSpacing(1);
    for (int row = 0; row < i_htrUnit_l.size(); ++row)
        grid->addWidget(i_htrUnit_l[row], row, 0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(99, 1);
}

void AbHeaterPanel::forceDisp()
{
    if (!_isStatusReady()) {
        _clearStatus();
        return;
    }
    for (HeaterUnitPanel *unit : std::as_const(i_htrUnit_l))
        unit->forceDisp();
}

void AbHeaterPanel::_clearStatus()
{
    // The base class clears its own part; the unit panels are then cleared one by one.
    AbStatusPanel::_clearStatus();
    for (HeaterUnitPanel *unit : std::as_const(i_htrUnit_l))
        unit->forceClear();
}

void AbHeaterPanel::heaterStatusChanged(const settings::PrnStatEvent &)
{
    try {
        if (_isCurrent())
            forceDisp();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::printers
