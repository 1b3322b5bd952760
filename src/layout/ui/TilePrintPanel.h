// The print order sub-panel of the tile edit pane: the corner of the tile grid printing starts
// from, or the order the operator picks tile by tile in the tile preview, and a button that
// clears the picked order. A stored order outside the five known ones selects no visible button.
// Every change goes into the job's edit parameters and is reported to the pane. GUI thread;
// owned by the tile edit pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QButtonGroup;
class QPushButton;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class StoppableRadioButton;
}

namespace kelp::layout {

class IfTileMediator;

class TilePrintPanel : public gui::AbMappablePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *RDO_TILE_DUMMY = "rb____dmy";
    static constexpr const char *RDO_TILE_RB_LT = "rb_____rb";
    static constexpr const char *RDO_TILE_LB_RT = "rb_____lb";
    static constexpr const char *RDO_TILE_RT_LB = "rb_____rt";
    static constexpr const char *RDO_TILE_LT_RB = "rb_____lt";
    static constexpr const char *RDO_TILE_SPECIFY = "rb___v024";
    static constexpr const char *BTN_SPECIFY_CLEAR = "bt___o020";

    TilePrintPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TilePrintPanel() override;

    // Stores the job (may be null); shows nothing.
    virtual void forceSetTarget(const JobPtr &job);
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updatePrintOrder(int order);
    void _pressTilePrintOrderClear();
    void _setEnabled();
    // The five visible buttons, in the order of their values 0 to 4.
    QList<gui::StoppableRadioButton *> _orderButtons() const;

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    QButtonGroup *i_grpOrder = nullptr;
    gui::StoppableRadioButton *i_rdoDummy = nullptr;
    gui::StoppableRadioButton *i_rdoRbLt = nullptr;
    gui::StoppableRadioButton *i_rdoLbRt = nullptr;
    gui::StoppableRadioButton *i_rdoRtLb = nullptr;
    gui::StoppableRadioButton *i_rdoLtRb = nullptr;
    gui::StoppableRadioButton *i_rdoSpecify = nullptr;
    QPushButton *i_btnClear = nullptr;
};

} // namespace kelp::layout
