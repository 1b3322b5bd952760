// The print-area preset of a flat-bed job or condition; only the flat-bed area document is taken.
// GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropAreaPanel.h"

namespace kelp::jobmodel {
class XmlAreaF;
}

namespace kelp::conditions {

class PrintAreaInfoPanel : public AbPropertyInfoPanel, public IfPropAreaPanel {
    Q_OBJECT

public:
    PrintAreaInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);
    ~PrintAreaInfoPanel() override;

    void forceSetProperty(jobmodel::AbXmlArea *document) override;
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _dispProperty() override;

    jobmodel::XmlAreaF *i_oDocument = nullptr;
};

} // namespace kelp::conditions
