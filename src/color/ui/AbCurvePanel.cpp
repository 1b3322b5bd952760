/*
 * Lets an operator edit per-ink curves held in a preset, where control points are the source and
 * the drawn curve is derived from them. Canvas listeners and the buttons routed through update()
 * change points in i_crvAdj, then _recompute() runs the current algorithm and stores the resulting
 * curve. Painters read the result back through the panel's getters. Points are stored in preset
 * output units, while the mouse and the spinners work in display units, with i_valOutputDot as the
 * factor between them. _openCurves() must set that factor and the ink maps before the curve
 * painters are made.
 */
#include "color/ui/AbCurvePanel.h"

#include "color/AbInterpolationAlgorithm.h"
#include "color/ui/ColorCurveAdapters.h"
#include "color/ui/ColorCurvePainters.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/CurvePresetAccess.h"

#include "printsettings/AbPropCurve.h"

#include "foundation/logging/ColorLiteral.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableRadioButton.h"
#include "gui/ui/StrategicViewer.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace kelp::color {

namespace {
namespace curvepanel {

// These match what _openCurves() works out for a preset of 256 by 256 elements: 256 + 6 = 262 for
// the canvas and 256 - 1 = 255 for the mouse area.
constexpr int NO_PRESET_VIEWER = 262;
constexpr int NO_PRESET_AREA = 255;

} // namespace curvepanel
} // namespace

// The straight algorithm is set at once because _recompute() uses i_itpAlg without a null check;
// later changes replace the object and never leave it empty.
AbCurvePanel::AbCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group),
      i_itpAlg(std::make_unique<InterpolationStraight>())
{
}

// Defined here because i_itpAlg is a unique_ptr to a type that the header only forward-declares;
// destroying it needs the full definition included above.
AbCurvePanel::~AbCurvePanel() = default;

void AbCurvePanel::_createComponents()
{
    i_vwrCurve = ColorWidgets::viewer(i_mprCmp, QLatin1String(VWR_CURVE),
                                      curvepanel::NO_PRESET_VIEWER, curvepanel::NO_PRESET_VIEWER);
    // The canvas must be able to take focus by a click, since the arrow and delete keys reach the
    // panel through the canvas's key listener.
    i_vwrCurve->setFocusPolicy(Qt::ClickFocus);
    i_paintCurveBase = std::make_shared<CurveBaseViewerPainter>(258, QPoint(1, 1));
    i_paintFrame = std::make_shared<FramePainter>(260);
    i_motionPaint = std::make_shared<CurveMotionPainter>(i_vwrCurve, QPoint(2, 2));
    i_vwrCurve->addPainter(i_paintCurveBase);
    i_vwrCurve->addPainter(i_paintFrame);
    i_vwrCurve->addOverlayPainter(i_motionPaint);
    i_lsnrMouse = new CurveMouseAdapter(this, this);
    i_lsnrMouse->setArea(QSize(curvepanel::NO_PRESET_AREA, curvepanel::NO_PRESET_AREA));
    i_lsnrKey = new CurveKeyAdapter(this, this);
    i_lsnrFocus = new CurveFocusAdapter(this, this);
    i_vwrCurve->addMouseListener(i_lsnrMouse);
    i_vwrCurve->addKeyListener(i_lsnrKey);
    i_vwrCurve->installEventFilter(i_lsnrFocus);

    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_INPUT));
    i_snInput = ColorWidgets::spinner(i_mprCmp, QLatin1String(SPN_INPUT), this, 0, 3, 0, 255);
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_OUTPUT));
    i_snOutput = ColorWidgets::spinner(i_mprCmp, QLatin1String(SPN_OUTPUT), this, 0, 3, 0, 255);
    i_btUpdate = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UPDATE), this);
    i_btAdd = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_ADD), this);
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_INTERPOLATION));
    i_grpInterpolation = ColorWidgets::radios(
        i_mprCmp, {QLatin1String(RDO_SPLINE), QLatin1String(RDO_LINE)}, this, this);
    i_cbPrevious = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_PREVIOUS), this);
    i_btDefault = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_DEFAULT), this);
    i_btUndo = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UNDO), this);
}

