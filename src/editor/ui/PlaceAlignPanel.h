// The placement sub-panel of page editing: whether the pages of one multi-page job are nested
// and the margins between them, stored in that job's edit document and reported to the pane.
// The rearrange button is not shown. GUI thread only.
#pragma once

#include "editor/ui/AbPlaceAlignPanel.h"

#include <memory>

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::editor {

class EditJobStructure;

class PlaceAlignPanel : public AbPlaceAlignPanel {
    Q_OBJECT
public:
    static constexpr const char *CHK_NEST = "cb___e211";

    PlaceAlignPanel(ImageEditState *state, IfPlaceMediator *mediator, QWidget *parent = nullptr);
    ~PlaceAlignPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    void forceDisp() override;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _updateMarginScan() override;
    void _updateMarginFeed() override;
    void _stopListener() override;
    void _startListener() override;

private:
    void _updateNest();
    void _setEnabled();

    std::shared_ptr<EditJobStructure> i_strctEditJob;
    gui::StoppableCheckBox *i_chkNest = nullptr;
};

} // namespace kelp::editor
