// The print options sub-panel of the tile edit pane: parting lines at the overlaps, tile
// numbers and the cut line of a tiled job. Every change goes into the job's edit parameters and
// is reported to the pane. GUI thread; owned by the tile edit pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "gui/ui/AbMappablePanel.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::layout {

class IfTileMediator;

class TileOptionPanel : public gui::AbMappablePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *CHK_PRINT_PARTING = "cb___e450";
    static constexpr const char *CHK_PRINT_NUMBER = "cb___e451";
    static constexpr const char *CHK_PRINT_CUTLINE = "cb___e131";

    TileOptionPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileOptionPanel() override;

    // Stores the job (may be null); shows nothing.
    virtual void forceSetTarget(const JobPtr &job);
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updatePrintParting();
    void _updatePrintNumber();
    void _updatePrintCutline();
    void _setEnabled();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    gui::StoppableCheckBox *i_chkParting = nullptr;
    gui::StoppableCheckBox *i_chkNumber = nullptr;
    gui::StoppableCheckBox *i_chkCutline = nullptr;
};

} // namespace kelp::layout
