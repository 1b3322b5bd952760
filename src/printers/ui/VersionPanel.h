// The version tab of a printer's status panel: the model text, engine version and the name and
// version of the command set the printer reports. One class for every model; shown only while
// the printer's port reads status. GUI thread.
#pragma once

#include "printers/ui/AbStatusPanel.h"

namespace kelp::printers {

class VersionPanel : public AbStatusPanel {
    Q_OBJECT

public:
    explicit VersionPanel(const StatusTabArgs &args);

    void forceDisp() override { _disp(); }
    void versionStatusChanged(const settings::PrnStatEvent &event) override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _disp();

private:
    int i_nRow = 0;
};

} // namespace kelp::printers
