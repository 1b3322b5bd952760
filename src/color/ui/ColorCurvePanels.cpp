/*
 * Shows the editable ink curves of a colour adjustment preset in tabs built on AbCurvePanel. A
 * concrete tab fills the inherited ink map in _initInkMap, tying an ink code to its name and
 * preset keys. The ink list is filled from those names by forceDisp, so the map has to be ready
 * before it, and a selection travels back as names to _processInkSelection. Widget events arrive
 * in update, which picks the reaction by object name. The K-ratio tabs add a validity flag, kept
 * in the preset, that switches their editing on and off.
 */
#include "color/ui/ColorCurvePanels.h"

#include "color/ui/ColorWidgets.h"

#include "printsettings/AbPropColorAdjust.h"
#include "printsettings/PropColorAdjustV1_2.h"
#include "printsettings/PropColorAdjustV3.h"

#include "settings/DeviceProfile.h"

#include "gui/ComponentEvent.h"
#include "gui/IfComponentObserver.h"
#include "gui/ui/ListPane.h"
#include "gui/ui/StoppableCheckBox.h"
#include "gui/ui/StoppableList.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

using printsettings::AbPropColorAdjust;
using printsettings::AbPropCurve;
using printsettings::PropColorAdjustV1_2;
using printsettings::PropColorAdjustV3;

namespace {
namespace curvetabs {

// _processInkSelection takes names, not rows, so the rows are translated here. value() yields an
// empty string for a row outside the items instead of failing.
QStringList selectedNames(const gui::StoppableList *list)
{
    const QStringList items = ColorWidgets::listItems(list);
    QStringList names;
    for (int row : ColorWidgets::selectedRows(list))
        names.append(items.value(row));
    return names;
}

// The label is looked up in the mapper, so _createComponents has to run before this. Adding the
// widgets to the layout makes them children of the box, which then owns them. They appear from top
// to bottom as label, list, then the checks in the order given.
QWidget *inkBox(QWidget *owner, const gui::ComponentMapper &mapper, QWidget *list,
                const QList<QWidget *> &checks)
{
    auto *box = new QGroupBox(owner);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(mapper.getComponentAs<QLabel>(QLatin1String(AbColorCurvePanel::LBL_INKS)));
    layout->addWidget(list);
    for (QWidget *check : checks)
        layout->addWidget(check);
    return box;
}

} // namespace curvetabs
} // namespace

// The list is the QObject parent, so the listener is deleted with it and no caller has to keep the
// pointer. The observer is not owned and must live as long as the list can still change its
// selection.
InkListNoSelectListener::InkListNoSelectListener(gui::IfComponentObserver *observer,
                                                 gui::StoppableList *list)
    : QObject(list), i2_obsvCmp(observer)
{
    const auto watch = [this, list]() {
        // Passing this as the context ends the connection when the listener is destroyed.
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, list]() {
                    // Nothing is sent while the list is not listening, which keeps refills and
                    // programmatic clearing silent. A selection that still holds rows is not
                    // reported from here.
                    if (list->isListening() && list->isSelectionEmpty())
                        i2_obsvCmp->update(
                            list, gui::ComponentEvent::of(gui::ComponentEvent::Type::ListSelection));
                });
    };
    watch();
}

// Colour curve tabs ---------------------------------------------------------------------------

AbColorCurvePanel::AbColorCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                     QTabWidget *tabPane, int visibleRows)
    : AbCurvePanel(group, key, tabPane), i_iVisibleRows(visibleRows)
{
}

// The base widgets are created first. The list pane has to exist before its inner list is
// configured and before _createInkBox places it.
void AbColorCurvePanel::_createComponents()
{
    AbCurvePanel::_createComponents();
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_INKS));
    i_cbAll = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_ALL), this);
    i_ltInks = ColorWidgets::list(i_mprCmp, QLatin1String(LST_INKS), this, i_iVisibleRows);
    // Extended selection lets several inks be edited together, but it also lets the user end with
    // no ink selected, which is the case the listener below reports.
    i_ltInks->getList()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new InkListNoSelectListener(this, i_ltInks->getList());
}

