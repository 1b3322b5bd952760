// The border sub-panel of the colour panes: whether a cut line is printed around the image of
// the selected jobs. A change applies to every selected job and is reported once. GUI thread
// only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::editor {

class EditJobStructure;
class IfClImgMediator;
struct ImageEditState;

class ImgBorderPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;
    static constexpr const char *KEY = "pl___e130";
    static constexpr const char *CHK_CUTLINE = "cb___e131";

    ImgBorderPanel(ImageEditState *state, IfClImgMediator *mediator, QWidget *parent = nullptr);
    ~ImgBorderPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    virtual void forceSetTarget(const JobList &jobs);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateCutline();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfClImgMediator *i_mdtrImg;
    JobList i_strctEditJob_l;
    gui::StoppableCheckBox *i_chkCutline = nullptr;
};

} // namespace kelp::editor
