// Base of the image-edit panels: creates every image-edit item (scaling, rotation, mirror,
// reverse, centring, cut line, copies, trimming, paneling and seals, tiling, automatic discharge
// composition) and fills every field from the edit parameters; each subclass lays out the rows
// of its print method and family. GUI thread only; owned by its parent widget.
#pragma once

#include "conditions/ui/AbPropertyInfoPanel.h"
#include "conditions/ui/IfPropAreaPanel.h"
#include "conditions/ui/IfPropEditPanel.h"

namespace kelp::conditions {

class AbImageEditInfoPanel : public AbPropertyInfoPanel,
                             public IfPropEditPanel,
                             public IfPropAreaPanel {
    Q_OBJECT

public:
    ~AbImageEditInfoPanel() override;

    void forceSetProperty(jobmodel::XmlEdit *edit) override { i_prmEdit = edit; }
    void forceSetProperty(jobmodel::AbXmlArea *area) override { i_prmArea = area; }
    void forceDisp() override;

protected:
    AbImageEditInfoPanel(const QString &key, std::shared_ptr<const settings::AbPropModel> model);

    void _createComponents() override;
    void _dispProperty() override;

    // Row groups, each at the next grid row (i_idxRow).
    void _layoutScaling();
    void _layoutRotation();
    void _layoutCentering();
    void _layoutCutline();
    void _layoutReverse();
    void _layoutCopies();
    void _layoutTrimming();
    void _layoutPaneling();
    void _layoutSeals();
    void _layoutTiling();
    void _layoutDischarge();
    // One item of the table by its field key, label and field at the given insets.
    void _placeItem(const char *field, int top, int labelLeft, int fieldLeft);

    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::AbXmlArea *i_prmArea = nullptr;
    int i_idxRow = 0;
};

} // namespace kelp::conditions