void AbCurvePanel::_layoutComponents()
{
    auto *controls = new QVBoxLayout();
    // A subclass without an ink list returns null, and the column then starts with the point
    // controls.
    if (QWidget *inks = _createInkBox())
        controls->addWidget(inks);

    auto *pointBox = new QGroupBox(this);
    auto *pointGrid = new QGridLayout(pointBox);
    pointGrid->addWidget(i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_INPUT)), 0, 0);
    pointGrid->addWidget(i_snInput, 0, 1);
    pointGrid->addWidget(i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_OUTPUT)), 1, 0);
    pointGrid->addWidget(i_snOutput, 1, 1);
    pointGrid->addWidget(i_btUpdate, 2, 0);
    pointGrid->addWidget(i_btAdd, 2, 1);
    controls->addWidget(pointBox);

    auto *typeBox = new QGroupBox(this);
    auto *typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(i_mprCmp.getComponentAs<QLabel>(QLatin1String(LBL_INTERPOLATION)));
    typeLayout->addWidget(ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_SPLINE)));
    typeLayout->addWidget(ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_LINE)));
    controls->addWidget(typeBox);
    controls->addWidget(i_cbPrevious);

    auto *buttons = new QHBoxLayout();
    buttons->addWidget(i_btDefault);
    buttons->addWidget(i_btUndo);
    controls->addLayout(buttons);
    controls->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    // The canvas has a fixed size that changes with the preset, so it is pinned to the top left
    // and the stretch after it takes the spare width.
    layout->addWidget(i_vwrCurve, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch(1);
}

// Routes widget events by object name. The spinners have no branch, so a changed number has no
// effect until Add or Update reads it.
void AbCurvePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    // Switching from spline to line can report both a deselection and a selection. Only the
    // selection may run a handler, or the button being left would store its own type again. The
    // check box ignores this flag because its handler reads the box's state.
    const bool selected = event.eType != gui::ComponentEvent::Type::ItemDeselected;
    if (name == QLatin1String(BTN_UPDATE))
        _processControlUpdateActionPerformed();
    else if (name == QLatin1String(BTN_ADD))
        _processControlAddActionPerformed();
    else if (name == QLatin1String(RDO_SPLINE) && selected)
        _processSplineSupplementSelected();
    else if (name == QLatin1String(RDO_LINE) && selected)
        _processLineSupplementSelected();
    else if (name == QLatin1String(CHK_PREVIOUS))
        _processDisplayPreviousChanged();
    else if (name == QLatin1String(BTN_DEFAULT))
        _processDefaultActionPerformed();
    else if (name == QLatin1String(BTN_UNDO))
        _processUndoActionPerformed();
}

int AbCurvePanel::_inputMax() const
{
    return i_crvAdj ? i_crvAdj->getInputMax() : 255;
}

int AbCurvePanel::_outputMax() const
{
    return i_crvAdj ? i_crvAdj->getOutputMax() : 255;
}

// Keeps the two end points at their x while their y stays free. With an input maximum of 255, an
// old x of 0 and a wanted 12 give 0, an old 255 and a wanted 240 give 255, and an old 100 and a
// wanted 120 give 120.
int AbCurvePanel::_endPointRule(int wanted, int oldX) const
{
    if (oldX == 0)
        return 0;
    if (oldX == _inputMax())
        return _inputMax();
    return wanted;
}

// Judged from the algorithm object and not from the radio buttons, because both buttons can be
// unchecked while an algorithm is still in force.
bool AbCurvePanel::isSpline() const
{
    return dynamic_cast<const InterpolationSpline *>(i_itpAlg.get()) != nullptr;
}

// Replaces the list and nothing else: active points, radio buttons and canvas stay as they are,
// unlike in _processInkSelection().
void AbCurvePanel::setTargets(const QList<int> &inks)
{
    i_cdTarget_l = inks;
}

// Call this after the ink's points have been changed in the preset. When the algorithm gives no
// curve or an empty one, the stored curve is kept and the caller gets nullopt, which tells it not
// to hand a curve to the motion painter.
std::optional<CurveData> AbCurvePanel::_recompute(int ink)
{
    if (!i_crvAdj)
        return std::nullopt;
    const QString ctrlKey = i_sCtrlKey_m.value(ink);
    std::optional<CurveData> curve =
        i_itpAlg->calcCurve(i_crvAdj->getControls(ctrlKey), _inputMax(), _outputMax());
    if (curve && !curve->isEmpty())
        i_crvAdj->setCurve(i_sCurvKey_m.value(ink), curve);
    else
        curve.reset();
    return curve;
}

void AbCurvePanel::_repaintViewer()
{
    i_vwrCurve->getCanvas().invalidate();
    i_vwrCurve->update();
}

