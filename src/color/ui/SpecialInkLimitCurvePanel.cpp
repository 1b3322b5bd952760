/*
 * Connects the general curve editor to the limit curves of a special-colour preset. The print
 * parameters supply the inks, the open preset supplies the curves, and the ink map joins the two
 * by giving each ink code its curve, control and interpolation keys.
 */
#include "color/ui/SpecialInkLimitCurvePanel.h"

#include "color/ui/CurvePresetAccess.h"

#include "printsettings/PropSpecialColorAdjust.h"

#include "jobmodel/XmlPrint.h"

#include "settings/InkItem.h"

namespace kelp::color {

using printsettings::PropSpecialColorAdjust;

SpecialInkLimitCurvePanel::SpecialInkLimitCurvePanel(const QString &key,
                                                     SpecialColorAdjustGroup *group)
    : AbColorCurvePanel(nullptr, key, nullptr, 6), i_mdtrSpGrp(group)
{
    _buildPanel();
    _openCurves(nullptr);
}

SpecialInkLimitCurvePanel::~SpecialInkLimitCurvePanel() = default;

void SpecialInkLimitCurvePanel::forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print)
{
    Q_UNUSED(edit);
    i_prmPrint = print;
}

void SpecialInkLimitCurvePanel::forceSetTarget(const SpecialPresetPtr &preset)
{
    // Set before the curves open, since _getDefaultCurve reads its default from this member.
    i_propSpAdj = preset;
    _openCurves(CurvePresetOf<PropSpecialColorAdjust>::of(preset));
}

// Reads from the preset still open here, so it must run before forceSetTarget switches to the new
// one. Inks outside the current map are not copied.
void SpecialInkLimitCurvePanel::forceReflectProperty(const SpecialPresetPtr &newPreset)
{
    if (!i_propSpAdj || !newPreset)
        return;
    for (auto it = i_sInkName_m.cbegin(); it != i_sInkName_m.cend(); ++it) {
        const QString curveKey = i_sCurvKey_m.value(it.key());
        const QString ctrlKey = i_sCtrlKey_m.value(it.key());
        const QString suppKey = i_sSuppKey_m.value(it.key());
        newPreset->setCurve(curveKey, i_propSpAdj->getCurve(curveKey));
        newPreset->setControls(ctrlKey, i_propSpAdj->getControls(ctrlKey));
        newPreset->setInterpolationType(suppKey, i_propSpAdj->getInterpolationType(suppKey));
    }
}

void SpecialInkLimitCurvePanel::forcePropertyUpdate()
{
    // The qualified name bypasses virtual dispatch; an unqualified call would recurse into this
    // override.
    AbCurvePanel::forcePropertyUpdate();
}

void SpecialInkLimitCurvePanel::forceDisp()
{
    if (i_crvAdj)
        _initInkList();
    else
        _clearInkList();
}

void SpecialInkLimitCurvePanel::_initInkMap()
{
    // Cleared first, so a missing print target leaves an empty map and not the previous job's
    // inks.
    _clearInkMap();
    if (!i_prmPrint)
        return;
    for (const settings::InkItem &ink : i_prmPrint->getSpecialInksetColorCodes()) {
        if (!ink.getCode())
            continue;
        const int code = *ink.getCode();
        _mapInk(code, ink.getName(), PropSpecialColorAdjust::getLimitCurvKey(code),
                PropSpecialColorAdjust::getLimitCtrlKey(code),
                PropSpecialColorAdjust::getLimitSuppKey(code));
    }
}

// One default serves all inks of the preset, hence the unused ink code.
std::optional<CurveData> SpecialInkLimitCurvePanel::_getDefaultCurve(int ink) const
{
    Q_UNUSED(ink);
    if (!i_propSpAdj)
        return std::nullopt;
    return i_propSpAdj->getDefaultLimitCurve();
}

} // namespace kelp::color
