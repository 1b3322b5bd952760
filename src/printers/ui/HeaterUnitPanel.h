// One heater in the heater tab of a printer's status panel: its title, temperature and state.
// GUI thread; owned by the heater tab.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

namespace kelp::settings {
class AbPrnStat;
class AbPropPrnSetup;
} // namespace kelp::settings

namespace kelp::printers {

class HeaterUnitPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    static constexpr const char *LBL_TITLE = "lb_______";
    static constexpr const char *LBL_TEMP = "lb___c330";
    static constexpr const char *FLD_TEMP = "xf110____";
    static constexpr const char *LBL_STAT = "lb___c331";
    static constexpr const char *FLD_STAT = "xf111____";

    // heater: the index into the record's heater arrays, 0 to 3.
    HeaterUnitPanel(const QString &key, const QString &title,
                    std::shared_ptr<const settings::AbPrnStat> status,
                    std::shared_ptr<settings::AbPropPrnSetup> setup, int heater);

    virtual void forceDisp();
    virtual void forceClear();

    // The temperature text: empty while the heater reports a state other than 0 or no
    // temperature (-1), "s041" for 0, else the degrees and "u021".
    static QString queryTemperatureText(int state, int temperature);

    QString getTitle() const { return i_sTitle; }
    QString getTemperatureText() const;
    QString getStateText() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    QString i_sTitle;
    std::shared_ptr<const settings::AbPrnStat> i_statPrn;
    std::shared_ptr<settings::AbPropPrnSetup> i_propSetup;
    int i_idxHeater;
};

} // namespace kelp::printers