QWidget *AbColorCurvePanel::_createInkBox()
{
    return curvetabs::inkBox(this, i_mprCmp, i_ltInks, {i_cbAll});
}

gui::StoppableList *AbColorCurvePanel::getInkList() const
{
    return i_ltInks->getList();
}

// Dispatches on the object name of the source. A name that is not one of the ink widgets goes to
// the base class, so the curve editor's own controls keep working. An event without a source is
// dropped.
void AbColorCurvePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_INKS)) {
        // Intermediate events of a running selection are skipped, so the target inks change once,
        // when the selection has settled.
        if (!event.bAdjusting)
            _processInkListSelectionChanged();
    } else if (name == QLatin1String(CHK_ALL)) {
        _processDisplayAllInksChanged();
    } else {
        AbCurvePanel::update(source, event);
    }
}

// Without a preset there is no curve to choose, so the list is emptied. Otherwise the rows come
// from the ink map as it stands now.
void AbColorCurvePanel::forceDisp()
{
    if (i_propAdj)
        _initInkList();
    else
        _clearInkList();
}

void AbColorCurvePanel::_initInkList()
{
    gui::StoppableList *list = getInkList();
    // Replacing the rows loses the selection. With the listener running, that would be reported as
    // if the user had deselected the inks.
    list->stopListener();
    ColorWidgets::setListItems(list, i_sInkName_m.values());
    list->startListener();
}

void AbColorCurvePanel::_clearInkList()
{
    gui::StoppableList *list = getInkList();
    list->stopListener();
    ColorWidgets::setListItems(list, {});
}

void AbColorCurvePanel::_setEnabled(bool flag)
{
    AbCurvePanel::_setEnabled(flag);
    i_ltInks->setEnabled(flag);
    i_cbAll->setEnabled(flag);
}

void AbColorCurvePanel::_setDefault()
{
    AbCurvePanel::_setDefault();
    // The flag is set directly because the stopped check box does not report its change. Both must
    // be set together, or the box would show another state than the viewer draws.
    i_bDspAllCurv = true;
    i_cbAll->stopListener();
    i_cbAll->setChecked(true);
    i_cbAll->startListener();
}

void AbColorCurvePanel::_processInkListSelectionChanged()
{
    _processInkSelection(curvetabs::selectedNames(getInkList()));
}

// Affects what is drawn and not what is edited: the target inks stay as they are and the viewer is
// painted again with the new flag.
void AbColorCurvePanel::_processDisplayAllInksChanged()
{
    i_bDspAllCurv = i_cbAll->isChecked();
    _repaintViewer();
}

GrayCurvePanel::GrayCurvePanel(AbColorAdjustGroup *group, const QString &key, QTabWidget *tabPane)
    : AbColorCurvePanel(group, key, tabPane, 4)
{
    // Called here and not in the base constructor, because virtual calls made during base
    // construction do not reach this class's _initInkMap and _getDefaultCurve.
    _buildPanel();
}

// The map is cleared before the tests, so a missing preset, a missing profile or a profile without
// gray balance leaves it empty and no entries of an earlier preset survive.
void GrayCurvePanel::_initInkMap()
{
    _clearInkMap();
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportGrayBalance())
        return;
    for (const settings::InkItem &ink : i_propAdj->getProfileProperty()->getGrayBalanceInks()) {
        // The preset keys are built from the code, so an ink without one cannot be mapped and gets
        // no row in the list.
        if (!ink.getCode())
            continue;
        const int code = *ink.getCode();
        // One call ties the code to the name and to the three keys, so the later lookups by code
        // agree with each other.
        _mapInk(code, ink.getName(), PropColorAdjustV1_2::getGrayCurvKey(code),
                PropColorAdjustV1_2::getGrayCtrlKey(code), PropColorAdjustV1_2::getGraySuppKey(code));
    }
}

