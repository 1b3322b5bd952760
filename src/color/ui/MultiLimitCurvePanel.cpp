/*
 * Edits two ink limits, primary and tertiary, for each adjustable ink of a curve preset.
 * forceSetTarget() takes the preset, keeps a copy for undo and builds the key maps and painters;
 * forceDisp() then fills the ink list. Selecting an ink sets i_cdTarget, which the sliders,
 * spinners and buttons need before they act. Each change goes straight into the shared preset as
 * the end point of a limit curve, and the viewer is repainted. The tertiary limit is stored as a
 * share of the primary but shown as an absolute percentage, so both are converted together.
 */
#include "color/ui/MultiLimitCurvePanel.h"

#include "color/AbInterpolationAlgorithm.h"
#include "color/ui/ColorCurvePainters.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorWidgets.h"

#include "printsettings/AbPropCurve.h"

#include "settings/DeviceProfile.h"

#include "foundation/logging/ColorLiteral.h"
#include "foundation/lang/JavaMath.h"

#include "gui/ComponentEvent.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/NumberSpinner.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableList.h"
#include "gui/ui/StoppableSlider.h"
#include "gui/ui/StrategicViewer.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

using foundation::JavaMath;
using printsettings::AbPropCurve;

namespace {
namespace multilimit {

// Viewer and grid sizes while no preset is set. They equal what forceSetTarget() computes for 256
// elements: 256 + 3 = 259 and 256 + 2 = 258.
constexpr int VIEWER = 259;
constexpr int GRID = 258;

// Gives an independent copy, so that later edits of the preset do not reach the undo state. The
// result is null for a null preset or when the clone is not an AbPropCurve.
PresetPtr copyOf(const PresetPtr &preset)
{
    if (!preset)
        return nullptr;
    std::unique_ptr<settings::AbTextProperty> copy = preset->clone();
    auto *curve = dynamic_cast<AbPropCurve *>(copy.get());
    if (!curve)
        return nullptr;
    // Ownership is given up only after the cast has succeeded. Until then the unique_ptr deletes
    // the clone on an early return; keeping it longer would delete the object twice.
    copy.release();
    return PresetPtr(curve);
}

// Java's Math.round.
long long roundHalfUp(double v)
{
    // Ties go upwards, also below zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
    // -3.
    return JavaMath::round(v);
}

} // namespace multilimit
} // namespace

MultiLimitCurvePanel::MultiLimitCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                           QTabWidget *tabPane)
    : gui::AbTabablePanel(key, tabPane), i_mdtrGrp(group)
{
    _buildPanel();
}

MultiLimitCurvePanel::~MultiLimitCurvePanel() = default;

void MultiLimitCurvePanel::_createComponents()
{
    i_vwrCurve = ColorWidgets::viewer(i_mprCmp, QLatin1String(VWR_CRV), multilimit::VIEWER,
                                      multilimit::VIEWER);
    i_paintCurveBase = std::make_shared<CurveBaseViewerPainter>(multilimit::GRID, QPoint(0, 0));
    // The base painter is added once and stays. The ink painters come and go with the preset and
    // are tracked separately in i_paintCurve.
    i_vwrCurve->addPainter(i_paintCurveBase);
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_INKS));
    i_ltInks = ColorWidgets::list(i_mprCmp, QLatin1String(LST_INKS), this, 4);
    new InkListNoSelectListener(this, i_ltInks->getList());
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_PRIMARY));
    // The sliders count tenths of a percent, so 1000 corresponds to 100.0 in the spinner. The
    // factor 10 in the handlers comes from this.
    i_sdPrimary = ColorWidgets::slider(i_mprCmp, QLatin1String(SDR_PRIMARY), this, 0, 1000);
    i_snPrimary = ColorWidgets::spinner(i_mprCmp, QLatin1String(SPI_PRIMARY), this, 1, 4, 0.0, 100.0);
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_PRIMARY_UNIT));
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_TERTIARY));
    i_sdTertiary = ColorWidgets::slider(i_mprCmp, QLatin1String(SDR_TERTIARY), this, 0, 1000);
    i_snTertiary =
        ColorWidgets::spinner(i_mprCmp, QLatin1String(SPI_TERTIARY), this, 1, 4, 0.0, 100.0);
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_TERTIARY_UNIT));
    i_cbAll = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_DSP), this);
    i_btDefault = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_DFLT), this);
    i_btUndo = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UNDO), this);
    i_cbAll->setChecked(true);
    // Two separate switches: most controls wait for a preset, while the sliders also wait for a
    // selected ink.
    _setEnabled(false);
    _setSliderEnable(false);
}

