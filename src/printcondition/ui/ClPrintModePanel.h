// The print mode tab of colour jobs: the shared rows plus passes, special colour set, colour
// and clear-ink UV curing, halftone, smooth gradation and fast print, whose choices come from
// the device profile. GUI thread; owned by the lower tabbed pane of the frame.
#pragma once

#include "printcondition/ui/AbPrintModePanel.h"

namespace kelp::printcondition {

class ClPrintModePanel final : public AbPrintModePanel {
    Q_OBJECT

public:
    ClPrintModePanel(AbConditionsPanel *mediator, const QString &key, QTabWidget *tabPane);

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    QWidget *getClearPanel() const { return i_pnlClear; }

protected:
    void _createComponents() override;
    QStringList _rowOrder() const override;
    // true when the shown set differs from the stored one (which it then stores).
    bool _initSpColorset();
    void _initSmoothGradation();
    void _initPass(bool useDefault);
    void _initHalftone(bool useDefault);
    void _initFastPrint(bool useDefault);
    void _initColorUvIrradiation();
    // Shows the clear-ink rows. Without a clear ink in the special colour set the rows are
    // hidden, and with storeReset their values are reset in the document too: after the set
    // or the device profile changed, never when the document is only shown.
    void _initClearUvIrradiation(bool storeReset);
    bool _IsContainClear() const;

private:
    // High-speed marks of a profile's pass rows.
    static constexpr int kAlwaysFast = 1;
    static constexpr int kSelectable = 2;
    // The row of the pass list for a pass and fast-print setting: the first row of that pass
    // whose high-speed mark allows the setting, else the first row of that pass; -1 for none.
    static int _passRow(const QList<int> &passes, const QList<int> &speeds, int pass, bool fast);
    // The combo item of an illumination value: 0 for the panel setting (-1), else k + 1 for
    // the first model value k that equals it; -1 when none does.
    int _illuminationIndex(int value) const;
    // The illumination value of a combo index (-1 for the panel setting).
    int _illuminationValue(int index) const;

    QWidget *i_pnlClear = nullptr;
    QList<QWidget *> i_pnlIll_l;
};

} // namespace kelp::printcondition
