/*
 * Builds the right-hand side of a colour-adjust tab, nested tab panes with an Update button below,
 * and keeps it in step with the open preset and the device profile. Content tabs register once
 * while the components are created; afterwards target, display and read-only commands run through
 * that register. A change of print parameters or profile only refills the curve pane and does not
 * reach the register. Update goes the other way, up to the frame, which calls back into
 * forcePropertyUpdate once the preset is saved.
 */
#include "color/ui/ColorAdjustGroups.h"

#include "color/ui/ColorAdjustPanels.h"
#include "color/ui/ColorCurvePanels.h"
#include "color/ui/ColorWidgets.h"
#include "color/ui/DensityPanels.h"
#include "color/ui/MultiLimitCurvePanel.h"

#include "settings/AbDeviceProfileControler.h"
#include "settings/DeviceProfile.h"

#include "jobmodel/XmlPrint.h"

#include "gui/ui/StoppableTabbedPane.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace kelp::color {

namespace {
namespace groups {

// A tab of the outer pane holding an inner tab pane.
QTabWidget *innerPane(gui::ComponentMapper &mapper, gui::IfComponentObserver *observer,
                      QTabWidget *outer, const char *panelKey, const char *paneKey)
{
    // The object name has to be set before the panel is added, because the tab title is derived
    // from it.
    auto *panel = new QWidget();
    panel->setObjectName(QLatin1String(panelKey));
    QTabWidget *inner = ColorWidgets::tabs(mapper, QLatin1String(paneKey), observer);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(inner);
    outer->addTab(panel, ColorWidgets::tabTitle(panel->objectName()));
    return inner;
}

} // namespace groups
} // namespace

// Leaves _buildPanel to the concrete constructors: a virtual call made from here would not reach
// their _createComponents.
AbColorAdjustGroup::AbColorAdjustGroup(AbColorAdjustPanel *frame, const QString &key)
    : gui::AbMappablePanel(key), i_mdtrAdj(frame)
{
}

AbColorAdjustGroup::~AbColorAdjustGroup() = default;

void AbColorAdjustGroup::_createComponents()
{
    i_tpAdj = ColorWidgets::tabs(i_mprCmp, QLatin1String(TAB_ADJ), this);
    i_btUpdate = ColorWidgets::button(i_mprCmp, QLatin1String(BTN_UPDT), this);
    i_btUpdate->setEnabled(false);
}

void AbColorAdjustGroup::_layoutComponents()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // The pane spans both columns. Column 0 takes the spare width, so the button in column 1 stays
    // at the right edge.
    grid->addWidget(i_tpAdj, 0, 0, 1, 2);
    grid->addWidget(i_btUpdate, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
}

void AbColorAdjustGroup::_titleTabs(QTabWidget *tabs)
{
    ColorWidgets::titleTabs(tabs);
}

void AbColorAdjustGroup::update(QObject *source, const gui::ComponentEvent &)
{
    // Saving is not done here. The frame saves the list's preset first and calls
    // forcePropertyUpdate on this group only if that worked.
    if (source && source->objectName() == QLatin1String(BTN_UPDT) && i_mdtrAdj)
        i_mdtrAdj->reportUpdatePressed();
}

void AbColorAdjustGroup::forceSetTarget(const PresetPtr &preset)
{
    // A null preset is passed on to the tabs as well; _setEnabled then switches Update off.
    i_propAdj = preset;
    // The loop runs over a copy of the list, so a tab that is added or removed during the call
    // cannot disturb the iteration. The other fan-outs do the same.
    for (IfColorAdjustContent *content : QList(i_clgAdj_l))
        content->forceSetTarget(preset);
    _setEnabled();
}

void AbColorAdjustGroup::forceReflectProperty(const PresetPtr &preset)
{
    // Hands over a preset without making it the target: i_propAdj and the Update button stay as
    // they are.
    for (IfColorAdjustContent *content : QList(i_clgAdj_l))
        content->forceReflectProperty(preset);
}

void AbColorAdjustGroup::forcePropertyUpdate()
{
    for (IfColorAdjustContent *content : QList(i_clgAdj_l))
        content->forcePropertyUpdate();
}

void AbColorAdjustGroup::forceDisp()
{
    for (IfColorAdjustContent *content : QList(i_clgAdj_l))
        content->forceDisp();
}