void MultiLimitCurvePanel::_layoutComponents()
{
    auto label = [this](const char *key) { return i_mprCmp.getComponentAs<QLabel>(QLatin1String(key)); };
    auto *inks = new QGroupBox(this);
    auto *inkLayout = new QVBoxLayout(inks);
    inkLayout->addWidget(label(LBL_INKS));
    inkLayout->addWidget(i_ltInks);
    inkLayout->addWidget(i_cbAll);

    // Builds the same box for both limits. The slider spans two rows and the second one stretches,
    // which keeps the spinner and its unit at the top beside it.
    auto limitBox = [this, &label](const char *caption, gui::StoppableSlider *slider,
                                   gui::NumberSpinner *spinner, const char *unit) {
        auto *box = new QGroupBox(this);
        auto *grid = new QGridLayout(box);
        grid->addWidget(label(caption), 0, 0, 1, 3);
        grid->addWidget(slider, 1, 0, 2, 1);
        grid->addWidget(spinner, 1, 1);
        grid->addWidget(label(unit), 1, 2);
        grid->setRowStretch(2, 1);
        slider->setMinimumHeight(120);
        return box;
    };
    auto *limits = new QHBoxLayout();
    limits->addWidget(limitBox(LBL_PRIMARY, i_sdPrimary, i_snPrimary, LBL_PRIMARY_UNIT));
    limits->addWidget(limitBox(LBL_TERTIARY, i_sdTertiary, i_snTertiary, LBL_TERTIARY_UNIT));

    auto *buttons = new QHBoxLayout();
    buttons->addWidget(i_btDefault);
    buttons->addWidget(i_btUndo);

    auto *controls = new QVBoxLayout();
    controls->addWidget(inks);
    controls->addLayout(limits);
    controls->addLayout(buttons);
    controls->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(controls);
    // The viewer has a fixed size that depends on the preset, so it is pinned to the top left and
    // the stretch after it takes the remaining width.
    layout->addWidget(i_vwrCurve, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch(1);
}

gui::StoppableList *MultiLimitCurvePanel::getInkList() const
{
    return i_ltInks->getList();
}

void MultiLimitCurvePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_INKS)) {
        // Selection events that are still adjusting are skipped, so the panel reacts once to the
        // final selection and not to the steps in between.
        if (!event.bAdjusting)
            _processInkListSelectionChanged();
    } else if (name == QLatin1String(SDR_PRIMARY)) {
        _processPrimaryColorAdjust();
    } else if (name == QLatin1String(SPI_PRIMARY)) {
        _processPrimaryColorAdjustValue();
    } else if (name == QLatin1String(SDR_TERTIARY)) {
        _processTertiaryColorAdjust();
    } else if (name == QLatin1String(SPI_TERTIARY)) {
        _processTertiaryColorAdjustValue();
    } else if (name == QLatin1String(CHK_DSP)) {
        _processDisplayAllInksChanged();
    } else if (name == QLatin1String(BTN_DFLT)) {
        _processDefaultActionPerformed();
    } else if (name == QLatin1String(BTN_UNDO)) {
        _processUndoActionPerformed();
    }
}

// A limit is the height of its curve at the largest input. Index 1 reads the primary controls,
// another index the tertiary ones. Without a preset, controls or a point at that input there is no
// limit, which the callers show differently from a limit of 0.
std::optional<int> MultiLimitCurvePanel::_endPointY(int ink, int index) const
{
    if (!i_propAdj)
        return std::nullopt;
    const auto &keys = index == 1 ? i_sCtrlKey_1_2_m : i_sCtrlKey_3_4_m;
    const std::optional<CurveControls> controls = i_propAdj->getControls(keys.value(ink));
    if (!controls || !controls->contains(i_propAdj->getInputMax()))
        return std::nullopt;
    return controls->value(i_propAdj->getInputMax()).y();
}

