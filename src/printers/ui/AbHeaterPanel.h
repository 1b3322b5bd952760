// The heater tab of a printer's status panel: one unit (title, temperature, state) per heater
// of the model, in the model's order. Made only for the models with heater classes, while the
// port reads status and the model's heaters are adjustable. GUI thread.
#pragma once

#include "printers/ui/AbStatusPanel.h"

#include <QtCore/QList>

namespace kelp::printers {

class HeaterUnitPanel;

class AbHeaterPanel : public AbStatusPanel {
    Q_OBJECT

public:
    static constexpr const char *PNL_PRE = "pl____pre";
    static constexpr const char *PNL_PRN = "pn____prn";
    static constexpr const char *PNL_AFT = "pn____aft";
    static constexpr const char *PNL_EXT = "pn____ext";

    // One unit of a model: its key, title key and heater index.
    struct Unit {
        const char *sKey;
        const char *sTitle;
        int iHeater;
    };
    // The pre-heater, print heater, after-heater and external heater.
    static const Unit PRE;
    static const Unit PRINT;
    static const Unit AFTER;
    static const Unit EXTERNAL;

    AbHeaterPanel(const StatusTabArgs &args, const QList<Unit> &units);

    void forceDisp() override;
    void heaterStatusChanged(const settings::PrnStatEvent &event) override;

    const QList<HeaterUnitPanel *> &getUnits() const { return i_htrUnit_l; }

protected:
    void _clearStatus() override;
    void _createComponents() override;
    void _layoutComponents() override;

private:
    QList<Unit> i_oUnit_l;
    QList<HeaterUnitPanel *> i_htrUnit_l;
};

} // namespace kelp::printers
