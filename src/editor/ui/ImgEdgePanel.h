// The edge extension sub-panel of the colour panes: how far the one selected job's image is
// extended beyond each side (mm); a change is written at once and reported to the pane.
// GUI thread only.
#pragma once

#include "editor/ui/AbEdgePanel.h"

#include <memory>

namespace kelp::editor {

class EditJobStructure;
class IfClImgMediator;
struct ImageEditState;

class ImgEdgePanel : public AbEdgePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e120";

    ImgEdgePanel(ImageEditState *state, IfClImgMediator *mediator, QWidget *parent = nullptr);
    ~ImgEdgePanel() override;

    // The one job edited; null unless exactly one job is selected.
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    void forceDisp() override;

protected:
    void _updateEdgeTop() override;
    void _updateEdgeLeft() override;
    void _updateEdgeRight() override;
    void _updateEdgeBottom() override;

private:
    enum class Side { Top, Left, Right, Bottom };
    void _updateEdge(Side side);
    void _disp();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfClImgMediator *i_mdtrImg;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
};

} // namespace kelp::editor