void AbColorAdjustGroup::reportCheckKRatioCurveValid(QObject *) {}

void AbColorAdjustGroup::forceReadOnly(bool readOnly)
{
    // The flag is stored before _setEnabled reads it. Contents that are not widgets are passed
    // over by the cast.
    i_bReadOnly = readOnly;
    for (IfColorAdjustContent *content : QList(i_clgAdj_l))
        if (auto *widget = dynamic_cast<QWidget *>(content))
            widget->setEnabled(!readOnly);
    _setEnabled();
}

void AbColorAdjustGroup::_setEnabled()
{
    // Both conditions matter: the standard view is a non-null preset but read-only, so Update is
    // off; with no preset at all it is off even when read-only is false.
    i_btUpdate->setEnabled(i_propAdj != nullptr && !i_bReadOnly);
}

void AbColorAdjustGroup::_removeAdjustContentColleague(IfColorAdjustContent *content)
{
    i_clgAdj_l.removeAll(content);
}

void AbColorAdjustGroup::_addAdjustContentColleague(IfColorAdjustContent *content)
{
    // Null and repeated entries are refused, so a registered tab gets each command once.
    if (content && !i_clgAdj_l.contains(content))
        i_clgAdj_l.append(content);
}

std::shared_ptr<const settings::DeviceProfile> AbColorAdjustGroup::_getProfile() const
{
    // Null is a normal result: while the constructor runs no print parameters are set yet, and
    // callers must cope with that.
    settings::AbDeviceProfileControler *profiles =
        i_mdtrAdj ? i_mdtrAdj->getSources().profiles : nullptr;
    if (!profiles || !i_prmPrint)
        return nullptr;
    return profiles->getProfileInfo(i_prmPrint->getDeviceProfileName());
}

// Colour --------------------------------------------------------------------------------------

ClColorAdjustGroup::ClColorAdjustGroup(AbColorAdjustPanel *frame, const QString &key)
    : AbColorAdjustGroup(frame, key)
{
    _buildPanel();
}

void ClColorAdjustGroup::_createComponents()
{
    // The base goes first because the inner panes below are added to the i_tpAdj it creates.
    AbColorAdjustGroup::_createComponents();
    i_tpDensity = groups::innerPane(i_mprCmp, this, i_tpAdj, PNL_DNSTY, TAB_DNSTY);
    i_tpCurve = groups::innerPane(i_mprCmp, this, i_tpAdj, PNL_CURVE, TAB_CURVE);
    i_tpRatio = groups::innerPane(i_mprCmp, this, i_tpAdj, PNL_RATIO, TAB_RATIO);
    // Each tab is passed twice, once as widget and once as content interface. The map is keyed by
    // object name, which the lookups by PNL_ key rely on.
    const auto add = [this](QWidget *tab, IfColorAdjustContent *content) {
        i_mprCmp.addComponent(tab);
        i_pnlContent_m.insert(tab->objectName(), tab);
        _addAdjustContentColleague(content);
    };
    auto *whole = new AllDensityPanel(this, QLatin1String(PNL_D_WHL), i_tpDensity);
    add(whole, whole);
    auto *ill = new IllDensityPanel(this, QLatin1String(PNL_D_ILL), i_tpDensity);
    add(ill, ill);
    auto *img = new ImgDensityPanel(this, QLatin1String(PNL_D_IMG), i_tpDensity);
    add(img, img);
    // All four curve tabs are created and registered whatever the profile supports, so a tab that
    // is not on show still follows the preset.
    auto *multi = new MultiLimitCurvePanel(this, QLatin1String(PNL_C_MLM), i_tpCurve);
    add(multi, multi);
    auto *limit = new LimitCurvePanel(this, QLatin1String(PNL_C_LMT), i_tpCurve);
    add(limit, limit);
    auto *linear = new LinearizationPanel(this, QLatin1String(PNL_C_LNR), i_tpCurve);
    add(linear, linear);
    auto *gray = new GrayCurvePanel(this, QLatin1String(PNL_C_GRY), i_tpCurve);
    add(gray, gray);
    auto *kIll = new IllKRatioCurvePanel(this, QLatin1String(PNL_K_ILL), i_tpRatio);
    add(kIll, kIll);
    auto *kImg = new ImgKRatioCurvePanel(this, QLatin1String(PNL_K_IMG), i_tpRatio);
    add(kImg, kImg);
    _titleTabs(i_tpAdj);
    _titleTabs(i_tpDensity);
    // The curve pane is left out here because _initCurveTab titles its tabs as it adds them.
    _titleTabs(i_tpRatio);
    // Until a profile is known the curve pane shows the tabs of the older profiles.
    _initCurveTab();
}