// A missing limit counts as 0. With an output maximum of 4095 the factor is 4.095, so an end point
// of 2048 gives 500.1, rounded to 500 and returned as 50.0.
double MultiLimitCurvePanel::getPrimaryPercent(int ink) const
{
    const int y = _endPointY(ink, 1).value_or(0);
    return double(multilimit::roundHalfUp(y / i_dSliderAdjust)) / 10.0;
}

// With the display of all inks switched off, a curve is handed out for the selected ink only, and
// for none while nothing is selected. A value of 1 asks for the primary curve, another value for
// the tertiary.
std::optional<CurveData> MultiLimitCurvePanel::getCurveData(int which, int ink) const
{
    if (!i_propAdj || !(i_bDspAllCurv || i_cdTarget == ink))
        return std::nullopt;
    return i_propAdj->getCurve((which == 1 ? i_sCurvKey_1_2_m : i_sCurvKey_3_4_m).value(ink));
}

// The preset is shared, not copied, so edits here are at once visible to others who hold it. Null
// is allowed and puts the panel back into its disabled state. The ink list is not filled here;
// forceDisp() has to follow.
void MultiLimitCurvePanel::forceSetTarget(const PresetPtr &preset)
{
    i_propAdj = preset;
    if (preset) {
        // This is the state Undo returns to, so it is taken before the operator can change
        // anything.
        i_propPreAdj = multilimit::copyOf(preset);
        // Output units for each step between output elements: 4095 over 256 elements gives 4095 /
        // 255 = 16 in whole numbers. The inner limit avoids dividing by zero for a single element,
        // the outer one keeps the result at 1 or more.
        i_valOutputDot = std::max(1, preset->getOutputMax() / std::max(1, preset->getOutputElements() - 1));
        // Output units for each slider step, 4.095 for a maximum of 4095. The division must stay
        // in floating point; whole numbers would lose the fraction and move each limit.
        i_dSliderAdjust = preset->getOutputMax() / 1000.0;
        _setEnabled(true);
        // The order matters: one painter is made for each ink in the map, and each takes the
        // i_valOutputDot computed above.
        _initInkMap();
        _initCurvePainter();
        const QSize size(preset->getInputElements() + 3, preset->getOutputElements() + 3);
        i_vwrCurve->setFixedSize(size);
        i_paintCurveBase->setCanvasSize(preset->getInputElements() + 2);
    } else {
        _setEnabled(false);
        i_propPreAdj.reset();
        _clearCurvePainter();
        // A neutral factor, since the display methods divide by it.
        i_dSliderAdjust = 1.0;
        i_valOutputDot = 1;
        i_cdTarget.reset();
        i_vwrCurve->setFixedSize(multilimit::VIEWER, multilimit::VIEWER);
        i_paintCurveBase->setCanvasSize(multilimit::GRID);
    }
    // Runs for both cases, because the values still shown belong to the previous preset and its
    // ink.
    _initDisplay();
    _repaintViewer();
}

// Copies just the limit data of the listed inks and leaves the rest of the destination alone.
// Nothing is copied when the profile has no multi-ink limit. Curve, control points and
// interpolation type travel together, so that the destination does not end up with a curve that
// disagrees with its points.
void MultiLimitCurvePanel::forceReflectProperty(const PresetPtr &destination)
{
    if (!i_propAdj || !destination || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportMultiInkLimit())
        return;
    for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
        // Index 1 is the primary limit and 2 the tertiary, the same numbering _initInkMap() uses
        // for its keys.
        for (int index = 1; index <= 2; ++index) {
            const int ink = it.key();
            const QString curve = AbPropCurve::getLimitCurvKey(ink, index);
            const QString ctrl = AbPropCurve::getLimitCtrlKey(ink, index);
            const QString supp = AbPropCurve::getLimitSuppKey(ink, index);
            destination->setCurve(curve, i_propAdj->getCurve(curve));
            destination->setControls(ctrl, i_propAdj->getControls(ctrl));
            destination->setInterpolationType(supp, i_propAdj->getInterpolationType(supp));
        }
    }
}