// The gray default is asked of a V1_2 preset. For another preset type or a null preset the cast
// gives null, and the caller gets no curve.
std::optional<CurveData> GrayCurvePanel::_getDefaultCurve(int ink) const
{
    const auto *preset = dynamic_cast<const PropColorAdjustV1_2 *>(i_propAdj.get());
    return preset ? preset->getDefaultGrayCurve(ink) : std::nullopt;
}

// Repeats the support test of _initInkMap, so a destination preset is left untouched when this tab
// has no gray curves to hand over.
void GrayCurvePanel::forceReflectProperty(const PresetPtr &destination)
{
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportGrayBalance())
        return;
    _copyInkKeys(destination);
}

LinearizationPanel::LinearizationPanel(AbColorAdjustGroup *group, const QString &key,
                                       QTabWidget *tabPane)
    : AbColorCurvePanel(group, key, tabPane, 4)
{
    _buildPanel();
}

// Follows the steps of the gray tab, with the linearisation test of the profile and the V3 keys.
void LinearizationPanel::_initInkMap()
{
    _clearInkMap();
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportLinearization())
        return;
    const auto inks = i_propAdj->getProfileProperty()->getAdjustableInks();
    // The ink list is optional here. A missing one is read as an empty list, so the loop does not
    // run and the map stays empty.
    for (const settings::InkItem &ink : inks.value_or(QList<settings::InkItem>())) {
        if (!ink.getCode())
            continue;
        const int code = *ink.getCode();
        _mapInk(code, ink.getName(), PropColorAdjustV3::getLinearCurvKey(code),
                PropColorAdjustV3::getLinearCtrlKey(code), PropColorAdjustV3::getLinearSuppKey(code));
    }
}

// Needs a V3 preset; with another type or none there is no default to offer.
std::optional<CurveData> LinearizationPanel::_getDefaultCurve(int ink) const
{
    const auto *preset = dynamic_cast<const PropColorAdjustV3 *>(i_propAdj.get());
    return preset ? preset->getDefaultLinearCurve(ink) : std::nullopt;
}

// Copies under the same condition that fills the map, so an unsupported profile changes nothing in
// the destination.
void LinearizationPanel::forceReflectProperty(const PresetPtr &destination)
{
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportLinearization())
        return;
    _copyInkKeys(destination);
}

LimitCurvePanel::LimitCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                 QTabWidget *tabPane)
    : AbColorCurvePanel(group, key, tabPane, 6)
{
    _buildPanel();
}

// Runs over the profile's own inks, not over an adjustable or gray subset. The keys come from
// AbPropCurve, the same functions SeparationCurvePanel uses for its ink, so code 4 leads to the
// same keys in both tabs.
void LimitCurvePanel::_initInkMap()
{
    _clearInkMap();
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportSingleInkLimit())
        return;
    for (const settings::InkItem &ink : i_propAdj->getProfileProperty()->getProfileInks()) {
        if (!ink.getCode())
            continue;
        const int code = *ink.getCode();
        _mapInk(code, ink.getName(), AbPropCurve::getLimitCurvKey(code),
                AbPropCurve::getLimitCtrlKey(code), AbPropCurve::getLimitSuppKey(code));
    }
}

// No cast is needed, unlike in the gray and linearisation tabs, because the limit default is
// available on the type i_propAdj already has.
std::optional<CurveData> LimitCurvePanel::_getDefaultCurve(int ink) const
{
    return i_propAdj ? i_propAdj->getDefaultLimitCurve(ink) : std::nullopt;
}

// The destination is written when the profile supports a single ink limit, which is also when the
// map can hold entries.
void LimitCurvePanel::forceReflectProperty(const PresetPtr &destination)
{
    if (!i_propAdj || !i_propAdj->getProfileProperty() ||
        !i_propAdj->getProfileProperty()->isSupportSingleInkLimit())
        return;
    _copyInkKeys(destination);
}

// Separation --------------------------------------------------------------------------------

SeparationCurvePanel::SeparationCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                           QTabWidget *tabPane)
    : AbCurvePanel(group, key, tabPane)
{
    _buildPanel();
}

