// The colour-matching settings of a colour job or condition: matching on or off, mode,
// rendering intent and colour-save inks of the vector and raster parts, and the RGB and CMYK
// input profiles. GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropEditPanel.h"

namespace kelp::conditions {

class MatchingInfoPanel : public AbPropertyInfoPanel, public IfPropEditPanel {
    Q_OBJECT

public:
    MatchingInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~MatchingInfoPanel() override;

    void forceSetProperty(jobmodel::XmlEdit *edit) override { i_prmEdit = edit; }
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    jobmodel::XmlEdit *i_prmEdit = nullptr;
};

} // namespace kelp::conditions