// Starts a drag at a click given in display units. For each target ink it first tries to pick up
// existing points near the click and, failing that, adds a point if the click is near the ink's
// curve. Inks that got a point go into i_cdInkMouse_l, which movingControlPoint() then follows
// until releaseControlPoint() empties it.
void AbCurvePanel::setControlPoint(const QPoint &p)
{
    i_vwrCurve->setFocus(Qt::MouseFocusReason);
    // Done before the guard and the search, so a click that hits nothing still drops the earlier
    // active points and blanks the spinners.
    clearActiveCtrlAll();
    if (!i_crvAdj || i_cdTarget_l.isEmpty())
        return;
    const int s = i_valOutputDot;
    // The band is scaled to preset units and excludes both limits. With s = 4 and a click at y
    // 100, stored values above 372 and below 428 match.
    const auto inBand = [&](int y) {
        return (p.y() - PICK_RANGE) * s < y && y < (p.y() + PICK_RANGE) * s;
    };
    for (int ink : std::as_const(i_cdTarget_l)) {
        const QString ctrlKey = i_sCtrlKey_m.value(ink);
        const CurveControls controls = i_crvAdj->getControls(ctrlKey).value_or(CurveControls());
        std::optional<QPoint> picked;
        // The scan reads a snapshot, so deleting and setting points in the preset does not disturb
        // it. It runs from left to right over 7 units on each side, and when several points match,
        // the rightmost one ends up in picked.
        for (int d = -PICK_RANGE; d <= PICK_RANGE; ++d) {
            const auto found = controls.constFind(p.x() + d);
            if (found == controls.cend() || !inBand(found->y()))
                continue;
            const QPoint c = *found;
            (void)i_crvAdj->deleteControl(ctrlKey, c.x());
            // A picked point jumps to the x of the click but keeps its own y; an end point keeps
            // both.
            const QPoint moved(_endPointRule(p.x(), c.x()), c.y());
            i_crvAdj->setControl(ctrlKey, moved);
            // Several points of one ink can match, and the ink must still be listed only once.
            if (!i_cdInkMouse_l.contains(ink))
                i_cdInkMouse_l.append(ink);
            picked = moved;
        }
        if (!picked) {
            const QPoint added(p.x(), p.y() * s);
            const std::optional<CurveData> curve = i_crvAdj->getCurve(i_sCurvKey_m.value(ink));
            // The range tests come before at(), which needs a valid index. A click away from the
            // curve leaves this ink untouched, while other targets may still react.
            if (!curve || p.x() < 0 || p.x() >= curve->size() || !inBand(curve->at(p.x())))
                continue;
            i_crvAdj->setControl(ctrlKey, added);
            if (!i_cdInkMouse_l.contains(ink))
                i_cdInkMouse_l.append(ink);
            picked = added;
        }
        // The point becomes active only when a curve came out. movingControlPoint() skips inks
        // without an active point, so such an ink is not dragged.
        if (const std::optional<CurveData> curve = _recompute(ink)) {
            _setActiveCtrl(ink, *picked);
            i_motionPaint->setPreCurve(ink, *curve, *picked);
        }
        // The spinners are shared by all inks, so with several targets they end up showing the
        // point of the last ink handled.
        displayControlPoint(QPoint(picked->x(), picked->y() / s));
    }
    _repaintViewer();
}

// One step of a drag: each dragged ink's active point is taken out, checked against the other
// points, put back at the mouse position and its curve redrawn through i_motionPaint, without the
// full repaint the other edits use.
void AbCurvePanel::movingControlPoint(const QPoint &p)
{
    if (!i_crvAdj || i_cdInkMouse_l.isEmpty())
        return;
    const int s = i_valOutputDot;
    QList<int> aside;
    for (int ink : std::as_const(i_cdInkMouse_l)) {
        const auto active = i_ptActive_m.constFind(ink);
        if (active == i_ptActive_m.cend())
            continue;
        const QPoint a = *active;
        // The point is removed before the check so that it cannot count as its own neighbour, and
        // so that its old position does not remain beside the new one.
        const QString ctrlKey = i_sCtrlKey_m.value(ink);
        (void)i_crvAdj->deleteControl(ctrlKey, a.x());
        const bool interior = a.x() != 0 && a.x() != _inputMax();
        if (interior) {
            const int low = std::min(a.x(), p.x());
            const int high = std::max(a.x(), p.x());
            const CurveControls rest = i_crvAdj->getControls(ctrlKey).value_or(CurveControls());
            // Going from x 100 to 120, a neighbour at 110 counts as crossed. The range includes
            // its low end but not its high end, so a purely vertical move gives an empty range and
            // never counts as a crossing.
            const auto crossed = std::any_of(rest.keyBegin(), rest.keyEnd(),
                                             [&](int x) { return low <= x && x < high; });
            if (crossed) {
                // An interior point dragged across a neighbour is given up: it is already deleted
                // and is not put back. The ink is only noted here because i_cdInkMouse_l is being
                // iterated and must not change yet.
                aside.append(ink);
                continue;
            }
        }
        const QPoint n(_endPointRule(p.x(), a.x()), p.y() * s);
        i_crvAdj->setControl(ctrlKey, n);
        _setActiveCtrl(ink, n);
        if (const std::optional<CurveData> curve = _recompute(ink))
            i_motionPaint->redrawCurve(ink, *curve, n);
        displayControlPoint(QPoint(n.x(), n.y() / s));
    }
    // These inks leave the drag, so moving the mouse back does not bring their point back. Their
    // curves are made again from the points that remain and drawn without an active point.
    for (int ink : std::as_const(aside)) {
        i_cdInkMouse_l.removeAll(ink);
        i_ptActive_m.remove(ink);
        if (const std::optional<CurveData> curve = _recompute(ink))
            i_motionPaint->redrawCurve(ink, *curve, std::nullopt);
    }
}