// Makes the current values the new undo state; after this call Undo no longer goes back to the
// values before it.
void MultiLimitCurvePanel::forcePropertyUpdate()
{
    if (i_propAdj)
        i_propPreAdj = multilimit::copyOf(i_propAdj);
    _repaintViewer();
}

// Refreshes the ink list only. Sliders and spinners follow from the selection handler.
void MultiLimitCurvePanel::forceDisp()
{
    if (i_propAdj)
        _initInkList();
    else
        _clearInkList();
}

void MultiLimitCurvePanel::_clearInkList()
{
    gui::StoppableList *list = getInkList();
    // Replacing the items may change the selection, which must not be handled as a choice by the
    // operator.
    list->stopListener();
    ColorWidgets::setListItems(list, {});
    list->startListener();
}

void MultiLimitCurvePanel::_initInkList()
{
    gui::StoppableList *list = getInkList();
    list->stopListener();
    // The names appear in ascending order of ink code, since QMap sorts by key.
    ColorWidgets::setListItems(list, i_sInkName_m.values());
    list->startListener();
}

// The two sliders and two spinners mirror one another. They are silenced together while code sets
// them, because otherwise a rounded display value could return through update() and overwrite the
// stored end point.
void MultiLimitCurvePanel::_stopListener()
{
    i_sdPrimary->stopListener();
    i_snPrimary->stopListener();
    i_sdTertiary->stopListener();
    i_snTertiary->stopListener();
}

// Starts all four whatever their state was before, so these pairs must not be nested: an inner
// start would end the outer silence too early.
void MultiLimitCurvePanel::_startListener()
{
    i_sdPrimary->startListener();
    i_snPrimary->startListener();
    i_sdTertiary->startListener();
    i_snTertiary->startListener();
}

// Kept apart from _setEnabled(), because the sliders depend on a selected ink and not just on a
// preset.
void MultiLimitCurvePanel::_setSliderEnable(bool flag)
{
    i_sdPrimary->setEnabled(flag);
    i_sdTertiary->setEnabled(flag);
}

void MultiLimitCurvePanel::_setEnabled(bool flag)
{
    i_ltInks->setEnabled(flag);
    i_cbAll->setEnabled(flag);
    i_snPrimary->setEnabled(flag);
    i_snTertiary->setEnabled(flag);
    i_btDefault->setEnabled(flag);
    i_btUndo->setEnabled(flag);
}

// Clears everything before it checks the profile, so a preset without a profile or without
// multi-ink limits ends with no inks, and therefore an empty list and no ink painters.
void MultiLimitCurvePanel::_initInkMap()
{
    for (auto *map : {&i_sInkName_m, &i_sCurvKey_1_2_m, &i_sCtrlKey_1_2_m, &i_sSuppKey_1_2_m,
                      &i_sCurvKey_3_4_m, &i_sCtrlKey_3_4_m, &i_sSuppKey_3_4_m})
        map->clear();
    // The selected code may not exist in the new profile.
    i_cdTarget.reset();
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportMultiInkLimit())
        return;
    const auto inks = i_propAdj->getProfileProperty()->getAdjustableInks();
    // A profile that gives no ink list is treated as having no adjustable inks.
    for (const settings::InkItem &ink : inks.value_or(QList<settings::InkItem>())) {
        // The code is the key of every map here, so an ink without one cannot be edited and is
        // left out.
        if (!ink.getCode())
            continue;
        const int code = *ink.getCode();
        i_sInkName_m.insert(code, ink.getName());
        // Index 1 fills the 1_2 maps, which the panel edits as the primary limit, and index 2 the
        // 3_4 maps for the tertiary one.
        i_sCurvKey_1_2_m.insert(code, AbPropCurve::getLimitCurvKey(code, 1));
        i_sCtrlKey_1_2_m.insert(code, AbPropCurve::getLimitCtrlKey(code, 1));
        i_sSuppKey_1_2_m.insert(code, AbPropCurve::getLimitSuppKey(code, 1));
        i_sCurvKey_3_4_m.insert(code, AbPropCurve::getLimitCurvKey(code, 2));
        i_sCtrlKey_3_4_m.insert(code, AbPropCurve::getLimitCtrlKey(code, 2));
        i_sSuppKey_3_4_m.insert(code, AbPropCurve::getLimitSuppKey(code, 2));
    }
}