// There is no ink list in this tab, so the map gets a single entry with an empty name, and the
// entry depends on the preset alone and not on what the profile supports.
void SeparationCurvePanel::_initInkMap()
{
    _clearInkMap();
    if (!i_propAdj)
        return;
    _mapInk(SEPARATION_INK, QString(QLatin1String("")), AbPropCurve::getLimitCurvKey(SEPARATION_INK),
            AbPropCurve::getLimitCtrlKey(SEPARATION_INK), AbPropCurve::getLimitSuppKey(SEPARATION_INK));
    // With no list to select from, the target is fixed here. Without this line forceSetTarget
    // would find no target and leave editing off.
    i_cdTarget_l = {SEPARATION_INK};
}

// Does at once what a selection does in the list tabs: after the base has taken the preset, old
// active controls are dropped, editing is enabled and the interpolation button is chosen.
void SeparationCurvePanel::forceSetTarget(const PresetPtr &preset)
{
    AbCurvePanel::forceSetTarget(preset);
    clearActiveCtrlAll();
    // Also protects the first() call below, which needs a non-empty target list.
    if (!i_propAdj || i_cdTarget_l.isEmpty())
        return;
    enableControlEdit(true);
    // The interpolation type is stored under the ink's supp key, here that of ink 4.
    _selectInterpolationBtn(
        i_propAdj->getInterpolationType(i_sSuppKey_m.value(i_cdTarget_l.first())));
}

std::optional<CurveData> SeparationCurvePanel::_getDefaultCurve(int ink) const
{
    return i_propAdj ? i_propAdj->getDefaultLimitCurve(ink) : std::nullopt;
}

// A preset is the sole condition, matching _initInkMap, which makes no profile test either.
void SeparationCurvePanel::forceReflectProperty(const PresetPtr &destination)
{
    if (i_propAdj)
        _copyInkKeys(destination);
}

// K ratio -----------------------------------------------------------------------------------

AbKRatioCurvePanel::AbKRatioCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                       QTabWidget *tabPane)
    : AbCurvePanel(group, key, tabPane)
{
}

void AbKRatioCurvePanel::_createComponents()
{
    AbCurvePanel::_createComponents();
    ColorWidgets::label(i_mprCmp, QLatin1String(LBL_INKS));
    i_ltInks = ColorWidgets::list(i_mprCmp, QLatin1String(LST_INKS), this, 2);
    i_ltInks->getList()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new InkListNoSelectListener(this, i_ltInks->getList());
    i_cbAll = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_ALL), this);
    // A second check box, beside the show-all one, for the validity flag of the part.
    i_cbValid = ColorWidgets::check(i_mprCmp, QLatin1String(CHK_VALID), this);
}

QWidget *AbKRatioCurvePanel::_createInkBox()
{
    return curvetabs::inkBox(this, i_mprCmp, i_ltInks, {i_cbAll, i_cbValid});
}

gui::StoppableList *AbKRatioCurvePanel::getInkList() const
{
    return i_ltInks->getList();
}

// Works like the list tabs, with one more source: the validity box goes through _setEnableKRatio,
// which writes the preset and then updates the widgets.
void AbKRatioCurvePanel::update(QObject *source, const gui::ComponentEvent &event)
{
    if (!source)
        return;
    const QString name = source->objectName();
    if (name == QLatin1String(LST_INKS)) {
        if (!event.bAdjusting)
            _processInkSelection(curvetabs::selectedNames(getInkList()));
    } else if (name == QLatin1String(CHK_ALL)) {
        i_bDspAllCurv = i_cbAll->isChecked();
        _repaintViewer();
    } else if (name == QLatin1String(CHK_VALID)) {
        _setEnableKRatio(i_cbValid->isChecked());
    } else {
        AbCurvePanel::update(source, event);
    }
}

void AbKRatioCurvePanel::forceDisp()
{
    if (i_propAdj)
        _initInkList();
    else
        _clearInkList();
}

void AbKRatioCurvePanel::_initInkList()
{
    gui::StoppableList *list = getInkList();
    list->stopListener();
    ColorWidgets::setListItems(list, i_sInkName_m.values());
    list->startListener();
}