// Points and curves were already stored during the drag, so only the drag state is dropped.
// i_ptActive_m stays, which lets the keys and Update go on working on the same points.
void AbCurvePanel::releaseControlPoint()
{
    i_cdInkMouse_l.clear();
    i_motionPaint->clearPreCurve();
    _repaintViewer();
}

// Moves the active point of every ink that has one by a step in display units. Unlike a drag, a
// blocked step leaves the point where it is instead of removing it.
void AbCurvePanel::_moveActiveControlPoint(int dx, int dy)
{
    if (!i_crvAdj || i_ptActive_m.isEmpty())
        return;
    const int s = i_valOutputDot;
    // A copy of the keys, because _setActiveCtrl() writes to the map inside the loop.
    const QList<int> inks = i_ptActive_m.keys();
    for (int ink : inks) {
        const QPoint a = i_ptActive_m.value(ink);
        const QString ctrlKey = i_sCtrlKey_m.value(ink);
        (void)i_crvAdj->deleteControl(ctrlKey, a.x());
        const int wanted = a.x() + dx;
        const bool end = a.x() == 0 || a.x() == _inputMax();
        int x = wanted;
        if (end) {
            x = a.x();
        } else {
            const int low = std::min(a.x(), wanted);
            const int high = std::max(a.x(), wanted);
            const CurveControls rest = i_crvAdj->getControls(ctrlKey).value_or(CurveControls());
            // Both limits count here, so a point stops beside its neighbour: at 99 with another
            // point at 100, a step right leaves x at 99.
            if (std::any_of(rest.keyBegin(), rest.keyEnd(),
                            [&](int cx) { return low <= cx && cx <= high; }))
                x = a.x();
        }
        // With s = 4 and an output maximum of 1020, a step up from 1018 would give 1022 and is
        // held at 1020.
        const int y = std::clamp(a.y() + dy * s, 0, _outputMax());
        const QPoint n(x, y);
        i_crvAdj->setControl(ctrlKey, n);
        _setActiveCtrl(ink, n);
        (void)_recompute(ink);
        displayControlPoint(QPoint(n.x(), n.y() / s));
    }
    _repaintViewer();
}

void AbCurvePanel::deleteActiveControlPoint()
{
    if (!i_crvAdj || i_ptActive_m.isEmpty())
        return;
    // An end point stays, but its ink's curve is still made again from the points.
    for (auto it = i_ptActive_m.cbegin(); it != i_ptActive_m.cend(); ++it) {
        if (it->x() != 0 && it->x() != _inputMax())
            (void)i_crvAdj->deleteControl(i_sCtrlKey_m.value(it.key()), it->x());
        (void)_recompute(it.key());
    }
    // Must wait until after the loop, which iterates the map that this call empties.
    clearActiveCtrlAll();
    _repaintViewer();
}

void AbCurvePanel::changeActiveControlPointToRight()
{
    _stepActiveControlPoint(true);
}

void AbCurvePanel::changeActiveControlPointToLeft()
{
    _stepActiveControlPoint(false);
}

void AbCurvePanel::_stepActiveControlPoint(bool toRight)
{
    if (!i_crvAdj)
        return;
    // With no point active, each target ink's first (rightwards) or last (leftwards) point
    // becomes active; otherwise each active point passes to its neighbour on that side.
    const bool start = i_ptActive_m.isEmpty();
    // In the second case this is a copy of the keys, so the loop can change the active points as
    // it goes.
    const QList<int> inks = start ? i_cdTarget_l : i_ptActive_m.keys();
    for (int ink : inks) {
        const CurveControls controls =
            i_crvAdj->getControls(i_sCtrlKey_m.value(ink)).value_or(CurveControls());
        auto next = controls.cend();
        if (start) {
            if (!controls.isEmpty())
                next = toRight ? controls.cbegin() : std::prev(controls.cend());
        } else {
            // Both searches are strict, so the current point is never found again. With points at
            // 0, 100 and 255 and 100 active, right finds 255; left finds 100 as the lower bound
            // and steps back to 0.
            const int x = i_ptActive_m.value(ink).x();
            if (toRight)
                next = controls.upperBound(x);
            else if (auto below = controls.lowerBound(x); below != controls.cbegin())
                next = std::prev(below);
        }
        // Reached when the ink has no points or no neighbour on that side; an active point at the
        // edge then stays active, without wrapping round.
        if (next == controls.cend())
            continue;
        _setActiveCtrl(ink, *next);
        displayControlPoint(QPoint(next->x(), next->y() / i_valOutputDot));
    }
    _repaintViewer();
}

