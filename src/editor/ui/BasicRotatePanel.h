// The rotate sub-panel of the image edit pane: the first selected job's rotation; a choice
// rotates every selected job, exchanging ratio and size axes when the orientation changes and
// turning the stored trims with the image, and is reported once. GUI thread only.
#pragma once

#include "editor/ui/AbRotatePanel.h"

#include <QtCore/QList>

#include <memory>

namespace kelp::editor {

class EditJobStructure;
class IfBasicMediator;
struct ImageEditState;

class BasicRotatePanel : public AbRotatePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;
    static constexpr const char *KEY = "pl___e020";

    BasicRotatePanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent = nullptr);
    ~BasicRotatePanel() override;

    virtual void forceSetTarget(const JobList &jobs);
    void forceDisp() override;

protected:
    void _updateRotate(int degrees) override;

private:
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfBasicMediator *i_mdtrBasic;
    JobList i_strctEditJob_l;
};

} // namespace kelp::editor