// Restores the listening state it found instead of starting the listener outright, and leaves the
// model alone when there are no rows to remove.
void AbKRatioCurvePanel::_clearInkList()
{
    gui::StoppableList *list = getInkList();
    const bool listening = list->isListening();
    list->stopListener();
    if (list->model()->rowCount() > 0)
        ColorWidgets::setListItems(list, {});
    if (listening)
        list->startListener();
}

// The items come from a fixed list of AbPropColorAdjust and not from the profile. The subclass
// supplies the keys, so both parts share this loop while storing their curves apart.
void AbKRatioCurvePanel::_initInkMap()
{
    _clearInkMap();
    if (!dynamic_cast<AbPropColorAdjust *>(i_propAdj.get()))
        return;
    for (const foundation::NameItem &item : AbPropColorAdjust::getKRatioInks()) {
        if (!item.getCode())
            continue;
        const int code = *item.getCode();
        _mapInk(code, item.getName(), _curveKey(code), _ctrlKey(code), _suppKey(code));
    }
}

std::optional<CurveData> AbKRatioCurvePanel::_getDefaultCurve(int ink) const
{
    const auto *preset = dynamic_cast<const AbPropColorAdjust *>(i_propAdj.get());
    return preset ? preset->getDefaultRatioCurve(ink) : std::nullopt;
}

// Source and destination must both be AbPropColorAdjust. If either is not, neither the curves nor
// the flag are copied, so the two cannot drift apart.
void AbKRatioCurvePanel::forceReflectProperty(const PresetPtr &destination)
{
    auto *source = dynamic_cast<AbPropColorAdjust *>(i_propAdj.get());
    auto *target = dynamic_cast<AbPropColorAdjust *>(destination.get());
    if (!source || !target)
        return;
    _copyInkKeys(destination);
    // The validity flag goes with the curves of its part.
    _copyValid(*source, *target);
}

void AbKRatioCurvePanel::_setEnabled(bool flag)
{
    AbCurvePanel::_setEnabled(flag);
    // The validity box ignores the flag on purpose of use: it depends on the black density, so a
    // user who has switched the curves off can still switch them on again.
    i_cbValid->setEnabled(_getValidEnabled());
    i_ltInks->setEnabled(flag);
    i_cbAll->setEnabled(flag);
    gui::StoppableList *list = getInkList();
    const bool listening = list->isListening();
    // Stopped so that clearing the selection is not reported as a choice of no ink; the target is
    // reset explicitly below.
    list->stopListener();
    list->clearSelection();
    if (listening)
        list->startListener();
    clearActiveCtrlAll();
    // After a switch in either direction no ink is being edited, and the user has to select one
    // again.
    i_cdTarget_l.clear();
}

void AbKRatioCurvePanel::_setDefault()
{
    AbCurvePanel::_setDefault();
    i_bDspAllCurv = true;
    i_cbAll->stopListener();
    i_cbAll->setChecked(true);
    i_cbAll->startListener();
    // The box is set from the preset without an event, and _applyEnableKRatio is used instead of
    // _setEnableKRatio, so showing defaults does not write the flag back.
    const bool valid = _isEnableKRatio();
    i_cbValid->stopListener();
    i_cbValid->setChecked(valid);
    i_cbValid->startListener();
    _applyEnableKRatio(valid);
}

// The widget half of the switch, with no write to the preset. _setDefault needs it in this form.
void AbKRatioCurvePanel::_applyEnableKRatio(bool flag)
{
    _setEnabled(flag);
    _repaintViewer();
}

// Brings the flag in line with the black density. For example, density 10 with the flag set clears
// the flag, unticks the box and disables it. When the density returns to 0 the box becomes usable
// again but stays unticked.
void AbKRatioCurvePanel::forceCheckValid()
{
    auto *preset = dynamic_cast<AbPropColorAdjust *>(i_propAdj.get());
    if (!preset)
        return;
    if (!_getValidEnabled() && _isEnableKRatio()) {
        _setEnableKRatio(false);
        i_cbValid->stopListener();
        i_cbValid->setChecked(false);
        i_cbValid->startListener();
    }
    // Run even when nothing was cleared, because _setEnabled is what refreshes whether the box
    // itself can be used.
    _setEnableKRatio(_isEnableKRatio());
}

