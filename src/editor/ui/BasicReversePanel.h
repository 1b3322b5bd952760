// The reverse sub-panel of the separation panes: the reverse flag of the one selected job,
// written at once and reported to the pane. Shown inside a titled border. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::editor {

class EditJobStructure;
class IfSpBasicMediator;
struct ImageEditState;

class BasicReversePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e060";
    static constexpr const char *BORDER_REVERSE = "e060";
    static constexpr const char *CHK_REVERSE = "cb___e061";

    BasicReversePanel(ImageEditState *state, IfSpBasicMediator *mediator,
                      QWidget *parent = nullptr);
    ~BasicReversePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The one job edited; null when not exactly one job is selected.
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateReverse();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfSpBasicMediator *i_mdtrBasic;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    gui::StoppableCheckBox *i_chkReverse = nullptr;
};

} // namespace kelp::editor
