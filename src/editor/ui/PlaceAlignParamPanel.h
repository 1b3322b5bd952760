// The placement sub-panel of job and tile editing: the arrangement policy (nest or sequential)
// and the margins between jobs, held in the pane's arrangement parameters. Changes are kept
// there without a report; they take effect when the operator presses rearrange. GUI thread
// only.
#pragma once

#include "editor/ui/AbPlaceAlignPanel.h"

namespace kelp::gui {
class StoppableComboBox;
}

namespace kelp::editor {

class PlaceAlignParam;

class PlaceAlignParamPanel : public AbPlaceAlignPanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_ALIGN_POLICY = "lb___e212";
    static constexpr const char *CMB_ALIGN_POLICY = "mx400____";
    // Literal keys of the policies, in index order.
    static constexpr const char *POLICY_NEST = "e213";
    static constexpr const char *POLICY_SEQUENTIAL = "e214";

    PlaceAlignParamPanel(ImageEditState *state, IfPlaceMediator *mediator,
                         QWidget *parent = nullptr);
    ~PlaceAlignParamPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The pane's parameters, changed in place; null shows nothing.
    virtual void forceSetTarget(PlaceAlignParam *alignParam);
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _updateMarginScan() override;
    void _updateMarginFeed() override;
    void _stopListener() override;
    void _startListener() override;
    void _initAlignPolicy();

private:
    void _updateAlignPolicy();
    void _setEnabled();

    PlaceAlignParam *i_prmAlign = nullptr;
    QLabel *i_lblAlignPolicy = nullptr;
    gui::StoppableComboBox *i_cmbAlignPolicy = nullptr;
};

} // namespace kelp::editor