void AbCurvePanel::lostCurveFocus()
{
    i_paintFrame->frameOFF();
    _repaintViewer();
}

void AbCurvePanel::gainedCurveFocus()
{
    i_paintFrame->frameON();
    _repaintViewer();
}

// While i_bDspAllCurv is set, curves of inks that are not targets are given out too. The previous
// curve also needs the check box state and the saved copy.
std::optional<CurveData> AbCurvePanel::getCurveData(int ink, bool previous) const
{
    if (!i_crvAdj || !(i_bDspAllCurv || i_cdTarget_l.contains(ink)))
        return std::nullopt;
    if (previous) {
        if (!i_bDspPrevCurv || !i_crvPreAdj)
            return std::nullopt;
        return i_crvPreAdj->getCurve(i_sCurvKey_m.value(ink));
    }
    return i_crvAdj->getCurve(i_sCurvKey_m.value(ink));
}

// Limited to the targets whatever i_bDspAllCurv says, so other inks can have a visible curve but
// offer no points.
std::optional<CurveControls> AbCurvePanel::getControls(int ink) const
{
    if (!i_crvAdj || !i_cdTarget_l.contains(ink))
        return std::nullopt;
    return i_crvAdj->getControls(i_sCtrlKey_m.value(ink));
}

// The y of the result is in preset units and must be divided by i_valOutputDot before it goes to
// the spinners.
std::optional<QPoint> AbCurvePanel::getActiveCtrl(int ink) const
{
    const auto found = i_ptActive_m.constFind(ink);
    if (found == i_ptActive_m.cend())
        return std::nullopt;
    return *found;
}

void AbCurvePanel::forceSetTarget(const PresetPtr &preset)
{
    i_propAdj = preset;
    _openCurves(CurvePresetOf<printsettings::AbPropCurve>::of(preset));
}

// Switches the editor to another preset or to none. Drag and active points are dropped first,
// since they refer to points of the preset being left.
void AbCurvePanel::_openCurves(const std::shared_ptr<IfCurvePreset> &preset)
{
    i_crvAdj = preset;
    i_cdInkMouse_l.clear();
    i_ptActive_m.clear();
    QSize viewer(curvepanel::NO_PRESET_VIEWER, curvepanel::NO_PRESET_VIEWER);
    if (preset) {
        // This copy is the state that Undo restores and that the previous-curve display shows, so
        // edits to i_crvAdj must not go through it.
        i_crvPreAdj = preset->copy();
        // The minimum of 2 keeps the divisor totalOut - 1 from being zero.
        const int totalOut = std::max(2, preset->getOutputElements());
        const int totalIn = std::max(2, preset->getInputElements());
        // Preset units per display unit, rounded down: 1020 over 256 elements gives 1020 / 255 =
        // 4. The lower limit of 1 matters because other methods divide by this value.
        i_valOutputDot = std::max(1, preset->getOutputMax() / (totalOut - 1));
        _setEnabled(true);
        // The map comes first, because _initCurvePainter() makes its painters from the inks found
        // in it.
        _initInkMap();
        _initCurvePainter();
        viewer = QSize(totalIn + 6, totalOut + 6);
        i_snInput->setMaximum(preset->getInputMax());
        i_snOutput->setMaximum(preset->getOutputMax() / i_valOutputDot);
        i_lsnrMouse->setArea(QSize(totalIn - 1, totalOut - 1));
        i_paintFrame->setCanvasSize(totalIn + 4);
        i_paintCurveBase->setCanvasSize(totalIn + 2);
    } else {
        _setEnabled(false);
        i_crvPreAdj.reset();
        // Removes the curve painters only; the base and the frame stay, so an empty canvas is
        // still drawn.
        _clearCurvePainter();
        i_valOutputDot = 1;
        i_snInput->setMaximum(255);
        i_snOutput->setMaximum(255);
        i_lsnrMouse->setArea(QSize(curvepanel::NO_PRESET_AREA, curvepanel::NO_PRESET_AREA));
        i_paintFrame->setCanvasSize(260);
        i_paintCurveBase->setCanvasSize(258);
    }
    i_motionPaint->setOutputDotValue(i_valOutputDot);
    i_vwrCurve->setFixedSize(viewer);
    i_vwrCurve->setPreferredSize(viewer);
    _setDefault();
    _repaintViewer();
}

