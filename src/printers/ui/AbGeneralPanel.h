// The general tab of a printer's status panel: engine state, printed length, the wiper state
// where the model has a head wiper, and the head gap on the models that report it. The model
// families differ only in that last row (see StatusPanelFactory for which model takes which).
// GUI thread.
#pragma once

#include "printers/ui/AbStatusPanel.h"

class QGridLayout;

namespace kelp::printers {

class AbGeneralPanel : public AbStatusPanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_STAT = "lb___c830";
    static constexpr const char *FLD_STAT = "xf____830";
    static constexpr const char *LBL_LENGTH = "lb___c310";
    static constexpr const char *FLD_LENGTH = "xf____310";
    static constexpr const char *LBL_WIPER = "lb___c314";
    static constexpr const char *FLD_WIPER = "xf____314";
    static constexpr const char *FLD_HEAD_GAP = "xf____317";

    // headGapLabel: the label key of the head-gap row, nullptr for a family without one.
    AbGeneralPanel(const StatusTabArgs &args, const char *headGapLabel);
    explicit AbGeneralPanel(const StatusTabArgs &args) : AbGeneralPanel(args, nullptr) {}

    void forceDisp() override;
    void generalStatusChanged(const settings::PrnStatEvent &event) override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    bool _hasWiper() const;

    const char *i_sHeadGapLabel;
    int i_nRow = 0;
};

} // namespace kelp::printers
