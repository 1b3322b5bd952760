/*
 * Shows the general state of a printer in two fixed rows and two optional ones. Creation, layout
 * and display test the same conditions, _hasWiper() and i_sHeadGapLabel, so an optional field is
 * filled only if it was made; a further optional row needs its test in all three places.
 */
#include "printers/ui/AbGeneralPanel.h"

#include "settings/AbPrnStat.h"
#include "settings/AbPropModel.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtWidgets/QGridLayout>

namespace kelp::printers {

AbGeneralPanel::AbGeneralPanel(const StatusTabArgs &args, const char *headGapLabel)
    : AbStatusPanel(args), i_sHeadGapLabel(headGapLabel)
{
    // _createComponents and _layoutComponents read the label, so it is set beforehand in the
    // initialiser list. Only the pointer is kept: the text must outlive the panel.
    _buildPanel();
}

bool AbGeneralPanel::_hasWiper() const
{
    return i_propModel
        && i_propModel->getBoolean(QString::fromLatin1(settings::AbPropModel::KEY_S_HEAD_WIPER));
}

void AbGeneralPanel::_createComponents()
{
    _createRow(LBL_STAT, FLD_STAT);
    _createRow(LBL_LENGTH, FLD_LENGTH);
    if (_hasWiper())
        _createRow(LBL_WIPER, FLD_WIPER);
    if (i_sHeadGapLabel)
        _createRow(i_sHeadGapLabel, FLD_HEAD_GAP);
}

void AbGeneralPanel::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(1);
    _layoutRow(grid, i_nRow++, LBL_STAT, FLD_STAT, true);
    _layoutRow(grid, i_nRow++, LBL_LENGTH, FLD_LENGTH, false);
    // With a wiper the head gap lands in grid row 3, without one in row 2.
    if (_hasWiper())
        _layoutRow(grid, i_nRow++, LBL_WIPER, FLD_WIPER, false);
    if (i_sHeadGapLabel)
        _layoutRow(grid, i_nRow++, i_sHeadGapLabel, FLD_HEAD_GAP, false);
    grid->setColumnStretch(1, 1);
    // The empty row 99 takes the spare height and keeps the others at the top.
    grid->setRowStretch(99, 1);
}

void AbGeneralPanel::forceDisp()
{
    if (!i_statPrn)
        return;
    // Clearing keeps values of an earlier reading from passing for current ones.
    if (!i_statPrn->isStatusReady()) {
        _clearStatus();
        return;
    }
    _setField(FLD_STAT, i_statPrn->getEngineStatusString());
    _setField(FLD_LENGTH, i_statPrn->getPrintLengthString());
    if (_hasWiper())
        _setField(FLD_WIPER, i_statPrn->getWiperStatusString());
    if (i_sHeadGapLabel)
        _setField(FLD_HEAD_GAP, i_statPrn->getHeadGapString());
}

void AbGeneralPanel::generalStatusChanged(const settings::PrnStatEvent &)
{
    try {
        if (_isCurrent())
            forceDisp();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

} // namespace kelp::printers
