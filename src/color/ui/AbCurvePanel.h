// The interactive tone-curve editor, base of every curve tab of the colour-adjust groups. It
// edits, for the target inks the operator selected, the control points of each ink's curve in
// the open preset: mouse picks, adds and drags points in the curve canvas, the keys move or
// delete the active point and step it along the curve, two spinners add or update a point.
// Every edit re-interpolates the ink's curve (straight or spline) and writes points and curve
// back into the preset; Default, Undo (to the state of the last update) and the previous-curve
// display complete it. The subclasses say which inks and preset keys a tab edits. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>
#include <QtCore/QMap>

#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kelp::gui {
class NumberSpinner;
class StoppableCheckBox;
class StoppableList;
class StrategicViewer;
} // namespace kelp::gui

namespace kelp::color {

class AbColorAdjustGroup;
class AbInterpolationAlgorithm;
class ColorAdjustCurvePainter;
class CurveBaseViewerPainter;
class CurveFocusAdapter;
class CurveKeyAdapter;
class CurveMotionPainter;
class CurveMouseAdapter;
class FramePainter;
class IfCurvePreset;

class AbCurvePanel : public gui::AbTabablePanel,
                     public IfColorAdjustContent,
                     public IfCurveControl,
                     public IfColorCurveData {
    Q_OBJECT

public:
    static constexpr const char *VWR_CURVE = "pl______c";
    static constexpr const char *LBL_INPUT = "lb___c815";
    static constexpr const char *SPN_INPUT = "sn500___i";
    static constexpr const char *LBL_OUTPUT = "lb___c816";
    static constexpr const char *SPN_OUTPUT = "sn501___o";
    static constexpr const char *BTN_UPDATE = "bt503o021";
    static constexpr const char *BTN_ADD = "bt504o006";
    static constexpr const char *LBL_INTERPOLATION = "lb___p114";
    static constexpr const char *RDO_SPLINE = "rb503p115";
    static constexpr const char *RDO_LINE = "rb504p116";
    static constexpr const char *CHK_PREVIOUS = "cb508p135";
    static constexpr const char *BTN_DEFAULT = "bt505o008";
    static constexpr const char *BTN_UNDO = "bt506o003";
    // The pick band around a point, in display units.
    static constexpr int PICK_RANGE = 7;

    ~AbCurvePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // IfCurveControl.
    void setControlPoint(const QPoint &point) override;
    void releaseControlPoint() override;
    void movingControlPoint(const QPoint &point) override;
    void moveUpControlPoint() override { _moveActiveControlPoint(0, 1); }
    void moveRightControlPoint() override { _moveActiveControlPoint(1, 0); }
    void moveLeftControlPoint() override { _moveActiveControlPoint(-1, 0); }
    void moveDownControlPoint() override { _moveActiveControlPoint(0, -1); }
    void lostCurveFocus() override;
    void gainedCurveFocus() override;
    void deleteActiveControlPoint() override;
    void changeActiveControlPointToRight() override;
    void changeActiveControlPointToLeft() override;

    // IfColorCurveData.
    std::optional<CurveData> getCurveData(int ink, bool previous) const override;
    std::optional<CurveControls> getControls(int ink) const override;
    std::optional<QPoint> getActiveCtrl(int ink) const override;

    // IfColorAdjustContent.
    void forceSetTarget(const PresetPtr &preset) override;
    void forcePropertyUpdate() override;
    void forceDisp() override {}

    virtual void enableControlEdit(bool flag);
    // Shows a point (display units) in the spinners; none blanks them.
    virtual void displayControlPoint(const std::optional<QPoint> &point);
    virtual void clearActiveCtrlAll();

    // For the tab's tests and the group.
    const QList<int> &getTargets() const { return i_cdTarget_l; }
    const QMap<int, QString> &getInkNames() const { return i_sInkName_m; }
    PresetPtr getPreset() const { return i_propAdj; }
    int getOutputDot() const { return i_valOutputDot; }
    bool isSpline() const;
    gui::StrategicViewer *_getViewer() const { return i_vwrCurve; }
    CurveMouseAdapter *getMouseAdapter() const { return i_lsnrMouse; }
    CurveKeyAdapter *getKeyAdapter() const { return i_lsnrKey; }
    CurveMotionPainter *getMotionPainter() const { return i_motionPaint.get(); }
    FramePainter *getFramePainter() const { return i_paintFrame.get(); }
    // Sets the targets directly (the ink lists do it from their selection).
    void setTargets(const QList<int> &inks);

protected:
    AbCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane);

