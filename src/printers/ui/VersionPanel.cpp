/*
 * Drives the version tab from one table that pairs a label key and a field key with a status
 * getter. Creation, layout and display each walk that table, so the three stay in step. forceDisp
 * and the version status event both end in _disp, which clears the fields while no status is
 * ready.
 */
#include "printers/ui/VersionPanel.h"

#include "settings/AbPrnStat.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::printers {

namespace {

struct VersionRow {
    const char *sLabel;
    const char *sField;
    QString (settings::AbPrnStat::*pValue)() const;
};

const VersionRow c_versionRows[] = {
    {"lb___c301", "xf____301", &settings::AbPrnStat::getModelString},
    {"lb___c302", "xf____302", &settings::AbPrnStat::getEngineVersionString},
    {"lb___c303", "xf____303", &settings::AbPrnStat::getCommandString},
    {"lb___c304", "xf____304", &settings::AbPrnStat::getCommandVersionString},
};

} // namespace

VersionPanel::VersionPanel(const StatusTabArgs &args) : AbStatusPanel(args)
{
    // Called from this constructor because virtual calls made while the base is being constructed
    // would not reach this class's overrides.
    _buildPanel();
}

void VersionPanel::_createComponents()
{
    for (const VersionRow &row : c_versionRows)
        _createRow(row.sLabel, row.sField);
}

void VersionPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(1);
    for (const VersionRow &row : c_versionRows) {
        _layoutRow(grid, i_nRow, row.sLabel, row.sField, i_nRow == 0);
        ++i_nRow;
    }
    grid->setColumnStretch(1, 1);
    // Row 99 lies far below the four table rows and takes the spare height, which keeps them
    // together at the top.
    grid->setRowStretch(99, 1);
}

void VersionPanel::_disp()
{
    if (!_isStatusReady()) {
        _clearStatus();
        return;
    }
    for (const VersionRow &row : c_versionRows)
        _setField(row.sField, (i_statPrn.get()->*row.pValue)());
}

void VersionPanel::versionStatusChanged(const settings::PrnStatEvent &)
{
    try {
        if (_isCurrent())
            _disp();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::printers