// Moves the Undo state forward: from here on, Undo and the previous curve refer to the curves as
// they are now.
void AbCurvePanel::forcePropertyUpdate()
{
    if (i_crvAdj)
        i_crvPreAdj = i_crvAdj->copy();
    _repaintViewer();
}

void AbCurvePanel::enableControlEdit(bool flag)
{
    i_snInput->setEnabled(flag);
    i_snOutput->setEnabled(flag);
    i_btAdd->setEnabled(flag);
    i_btUpdate->setEnabled(flag);
}

// The listeners are off while the fields change, so showing a point is not taken for input. The
// caller must already have converted y to display units.
void AbCurvePanel::displayControlPoint(const std::optional<QPoint> &point)
{
    i_snInput->stopListener();
    i_snOutput->stopListener();
    if (point) {
        i_snInput->setValue(point->x());
        i_snOutput->setValue(point->y());
    } else {
        // Blank fields: Add and Update then have no point to put (the spinner keeps its last
        // number behind an empty field).
        i_snInput->getTextField()->clear();
        i_snOutput->getTextField()->clear();
    }
    i_snInput->startListener();
    i_snOutput->startListener();
}

void AbCurvePanel::clearActiveCtrlAll()
{
    i_ptActive_m.clear();
    displayControlPoint(std::nullopt);
}

void AbCurvePanel::_setEnabled(bool flag)
{
    enableControlEdit(flag);
    for (QAbstractButton *button : i_grpInterpolation->buttons())
        button->setEnabled(flag);
    i_cbPrevious->setEnabled(flag);
    i_btDefault->setEnabled(flag);
    i_btUndo->setEnabled(flag);
}

// Resets the controls for a newly opened preset. The buttons change with their listeners stopped
// and the algorithm is set directly, because the line handler would write types and curves to the
// preset. The point fields turned on by _setEnabled() go off again until inks are selected.
void AbCurvePanel::_setDefault()
{
    i_bDspPrevCurv = false;
    i_cbPrevious->stopListener();
    i_cbPrevious->setChecked(false);
    i_cbPrevious->startListener();
    gui::StoppableRadioButton *line = ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_LINE));
    line->stopListener();
    line->setChecked(true);
    line->startListener();
    i_itpAlg = std::make_unique<InterpolationStraight>();
    displayControlPoint(std::nullopt);
    enableControlEdit(false);
}

void AbCurvePanel::_selectInterpolationBtn(int type)
{
    gui::StoppableRadioButton *spline = ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_SPLINE));
    gui::StoppableRadioButton *line = ColorWidgets::radio(i_mprCmp, QLatin1String(RDO_LINE));
    spline->stopListener();
    line->stopListener();
    if (type == printsettings::AbPropCurve::SUPP_SPLINE || type == printsettings::AbPropCurve::SUPP_LINE) {
        (type == printsettings::AbPropCurve::SUPP_SPLINE ? spline : line)->setChecked(true);
    } else {
        // An exclusive button group does not let its checked button be unchecked, so exclusivity
        // is lifted for a moment to show neither type.
        i_grpInterpolation->setExclusive(false);
        spline->setChecked(false);
        line->setChecked(false);
        i_grpInterpolation->setExclusive(true);
    }
    spline->startListener();
    line->startListener();
    // The selection's own handler runs whether or not the button changed, so the targets'
    // stored types and the current algorithm always follow the shown type.
    if (type == printsettings::AbPropCurve::SUPP_SPLINE)
        _processSplineSupplementSelected();
    else if (type == printsettings::AbPropCurve::SUPP_LINE)
        _processLineSupplementSelected();
    // The two handlers have already recomputed the curves. For any other type this is the only
    // recalculation, and it uses whichever algorithm was current before.
    _transformSelectedCurve();
}

// clearPainter() also takes out the base and the frame, so both are added again: base first, then
// a solid and a dotted painter for each mapped ink, and the frame last. The inks and
// i_valOutputDot must be set beforehand.
void AbCurvePanel::_initCurvePainter()
{
    _clearCurvePainter();
    i_vwrCurve->clearPainter();
    i_vwrCurve->addPainter(i_paintCurveBase);
    for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
        const QColor color = foundation::ColorLiteral::getInkColor(it.key());
        auto solid =
            std::make_shared<ColorAdjustCurvePainter>(this, it.key(), color, false, QPoint(2, 2));
        auto dotted =
            std::make_shared<ColorAdjustCurvePainter>(this, it.key(), color, true, QPoint(2, 2));
        solid->setOutputDotValue(i_valOutputDot);
        dotted->setOutputDotValue(i_valOutputDot);
        i_paintCurve.append(solid);
        i_paintPreCurve.append(dotted);
        i_vwrCurve->addPainter(solid);
        i_vwrCurve->addPainter(dotted);
    }
    i_vwrCurve->addPainter(i_paintFrame);
    i_motionPaint->setOutputDotValue(i_valOutputDot);
}

