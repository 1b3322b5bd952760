// The multi ink-limit tab of profiles of major version 3 and above: per adjustable ink a primary
// and a tertiary limit, each a straight line from (0, 0) to an end point set by a slider (tenths
// of a percent) and a spinner (percent); the tertiary limit is stored relative to the primary
// one. The viewer shows the limits of all inks or of the selected ink. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QMap>

class QPushButton;
class QTabWidget;

namespace kelp::gui {
class ListPane;
class NumberSpinner;
class StoppableCheckBox;
class StoppableList;
class StoppableSlider;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::color {

class AbColorAdjustGroup;
class ColorMultiCurvePainter;
class CurveBaseViewerPainter;

// AbTabablePanel must stay first in the base list: it is the QWidget side, and moc expects the
// QObject-derived base before any other. The two interfaces add the calls declared below as
// overrides.
class MultiLimitCurvePanel final : public gui::AbTabablePanel,
                                   public IfColorAdjustContent,
                                   public IfMultiCurveData {
    Q_OBJECT

public:
    static constexpr const char *VWR_CRV = "pl______c";
    static constexpr const char *LBL_INKS = "lb___p136";
    static constexpr const char *LST_INKS = "lt501____";
    static constexpr const char *LBL_PRIMARY = "lb___c834";
    static constexpr const char *SDR_PRIMARY = "sd_____pr";
    static constexpr const char *SPI_PRIMARY = "sn_____pr";
    // The two unit labels share a stem and differ only in the last letter (p and t), which keeps
    // the keys distinct within the panel.
    static constexpr const char *LBL_PRIMARY_UNIT = "lb___u111p";
    static constexpr const char *LBL_TERTIARY = "lb___c866";
    static constexpr const char *SDR_TERTIARY = "sd_____te";
    static constexpr const char *SPI_TERTIARY = "sn_____te";
    static constexpr const char *LBL_TERTIARY_UNIT = "lb___u111t";
    static constexpr const char *CHK_DSP = "cb507p134";
    static constexpr const char *BTN_DFLT = "bt505o008";
    static constexpr const char *BTN_UNDO = "bt506o003";

    MultiLimitCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);
    ~MultiLimitCurvePanel() override;

    // Declaring this two-argument overload hides the repaint overloads inherited from QWidget, so
    // the using-declaration after it has to stay for plain update() calls to compile.
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    double getPrimaryPercent(int ink) const override;
    // The result may be empty, so a caller has to test it before reading the curve.
    std::optional<CurveData> getCurveData(int which, int ink) const override;
    void forceSetTarget(const PresetPtr &preset) override;
    void forceReflectProperty(const PresetPtr &destination) override;
    void forcePropertyUpdate() override;
    void forceDisp() override;

    // Defined out of line, unlike its neighbours, because the field is a ListPane, which is only
    // forward-declared here, and not the StoppableList returned.
    gui::StoppableList *getInkList() const;
    // The widget fields start as nullptr, so these getters return null until the widgets have been
    // created.
    gui::StoppableSlider *getPrimarySlider() const { return i_sdPrimary; }
    gui::StoppableSlider *getTertiarySlider() const { return i_sdTertiary; }
    gui::NumberSpinner *getPrimarySpinner() const { return i_snPrimary; }
    gui::NumberSpinner *getTertiarySpinner() const { return i_snTertiary; }
    // Empty is a separate state from ink 0, so test has_value() and not the number.
    std::optional<int> getTarget() const { return i_cdTarget; }

    void _processInkListSelectionChanged();
    void _processPrimaryColorAdjust();
    void _processPrimaryColorAdjustValue();
    void _processTertiaryColorAdjust();
    void _processTertiaryColorAdjustValue();
    void _processDefaultActionPerformed();
    void _processUndoActionPerformed();
    void _processDisplayAllInksChanged();

protected:
    void _layoutComponents() override;
    void _createComponents() override;

private:
    void _clearInkList();
    void _initInkList();
    void _stopListener();
    void _startListener();
    void _setSliderEnable(bool flag);
    void _setEnabled(bool flag);
    void _setPreValue(int ink, int index);
    void _setDefaultValue(int ink, int index);
    void _initInkMap();
    void _initDisplay();
    void _initCurvePainter();
    void _clearCurvePainter();
    // Either argument may be empty independently of the other, and an empty one is not the same as
    // a limit of 0.
    void _dispAdjustValue(std::optional<int> primary, std::optional<int> tertiary);
    void _dispAdjustTertialy();
    void _adjustTertiary();
    // Replaces the end point of the ink's limit index with y and re-interpolates it.
    void _storeEndPoint(int ink, int index, int y);
    // An empty result means that there is no end point to give; it must not be read as an end
    // point at 0.
    std::optional<int> _endPointY(int ink, int index) const;
    void _repaintViewer();

    double i_dSliderAdjust = 1.0;
    // QMap iterates in ascending key order, so a loop over this map runs by ink number and not by
    // order of insertion.
    QMap<int, QString> i_sInkName_m;
    QMap<int, QString> i_sCurvKey_1_2_m, i_sCtrlKey_1_2_m, i_sSuppKey_1_2_m;
    QMap<int, QString> i_sCurvKey_3_4_m, i_sCtrlKey_3_4_m, i_sSuppKey_3_4_m;
    // Has no initialiser here, so the constructor must set it before any method reads it.
    AbColorAdjustGroup *i_mdtrGrp;
    int i_valOutputDot = 1;
    PresetPtr i_propAdj;
    PresetPtr i_propPreAdj;
    std::optional<int> i_cdTarget;
    bool i_bDspAllCurv = true;
    // Shared ownership lets a painter outlive its removal from this list for as long as another
    // holder keeps it.
    QList<std::shared_ptr<ColorMultiCurvePainter>> i_paintCurve;
    std::shared_ptr<CurveBaseViewerPainter> i_paintCurveBase;

    gui::StrategicViewer *i_vwrCurve = nullptr;
    gui::ListPane *i_ltInks = nullptr;
    gui::StoppableSlider *i_sdPrimary = nullptr;
    gui::NumberSpinner *i_snPrimary = nullptr;
    gui::StoppableSlider *i_sdTertiary = nullptr;
    gui::NumberSpinner *i_snTertiary = nullptr;
    gui::StoppableCheckBox *i_cbAll = nullptr;
    QPushButton *i_btDefault = nullptr;
    QPushButton *i_btUndo = nullptr;
};

} // namespace kelp::color
