// The limit curve editor of the special-colour limit tab: one ink-limit curve (output 0 to
// 65535, shown in steps of 257) per ink of the job's special ink set, edited in the open
// special-colour preset with the colour tab's curve editor (mouse, keys, spinners, Default,
// Undo, the previous curves). Edits stay in the preset in memory; the limit tab saves it.
// GUI thread; owned by the limit tab.
#pragma once

#include "color/IfSpecialColorAdjustContent.h"
#include "color/ui/ColorCurvePanels.h"

namespace kelp::color {

class SpecialColorAdjustGroup;

class SpecialInkLimitCurvePanel final : public AbColorCurvePanel,
                                        public IfSpecialColorAdjustContent {
    Q_OBJECT

public:
    SpecialInkLimitCurvePanel(const QString &key, SpecialColorAdjustGroup *group);
    ~SpecialInkLimitCurvePanel() override;

    // IfSpecialColorAdjustContent: keeps the print parameters only.
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceSetTarget(const SpecialPresetPtr &preset) override;
    // Copies every ink's curve, control points and interpolation type into the new preset.
    void forceReflectProperty(const SpecialPresetPtr &newPreset) override;
    void forcePropertyUpdate() override;
    void forceDisp() override;
    // The colour presets are none of this editor's business.
    void forceSetTarget(const PresetPtr &) override {}
    void forceReflectProperty(const PresetPtr &) override {}

    SpecialPresetPtr getSpecialPreset() const { return i_propSpAdj; }
    SpecialColorAdjustGroup *getGroup() const { return i_mdtrSpGrp; }

protected:
    void _initInkMap() override;
    std::optional<CurveData> _getDefaultCurve(int ink) const override;

private:
    SpecialColorAdjustGroup *i_mdtrSpGrp;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    SpecialPresetPtr i_propSpAdj;
};

} // namespace kelp::color