void AbCurvePanel::_clearCurvePainter()
{
    for (const auto &painter : std::as_const(i_paintCurve))
        i_vwrCurve->removePainter(painter);
    for (const auto &painter : std::as_const(i_paintPreCurve))
        i_vwrCurve->removePainter(painter);
    i_paintCurve.clear();
    i_paintPreCurve.clear();
}

void AbCurvePanel::_transformSelectedCurve()
{
    for (int ink : std::as_const(i_cdTarget_l))
        (void)_recompute(ink);
}

void AbCurvePanel::_setActiveCtrl(int ink, const QPoint &point)
{
    i_ptActive_m.insert(ink, point);
}

// Copies the saved curve and points of the targets back together. Nothing is recomputed, so the
// curve returns exactly as saved whichever algorithm is current.
void AbCurvePanel::_processUndoActionPerformed()
{
    if (!i_crvAdj || !i_crvPreAdj)
        return;
    for (int ink : std::as_const(i_cdTarget_l)) {
        i_crvAdj->setCurve(i_sCurvKey_m.value(ink), i_crvPreAdj->getCurve(i_sCurvKey_m.value(ink)));
        i_crvAdj->setControls(i_sCtrlKey_m.value(ink),
                               i_crvPreAdj->getControls(i_sCtrlKey_m.value(ink)));
    }
    // An active point may no longer exist among the restored points.
    clearActiveCtrlAll();
    _repaintViewer();
}

void AbCurvePanel::_processSplineSupplementSelected()
{
    if (i_crvAdj) {
        for (int ink : std::as_const(i_cdTarget_l))
            i_crvAdj->setInterpolationType(i_sSuppKey_m.value(ink),
                                            printsettings::AbPropCurve::SUPP_SPLINE);
    }
    // The algorithm must be replaced before _transformSelectedCurve(), which computes with it.
    // Without a preset this replacement is all that remains of the choice.
    i_itpAlg = std::make_unique<InterpolationSpline>();
    _transformSelectedCurve();
    _repaintViewer();
}

void AbCurvePanel::_processLineSupplementSelected()
{
    if (i_crvAdj) {
        for (int ink : std::as_const(i_cdTarget_l))
            i_crvAdj->setInterpolationType(i_sSuppKey_m.value(ink),
                                            printsettings::AbPropCurve::SUPP_LINE);
    }
    i_itpAlg = std::make_unique<InterpolationStraight>();
    _transformSelectedCurve();
    _repaintViewer();
}

void AbCurvePanel::_processDisplayPreviousChanged()
{
    // The painters pick the change up on the repaint, when getCurveData() checks this flag.
    i_bDspPrevCurv = i_cbPrevious->isChecked();
    _repaintViewer();
}

void AbCurvePanel::_processDefaultActionPerformed()
{
    if (!i_crvAdj)
        return;
    const int inMax = _inputMax();
    for (int ink : std::as_const(i_cdTarget_l)) {
        const std::optional<CurveData> curve = _getDefaultCurve(ink);
        // at(inMax) is read below, so the curve needs inMax + 1 values: 256 for a maximum of 255.
        // An ink without such a default is left unchanged.
        if (!curve || curve->size() <= inMax)
            continue;
        // The default curve is stored as it is, not made from the two end points, so it may have a
        // shape they do not describe. The next edit of a point replaces it with an interpolated
        // curve.
        i_crvAdj->setCurve(i_sCurvKey_m.value(ink), curve);
        CurveControls controls;
        // Kept as the editor always had it: the first point is (0, 0) even when the default
        // curve starts above 0.
        controls.insert(0, QPoint(0, 0));
        controls.insert(inMax, QPoint(inMax, curve->at(inMax)));
        i_crvAdj->setControls(i_sCtrlKey_m.value(ink), controls);
    }
    clearActiveCtrlAll();
    _repaintViewer();
}

bool AbCurvePanel::_isPointShown() const
{
    return !i_snInput->getTextField()->text().trimmed().isEmpty() &&
           !i_snOutput->getTextField()->text().trimmed().isEmpty();
}

