// Base of the colour-adjustment preset panel: one row naming the preset of a job or condition,
// the colour adjustment for colour jobs and the separation adjustment for separated ones. GUI
// thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropEditPanel.h"

namespace kelp::conditions {

class AbColorAdjustInfoPanel : public AbPropertyInfoPanel, public IfPropEditPanel {
    Q_OBJECT

public:
    ~AbColorAdjustInfoPanel() override;

    void forceSetProperty(jobmodel::XmlEdit *edit) override { i_prmEdit = edit; }
    void forceDisp() override;

protected:
    AbColorAdjustInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);

    void _createComponents() override;
    void _layoutComponents() override;
    // The preset name, or the text of the lists' default entry when none is set.
    void _dispPresetName(const QString &name);

    jobmodel::XmlEdit *i_prmEdit = nullptr;
};

} // namespace kelp::conditions
