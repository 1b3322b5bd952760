// The special-colour tab of the colour edit frame, in its least form: a tab of its own key that
// keeps what the frame tells it (targets, special colour set changes, whether the composition
// and its order may be used); the special-colour editing comes with the special-colour work.
// GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

class QTabWidget;

namespace kelp::color {

class AbColorEditPanel;

class SpecialColorAdjustPanel final : public gui::AbTabablePanel,
                                      public IfColorEditColleague,
                                      public IfColorPropEditColleague,
                                      public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    SpecialColorAdjustPanel(int editMode, QTabWidget *tabPane, const QString &key,
                            AbColorEditPanel *frame);
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override {}
    void forceDeviceProfileChanged() override {}
    void forcePropertyUpdate() override {}
    void forcePropertyDispose() override {}
    void forceSpecialColorsetChanged() {}
    void forceSetSpecialColorCompositionEnabled(bool flag) { i_bCompositionEnabled = flag; }
    void forceSetSpecialColorOrderEnabled(bool flag) { i_bOrderEnabled = flag; }
    bool isCompositionEnabled() const { return i_bCompositionEnabled; }
    bool isOrderEnabled() const { return i_bOrderEnabled; }

protected:
    void _createComponents() override {}
    void _layoutComponents() override {}

private:
    int i_iEditMode;
    AbColorEditPanel *i_mdtrColor;
    bool i_bCompositionEnabled = true;
    bool i_bOrderEnabled = false;
};

} // namespace kelp::color
