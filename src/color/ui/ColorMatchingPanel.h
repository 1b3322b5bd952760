// The colour matching tab of the colour edit frame, in its least form: a tab of its own key that
// the frame keeps as colleague and device-profile colleague; the matching settings themselves
// come with the colour matching work. GUI thread.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

class QTabWidget;

namespace kelp::color {

class AbColorEditPanel;

class ColorMatchingPanel final : public gui::AbTabablePanel,
                                 public IfColorEditColleague,
                                 public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    ColorMatchingPanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override {}
    void forceDeviceProfileChanged() override {}

protected:
    void _createComponents() override {}
    void _layoutComponents() override {}

private:
    AbColorEditPanel *i_mdtrColor;
    jobmodel::XmlEdit *i_prmEdit = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
};

} // namespace kelp::color