void MultiLimitCurvePanel::_initCurvePainter()
{
    // Without this, setting a second preset would leave the painters of the previous one in the
    // viewer.
    _clearCurvePainter();
    for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
        // Each painter is given this panel and its ink code, so the painters must not be used
        // after the panel is gone.
        auto painter = std::make_shared<ColorMultiCurvePainter>(
            this, it.key(), foundation::ColorLiteral::getInkColor(it.key()), QPoint(1, 1));
        painter->setOutputDotValue(i_valOutputDot);
        i_paintCurve.append(painter);
        i_vwrCurve->addPainter(painter);
    }
}

// Removes each painter from the viewer before the list forgets it, since i_paintCurve is the
// record of what was added. The base painter is not in that list and remains.
void MultiLimitCurvePanel::_clearCurvePainter()
{
    for (const auto &painter : std::as_const(i_paintCurve))
        i_vwrCurve->removePainter(painter);
    i_paintCurve.clear();
}

// Returns to the state without a selected ink: all curves on, values blank, sliders locked. The
// flag is set directly because the check box is silenced.
void MultiLimitCurvePanel::_initDisplay()
{
    i_bDspAllCurv = true;
    i_cbAll->stopListener();
    i_cbAll->setChecked(true);
    i_cbAll->startListener();
    _dispAdjustValue(std::nullopt, std::nullopt);
    _setSliderEnable(false);
}

// Takes end points in output units. A missing limit puts its slider at 0 and leaves its spinner
// empty, so it can be told from a real 0.
void MultiLimitCurvePanel::_dispAdjustValue(std::optional<int> primary,
                                            std::optional<int> tertiary)
{
    _stopListener();
    // The primary limit in tenths of a percent. It stays 0 when unset, which also brings a stored
    // tertiary limit down to 0 below.
    const double a = primary ? double(multilimit::roundHalfUp(*primary / i_dSliderAdjust)) : 0.0;
    i_sdPrimary->setValue(int(a));
    if (primary)
        i_snPrimary->setValue(a / 10.0);
    else
        i_snPrimary->setValue(std::nullopt);
    if (tertiary) {
        // The stored tertiary value is a share of the primary. With a factor of 4.095, a stored
        // 3276 is 800 thousandths; at a primary of 500 that gives 800 * 500 / 1000 = 400, shown as
        // 40.0.
        const double t = double(multilimit::roundHalfUp(*tertiary / i_dSliderAdjust)) * a / 1000.0;
        i_sdTertiary->setValue(int(t));
        i_snTertiary->setValue(t / 10.0);
    } else {
        i_sdTertiary->setValue(0);
        i_snTertiary->setValue(std::nullopt);
    }
    _startListener();
}

// Called after the primary limit has changed. The stored share stays as it is and just the
// absolute value shown moves: a share of 800 reads 40.0 at a primary of 50.0, and 20.0 once the
// primary is 25.0. Nothing is written to the preset.
void MultiLimitCurvePanel::_dispAdjustTertialy()
{
    if (!i_cdTarget)
        return;
    const std::optional<int> tertiary = _endPointY(*i_cdTarget, 2);
    if (!tertiary)
        return;
    _stopListener();
    // Read from the spinner, so the primary handlers must have updated it before they call this.
    const double a = i_snPrimary->getNumber() * 10.0;
    const double t = double(multilimit::roundHalfUp(*tertiary / i_dSliderAdjust)) * a / 1000.0;
    i_sdTertiary->setValue(int(t));
    i_snTertiary->setValue(t / 10.0);
    _startListener();
}

