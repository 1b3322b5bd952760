// The mirror sub-panel of the image edit pane: the first selected job's mirror flag; a change
// mirrors every selected job, exchanging the stored trims across the mirrored axis, and is
// reported once. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::editor {

class EditJobStructure;
class IfBasicMediator;
struct ImageEditState;

class BasicMirrorPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;
    static constexpr const char *KEY = "pl___e030";
    static constexpr const char *CHK_MIRROR = "cb___e031";

    BasicMirrorPanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent = nullptr);
    ~BasicMirrorPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // From the pane's mirror action: as if switched, without touching the check box.
    virtual void forceSetMirror(bool flag);
    virtual void forceSetTarget(const JobList &jobs);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateMirror(bool flag);
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfBasicMediator *i_mdtrBasic;
    JobList i_strctEditJob_l;
    gui::StoppableCheckBox *i_chkMirror = nullptr;
};

} // namespace kelp::editor