QWidget *ClColorAdjustGroup::getContent(const QString &key) const
{
    // An unknown key gives null.
    return i_pnlContent_m.value(key);
}

void ClColorAdjustGroup::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
    _initCurveTab();
}

void ClColorAdjustGroup::forceDeviceProfileChanged()
{
    _initCurveTab();
}

void ClColorAdjustGroup::_initCurveTab()
{
    const std::shared_ptr<const settings::DeviceProfile> profile = _getProfile();
    // Keeps the pane from signalling tab changes while it is emptied and refilled.
    const QSignalBlocker quiet(i_tpCurve);
    // removeTab does not delete the page; i_pnlContent_m still holds it, so it can be added again
    // later.
    while (i_tpCurve->count() > 0)
        i_tpCurve->removeTab(0);
    const auto show = [this](const char *key) {
        QWidget *tab = i_pnlContent_m.value(QLatin1String(key));
        i_tpCurve->addTab(tab, ColorWidgets::tabTitle(tab->objectName()));
    };
    // The order is fixed: single limit, multi limit, linearization, gray balance. Without a
    // profile only the single limit shows. A profile with multi-ink limit and linearization but no
    // single limit gives two tabs, PNL_C_MLM and then PNL_C_LNR.
    const bool multi = profile && profile->isSupportMultiInkLimit();
    if (!profile || profile->isSupportSingleInkLimit())
        show(PNL_C_LMT);
    if (multi)
        show(PNL_C_MLM);
    if (profile && profile->isSupportLinearization())
        show(PNL_C_LNR);
    if (profile && profile->isSupportGrayBalance())
        show(PNL_C_GRY);
}

void ClColorAdjustGroup::reportCheckKRatioCurveValid(QObject *source)
{
    if (!source)
        return;
    const QString key = source->objectName();
    QWidget *target = nullptr;
    // Pairs a density tab with its ratio tab: PNL_D_ILL leads to PNL_K_ILL, PNL_D_IMG to
    // PNL_K_IMG. With another source, such as PNL_D_WHL, target stays null, the cast yields null
    // and nothing happens.
    if (key == QLatin1String(PNL_D_ILL))
        target = i_pnlContent_m.value(QLatin1String(PNL_K_ILL));
    else if (key == QLatin1String(PNL_D_IMG))
        target = i_pnlContent_m.value(QLatin1String(PNL_K_IMG));
    if (auto *ratio = dynamic_cast<AbKRatioCurvePanel *>(target))
        ratio->forceCheckValid();
}

// Separation ----------------------------------------------------------------------------------

SpColorAdjustGroup::SpColorAdjustGroup(AbColorAdjustPanel *frame, const QString &key)
    : AbColorAdjustGroup(frame, key)
{
    _buildPanel();
}

void SpColorAdjustGroup::_createComponents()
{
    AbColorAdjustGroup::_createComponents();
    i_tpCurve = groups::innerPane(i_mprCmp, this, i_tpAdj, PNL_CURVE, TAB_CURVE);
    auto *separation = new SeparationCurvePanel(this, QLatin1String(PNL_SEPARATION), i_tpCurve);
    // Has to be set before _initCurveTab, which dereferences it.
    i_pnlSeparation = separation;
    i_mprCmp.addComponent(separation);
    _addAdjustContentColleague(separation);
    _titleTabs(i_tpAdj);
    _initCurveTab();
}

void SpColorAdjustGroup::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    i_prmEdit = edit;
    i_prmPrint = print;
    _initCurveTab();
}

void SpColorAdjustGroup::forceDeviceProfileChanged()
{
    _initCurveTab();
}

void SpColorAdjustGroup::_initCurveTab()
{
    // The profile is not consulted: whatever the pane held, it ends with the one separation tab.
    const QSignalBlocker quiet(i_tpCurve);
    while (i_tpCurve->count() > 0)
        i_tpCurve->removeTab(0);
    i_tpCurve->addTab(i_pnlSeparation, ColorWidgets::tabTitle(i_pnlSeparation->objectName()));
}

} // namespace kelp::color