// Moves the curve's last point to y, given in output units, and recalculates the curve from the
// points. Points between the first and the last are kept. The caller must have checked that there
// is a preset.
void MultiLimitCurvePanel::_storeEndPoint(int ink, int index, int y)
{
    const int inMax = i_propAdj->getInputMax();
    const QString ctrlKey = (index == 1 ? i_sCtrlKey_1_2_m : i_sCtrlKey_3_4_m).value(ink);
    CurveControls controls = i_propAdj->getControls(ctrlKey).value_or(CurveControls());
    // A curve needs a start as well as an end; an existing first point is left where it is.
    if (!controls.contains(0))
        controls.insert(0, QPoint(0, 0));
    controls.insert(inMax, QPoint(inMax, y));
    // getControls() gave a copy, so the changed points have to be set again.
    i_propAdj->setControls(ctrlKey, controls);
    const std::optional<CurveData> curve =
        InterpolationStraight().calcCurve(controls, inMax, i_propAdj->getOutputMax());
    // When no curve can be calculated, the previous one stays in the preset.
    if (curve)
        i_propAdj->setCurve((index == 1 ? i_sCurvKey_1_2_m : i_sCurvKey_3_4_m).value(ink), curve);
}

void MultiLimitCurvePanel::_processInkListSelectionChanged()
{
    // Reset first, so that an empty selection, or a name not found below, leaves no ink to edit.
    i_cdTarget.reset();
    gui::StoppableList *list = getInkList();
    const int row = list->getSelectedIndex();
    if (row >= 0) {
        // The list holds names only; the ink code is found again through the name map.
        const QString name = ColorWidgets::listItems(list).value(row);
        for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
            if (it.value() == name) {
                i_cdTarget = it.key();
                break;
            }
        }
    }
    if (i_cdTarget && i_propAdj) {
        // Loads both limits at once, since the tertiary display depends on the primary. The
        // controls are silenced while this happens, so selecting an ink does not alter the preset.
        _dispAdjustValue(_endPointY(*i_cdTarget, 1), _endPointY(*i_cdTarget, 2));
        _setSliderEnable(true);
    } else {
        _dispAdjustValue(std::nullopt, std::nullopt);
        _setSliderEnable(false);
    }
    _repaintViewer();
}

void MultiLimitCurvePanel::_processPrimaryColorAdjust()
{
    if (!i_propAdj || !i_cdTarget)
        return;
    const int v = i_sdPrimary->value();
    // Slider steps become output units: 800 * 4.095 = 3276.
    _storeEndPoint(*i_cdTarget, 1, int(multilimit::roundHalfUp(v * i_dSliderAdjust)));
    // Only the spinner is silenced, because the slider is the source of this event. A running
    // spinner listener could store the same limit a second time.
    i_snPrimary->stopListener();
    i_snPrimary->setValue(v / 10.0);
    i_snPrimary->startListener();
    // Must follow the spinner update, from which it reads the new primary value.
    _dispAdjustTertialy();
    _repaintViewer();
}

void MultiLimitCurvePanel::_processPrimaryColorAdjustValue()
{
    if (!i_propAdj || !i_cdTarget)
        return;
    const double p = i_snPrimary->getNumber();
    // The spinner holds percent and the factor belongs to slider steps, hence the 10: 80.0 * 10 *
    // 4.095 = 3276, the same end point as slider position 800.
    _storeEndPoint(*i_cdTarget, 1, int(multilimit::roundHalfUp(p * 10.0 * i_dSliderAdjust)));
    i_sdPrimary->stopListener();
    i_sdPrimary->setValue(int(p * 10.0));
    i_sdPrimary->startListener();
    _dispAdjustTertialy();
    _repaintViewer();
}

// Stores the tertiary limit as a share of the primary, the reverse of _dispAdjustValue(). It works
// from the spinners, so the slider handler copies its value there first. The caller must have
// checked both the preset and the selected ink.
void MultiLimitCurvePanel::_adjustTertiary()
{
    _stopListener();
    const double p = i_snPrimary->getNumber();
    double t = i_snTertiary->getNumber();
    // The tertiary limit may not exceed the primary. A larger entry is cut back to it, which then
    // stores a full share of 1000 thousandths.
    if (t > p) {
        i_snTertiary->setValue(p);
        t = p;
    }
    // Set after the cut, so a slider dragged too far returns to the primary limit.
    i_sdTertiary->setValue(int(t * 10.0));
    // With 40.0 and 50.0 shown, 400 / 500 * 1000 = 800, and 800 * 4.095 = 3276 is stored. A
    // primary of 0 allows no share and would divide by zero, so 0 is stored.
    const int y = p == 0.0 ? 0
                           : int(multilimit::roundHalfUp((t * 10.0) / (p * 10.0) * 1000.0 *
                                                         i_dSliderAdjust));
    _storeEndPoint(*i_cdTarget, 2, y);
    _startListener();
}

