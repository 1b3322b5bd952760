// The print-mode panel of colour jobs ("rip.info.ClPrintModeInfoPanel"): the common rows plus
// passes, special colour set, UV curing, clear ink, halftone, smooth gradation and fast print.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPrintModeInfoPanel.h"

namespace kelp::conditions {

class ClPrintModeInfoPanel : public AbPrintModeInfoPanel {
    Q_OBJECT

public:
    ClPrintModeInfoPanel(const QString &key, int printerNo,
                         std::shared_ptr<const settings::AbPropModel> model);
    ~ClPrintModeInfoPanel() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;
    // Whether the print parameters' special ink set holds a clear ink.
    bool _IsContainClear() const;
};

} // namespace kelp::conditions