IllKRatioCurvePanel::IllKRatioCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                         QTabWidget *tabPane)
    : AbKRatioCurvePanel(group, key, tabPane)
{
    _buildPanel();
}

// The preset is written first, then the widgets follow. Without a suitable preset just the widgets
// change.
void IllKRatioCurvePanel::_setEnableKRatio(bool flag)
{
    if (auto *preset = dynamic_cast<AbPropColorAdjust *>(i_propAdj.get()))
        preset->setValidIllRatio(flag);
    _applyEnableKRatio(flag);
}

bool IllKRatioCurvePanel::_isEnableKRatio() const
{
    const auto *preset = dynamic_cast<const AbPropColorAdjust *>(i_propAdj.get());
    return preset && preset->isValidIllRatio();
}

// The ratio can be switched on while the part's black density is 0. A missing preset counts as not
// allowed.
bool IllKRatioCurvePanel::_getValidEnabled() const
{
    const auto *preset = dynamic_cast<const AbPropColorAdjust *>(i_propAdj.get());
    return preset && preset->getIllColorDensity(AbPropColorAdjust::COLOR_BLACK) == 0;
}

void IllKRatioCurvePanel::_copyValid(const AbPropColorAdjust &source,
                                     AbPropColorAdjust &target) const
{
    target.setValidIllRatio(source.isValidIllRatio());
}

QString IllKRatioCurvePanel::_curveKey(int item) const
{
    return AbPropColorAdjust::getIllRaitoCurvKey(item);
}

QString IllKRatioCurvePanel::_ctrlKey(int item) const
{
    return AbPropColorAdjust::getIllRatioCtrlKey(item);
}

QString IllKRatioCurvePanel::_suppKey(int item) const
{
    return AbPropColorAdjust::getIllRatioSuppKey(item);
}

ImgKRatioCurvePanel::ImgKRatioCurvePanel(AbColorAdjustGroup *group, const QString &key,
                                         QTabWidget *tabPane)
    : AbKRatioCurvePanel(group, key, tabPane)
{
    _buildPanel();
}

// Same order as in the vector tab, but on the flag of the raster part, so the two tabs switch
// independently.
void ImgKRatioCurvePanel::_setEnableKRatio(bool flag)
{
    if (auto *preset = dynamic_cast<AbPropColorAdjust *>(i_propAdj.get()))
        preset->setValidImgRatio(flag);
    _applyEnableKRatio(flag);
}

bool ImgKRatioCurvePanel::_isEnableKRatio() const
{
    const auto *preset = dynamic_cast<const AbPropColorAdjust *>(i_propAdj.get());
    return preset && preset->isValidImgRatio();
}

// Reads the raster part's own black density, so a change to the vector density does not lock this
// box.
bool ImgKRatioCurvePanel::_getValidEnabled() const
{
    const auto *preset = dynamic_cast<const AbPropColorAdjust *>(i_propAdj.get());
    return preset && preset->getImgColorDensity(AbPropColorAdjust::COLOR_BLACK) == 0;
}

void ImgKRatioCurvePanel::_copyValid(const AbPropColorAdjust &source,
                                     AbPropColorAdjust &target) const
{
    target.setValidImgRatio(source.isValidImgRatio());
}

QString ImgKRatioCurvePanel::_curveKey(int item) const
{
    return AbPropColorAdjust::getImgRaitoCurvKey(item);
}

QString ImgKRatioCurvePanel::_ctrlKey(int item) const
{
    return AbPropColorAdjust::getImgRatioCtrlKey(item);
}

QString ImgKRatioCurvePanel::_suppKey(int item) const
{
    return AbPropColorAdjust::getImgRatioSuppKey(item);
}

} // namespace kelp::color
