// The colour replacement tab of the colour edit frame, in its least form: a tab of its own key
// that takes the frame's targets, the selected job and page; the replacement editing comes with
// the colour replacement work. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <memory>

class QTabWidget;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::color {

class AbColorEditPanel;

class ReplacePanel final : public gui::AbTabablePanel,
                           public IfColorEditColleague,
                           public IfColorPropEditColleague,
                           public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    ReplacePanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override {}
    void forceDeviceProfileChanged() override {}
    void forcePropertyUpdate() override {}
    void forcePropertyDispose() override {}
    void forceSetSelectedPage(int page) { i_iSelectedPage = page; }
    void forceSetEditJob(const std::shared_ptr<editor::EditJobStructure> &job) { i_strctJob = job; }
    int getSelectedPage() const { return i_iSelectedPage; }
    std::shared_ptr<editor::EditJobStructure> getEditJob() const { return i_strctJob; }

protected:
    void _createComponents() override {}
    void _layoutComponents() override {}

private:
    AbColorEditPanel *i_mdtrColor;
    int i_iSelectedPage = 1;
    std::shared_ptr<editor::EditJobStructure> i_strctJob;
};

} // namespace kelp::color
