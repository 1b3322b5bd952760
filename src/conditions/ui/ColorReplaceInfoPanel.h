// The colour replacement preset of a colour job or condition (empty when none).
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropEditPanel.h"

namespace kelp::conditions {

class ColorReplaceInfoPanel : public AbPropertyInfoPanel, public IfPropEditPanel {
    Q_OBJECT

public:
    ColorReplaceInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~ColorReplaceInfoPanel() override;

    void forceSetProperty(jobmodel::XmlEdit *document) override;
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    jobmodel::XmlEdit *i_oDocument = nullptr;
};

} // namespace kelp::conditions
