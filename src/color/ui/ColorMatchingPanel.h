// The colour matching tab of the colour edit frame ("pl___p101"): whether colour matching is
// on, the matching method, rendering intent and kept inks of the vector and raster parts, and
// the RGB and CMYK input profiles. A mediator of four sub-panels that all take the frame's
// documents; every control writes its setting into the edit document at once. GUI thread;
// owned by the frame's tab pane.
#pragma once

#include "color/ColorEditInterfaces.h"

#include "editor/IfDeviceProfileRelatedColleague.h"

#include "gui/ui/AbTabablePanel.h"

#include <QtCore/QList>

class QTabWidget;

namespace kelp::color {

class AbColorEditPanel;
class IllustMatchingPanel;
class ImageMatchingPanel;
class InputProfilePanel;
class MatchingEnablePanel;

class ColorMatchingPanel final : public gui::AbTabablePanel,
                                 public IfColorEditColleague,
                                 public editor::IfDeviceProfileRelatedColleague {
    Q_OBJECT

public:
    static constexpr const char *PNL_ENBL = "pl______0";
    static constexpr const char *PNL_INPUT = "pl___c200";
    static constexpr const char *PNL_ILLUST = "pn___p103";
    static constexpr const char *PNL_IMAGE = "pn___p104";

    ColorMatchingPanel(QTabWidget *tabPane, const QString &key, AbColorEditPanel *frame);
    ~ColorMatchingPanel() override;

    void forceSetTarget(jobmodel::XmlEdit *edit, jobmodel::XmlPrint *print) override;
    void forceDisp() override;
    void forceDeviceProfileChanged() override;
    void loadProperty() override;
    void updateProperty() override;

    MatchingEnablePanel *getEnablePanel() const { return i_pnlEnable; }
    InputProfilePanel *getInputPanel() const { return i_pnlInput; }
    IllustMatchingPanel *getIllustPanel() const { return i_pnlIllust; }
    ImageMatchingPanel *getImagePanel() const { return i_pnlImage; }
    AbColorEditPanel *getFrame() const { return i_mdtrColor; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _addColleague(IfColorEditColleague *colleague);
    void _removeColleague(IfColorEditColleague *colleague);
    void _addDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);
    void _removeDeviceProfileRelatedColleague(editor::IfDeviceProfileRelatedColleague *colleague);

private:
    QList<IfColorEditColleague *> i_clgThis_l;
    QList<editor::IfDeviceProfileRelatedColleague *> i_clgProfRel_l;
    AbColorEditPanel *i_mdtrColor;
    MatchingEnablePanel *i_pnlEnable = nullptr;
    InputProfilePanel *i_pnlInput = nullptr;
    IllustMatchingPanel *i_pnlIllust = nullptr;
    ImageMatchingPanel *i_pnlImage = nullptr;
};

} // namespace kelp::color