void MultiLimitCurvePanel::_processTertiaryColorAdjust()
{
    if (!i_propAdj || !i_cdTarget)
        return;
    i_snTertiary->stopListener();
    // _adjustTertiary() reads the spinner, so the slider's value has to be there before the call.
    i_snTertiary->setValue(i_sdTertiary->value() / 10.0);
    i_snTertiary->startListener();
    _adjustTertiary();
    _repaintViewer();
}

void MultiLimitCurvePanel::_processTertiaryColorAdjustValue()
{
    if (!i_propAdj || !i_cdTarget)
        return;
    _adjustTertiary();
    _repaintViewer();
}

// Replaces a curve with the profile's default and derives the end points from it. Unlike
// _storeEndPoint(), it builds the control points anew, so points in between are dropped.
void MultiLimitCurvePanel::_setDefaultValue(int ink, int index)
{
    const std::optional<CurveData> curve = i_propAdj->getDefaultLimitCurve(ink, index);
    const int inMax = i_propAdj->getInputMax();
    // The entry at the largest input is read below, so a maximum of 255 needs at least 256 values.
    // A shorter or missing default leaves the ink unchanged.
    if (!curve || curve->size() <= inMax)
        return;
    i_propAdj->setCurve((index == 1 ? i_sCurvKey_1_2_m : i_sCurvKey_3_4_m).value(ink), curve);
    CurveControls controls;
    controls.insert(0, QPoint(0, 0));
    controls.insert(inMax, QPoint(inMax, curve->at(inMax)));
    i_propAdj->setControls((index == 1 ? i_sCtrlKey_1_2_m : i_sCtrlKey_3_4_m).value(ink), controls);
}

// Takes curve and control points back together, so that the limit shown and the curve drawn agree.
// The interpolation type needs no restoring, as this panel does not change it in its preset.
void MultiLimitCurvePanel::_setPreValue(int ink, int index)
{
    if (!i_propPreAdj)
        return;
    const QString curve = (index == 1 ? i_sCurvKey_1_2_m : i_sCurvKey_3_4_m).value(ink);
    const QString ctrl = (index == 1 ? i_sCtrlKey_1_2_m : i_sCtrlKey_3_4_m).value(ink);
    i_propAdj->setCurve(curve, i_propPreAdj->getCurve(curve));
    i_propAdj->setControls(ctrl, i_propPreAdj->getControls(ctrl));
}

// Acts on both limits of the selected ink and leaves other inks alone. The display is refreshed
// after both are set, because the tertiary value is shown relative to the primary.
void MultiLimitCurvePanel::_processDefaultActionPerformed()
{
    if (!i_propAdj || !i_cdTarget)
        return;
    _setDefaultValue(*i_cdTarget, 1);
    _setDefaultValue(*i_cdTarget, 2);
    _dispAdjustValue(_endPointY(*i_cdTarget, 1), _endPointY(*i_cdTarget, 2));
    _repaintViewer();
}

// Goes back to the copy made by the last forceSetTarget() or forcePropertyUpdate(), not by a
// single step, and for the selected ink only.
void MultiLimitCurvePanel::_processUndoActionPerformed()
{
    if (!i_propAdj || !i_cdTarget)
        return;
    _setPreValue(*i_cdTarget, 1);
    _setPreValue(*i_cdTarget, 2);
    _dispAdjustValue(_endPointY(*i_cdTarget, 1), _endPointY(*i_cdTarget, 2));
    _repaintViewer();
}

void MultiLimitCurvePanel::_processDisplayAllInksChanged()
{
    // Changes just what getCurveData() hands out; the preset and the selected ink stay as they
    // are.
    i_bDspAllCurv = i_cbAll->isChecked();
    _repaintViewer();
}

// Has to follow each change to the preset, the selected ink or the display flag, since none of
// these repaints the viewer by itself. The canvas is invalidated before the widget is asked to
// repaint, so that the curves are drawn from the new values.
void MultiLimitCurvePanel::_repaintViewer()
{
    i_vwrCurve->getCanvas().invalidate();
    i_vwrCurve->update();
}

} // namespace kelp::color