// Moves the active point of each target to the typed position; targets without one are skipped.
// The neighbour check of the drag and the keys is not made here.
void AbCurvePanel::_processControlUpdateActionPerformed()
{
    if (!i_crvAdj || !_isPointShown())
        return;
    const int s = i_valOutputDot;
    const int input = int(i_snInput->getNumber());
    const int output = int(i_snOutput->getNumber()) * s;
    for (int ink : std::as_const(i_cdTarget_l)) {
        const auto active = i_ptActive_m.constFind(ink);
        if (active == i_ptActive_m.cend())
            continue;
        const QPoint a = *active;
        const QString ctrlKey = i_sCtrlKey_m.value(ink);
        (void)i_crvAdj->deleteControl(ctrlKey, a.x());
        // With s = 4, typed values 40 and 50 turn an active point at x 100 into (40, 200), but one
        // at x 0 into (0, 200).
        const QPoint n(_endPointRule(input, a.x()), output);
        i_crvAdj->setControl(ctrlKey, n);
        if (_recompute(ink)) {
            _setActiveCtrl(ink, n);
            displayControlPoint(QPoint(n.x(), n.y() / s));
        }
    }
    _repaintViewer();
}

// Gives every target the same point, whether or not it had an active one. No existing point is
// being moved, so the end-point rule is not applied.
void AbCurvePanel::_processControlAddActionPerformed()
{
    if (!i_crvAdj || !_isPointShown())
        return;
    const QPoint p(int(i_snInput->getNumber()), int(i_snOutput->getNumber()) * i_valOutputDot);
    for (int ink : std::as_const(i_cdTarget_l)) {
        i_crvAdj->setControl(i_sCtrlKey_m.value(ink), p);
        if (_recompute(ink))
            _setActiveCtrl(ink, p);
    }
    _repaintViewer();
}

// Turns display names into ink codes. Unknown names are ignored, a name shared by several inks
// takes the lowest code, and repeated names give one target.
void AbCurvePanel::_processInkSelection(const QStringList &selectedNames)
{
    i_cdTarget_l.clear();
    for (const QString &name : selectedNames) {
        for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
            if (it.value() == name) {
                if (!i_cdTarget_l.contains(it.key()))
                    i_cdTarget_l.append(it.key());
                break;
            }
        }
    }
    // The keys act on all of i_ptActive_m without looking at the targets, so points left from the
    // old selection would still be edited.
    clearActiveCtrlAll();
    if (!i_cdTarget_l.isEmpty() && i_crvAdj) {
        enableControlEdit(true);
        // The first target decides for all: the others take over its type, and their curves are
        // recomputed at once. Selecting inks can therefore already change the preset.
        const int type = i_crvAdj->getInterpolationType(i_sSuppKey_m.value(i_cdTarget_l.first()));
        _selectInterpolationBtn(type);
        // The handlers store only spline and line; this loop also carries any other type from the
        // first ink to the rest.
        for (int ink : std::as_const(i_cdTarget_l))
            i_crvAdj->setInterpolationType(i_sSuppKey_m.value(ink), type);
    } else {
        enableControlEdit(false);
        // Zero is neither type, so both buttons are shown unchecked.
        _selectInterpolationBtn(0);
    }
    _repaintViewer();
}

// Covers all mapped inks, not just the targets, and takes their current edited state. Nothing
// happens when either preset is missing.
void AbCurvePanel::_copyInkKeys(const PresetPtr &destination) const
{
    if (!i_crvAdj || !destination)
        return;
    for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
        const QString curveKey = i_sCurvKey_m.value(it.key());
        const QString ctrlKey = i_sCtrlKey_m.value(it.key());
        const QString suppKey = i_sSuppKey_m.value(it.key());
        destination->setCurve(curveKey, i_crvAdj->getCurve(curveKey));
        destination->setControls(ctrlKey, i_crvAdj->getControls(ctrlKey));
        destination->setInterpolationType(suppKey, i_crvAdj->getInterpolationType(suppKey));
    }
}

// The four maps share the ink code and must be filled together: the lookups use value(), which
// returns an empty key for a missing code instead of failing.
void AbCurvePanel::_mapInk(int code, const QString &name, const QString &curveKey,
                           const QString &ctrlKey, const QString &suppKey)
{
    i_sInkName_m.insert(code, name);
    i_sCurvKey_m.insert(code, curveKey);
    i_sCtrlKey_m.insert(code, ctrlKey);
    i_sSuppKey_m.insert(code, suppKey);
}

void AbCurvePanel::_clearInkMap()
{
    i_sInkName_m.clear();
    i_sCurvKey_m.clear();
    i_sCtrlKey_m.clear();
    i_sSuppKey_m.clear();
    // Targets are codes into these maps and would have no keys once the maps are empty. Active
    // points are not cleared here; _openCurves() does that before _initInkMap().
    i_cdTarget_l.clear();
}

} // namespace kelp::color