    void _createComponents() override;
    void _layoutComponents() override;
    // The box of the ink list of a subclass, placed above the point controls; null for none.
    virtual QWidget *_createInkBox() { return nullptr; }

    virtual void _setEnabled(bool flag);
    virtual void _setDefault();
    // Shows type 1 (straight) or 2 (spline) in the radio buttons, stores it for every target
    // and makes it current; any other type selects neither. Then re-interpolates the targets.
    virtual void _selectInterpolationBtn(int type);
    virtual void _moveActiveControlPoint(int dx, int dy);
    // Opens the curves of a preset of any kind (null: none), as forceSetTarget does.
    void _openCurves(const std::shared_ptr<IfCurvePreset> &preset);
    virtual void _initInkMap() = 0;
    virtual void _initCurvePainter();
    virtual std::optional<CurveData> _getDefaultCurve(int ink) const = 0;
    virtual void _clearCurvePainter();
    // 0 or the input maximum when the old x is an end point, else the wanted x.
    int _endPointRule(int wanted, int oldX) const;
    // Recomputes the curves of every target ink.
    virtual void _transformSelectedCurve();
    virtual void _setActiveCtrl(int ink, const QPoint &point);
    // The arrow keys' step of the active control points, rightwards or leftwards.
    void _stepActiveControlPoint(bool toRight);
    virtual void _processUndoActionPerformed();
    virtual void _processSplineSupplementSelected();
    virtual void _processLineSupplementSelected();
    virtual void _processDisplayPreviousChanged();
    virtual void _processDefaultActionPerformed();
    virtual void _processControlUpdateActionPerformed();
    // Both spinners show a number (they are blank while no point is active).
    bool _isPointShown() const;
    virtual void _processControlAddActionPerformed();
    // The ink-list selection of a subclass: the selected display names become the targets.
    void _processInkSelection(const QStringList &selectedNames);
    // Copies the curve, points and type of every mapped ink into destination.
    void _copyInkKeys(const PresetPtr &destination) const;
    // Fills the four maps for these inks with the keys made by key(prefix, code).
    void _mapInk(int code, const QString &name, const QString &curveKey, const QString &ctrlKey,
                 const QString &suppKey);
    void _clearInkMap();

    // Re-interpolates one ink with the current algorithm and stores a result; the result.
    std::optional<CurveData> _recompute(int ink);
    int _inputMax() const;
    int _outputMax() const;
    void _repaintViewer();

    QList<int> i_cdTarget_l;
    QMap<int, QString> i_sInkName_m;
    QMap<int, QString> i_sCurvKey_m;
    QMap<int, QString> i_sCtrlKey_m;
    QMap<int, QString> i_sSuppKey_m;
    QMap<int, QPoint> i_ptActive_m;
    QList<int> i_cdInkMouse_l;
    AbColorAdjustGroup *i_mdtrGrp;
    int i_valOutputDot = 1;
    // The open colour preset (null for another kind), and the curves every edit goes through.
    PresetPtr i_propAdj;
    std::shared_ptr<IfCurvePreset> i_crvAdj;
    std::shared_ptr<IfCurvePreset> i_crvPreAdj;
    bool i_bDspAllCurv = true;
    bool i_bDspPrevCurv = true;
    std::unique_ptr<AbInterpolationAlgorithm> i_itpAlg;
    CurveMouseAdapter *i_lsnrMouse = nullptr;
    CurveKeyAdapter *i_lsnrKey = nullptr;
    CurveFocusAdapter *i_lsnrFocus = nullptr;
    QList<std::shared_ptr<ColorAdjustCurvePainter>> i_paintCurve;
    QList<std::shared_ptr<ColorAdjustCurvePainter>> i_paintPreCurve;
    std::shared_ptr<FramePainter> i_paintFrame;
    std::shared_ptr<CurveBaseViewerPainter> i_paintCurveBase;
    std::shared_ptr<CurveMotionPainter> i_motionPaint;

    gui::StrategicViewer *i_vwrCurve = nullptr;
    gui::NumberSpinner *i_snInput = nullptr;
    gui::NumberSpinner *i_snOutput = nullptr;
    QPushButton *i_btAdd = nullptr;
    QPushButton *i_btUpdate = nullptr;
    QButtonGroup *i_grpInterpolation = nullptr;
    gui::StoppableCheckBox *i_cbPrevious = nullptr;
    QPushButton *i_btDefault = nullptr;
    QPushButton *i_btUndo = nullptr;
};

} // namespace kelp::color
