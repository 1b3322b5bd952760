// The whole-layout placement sub-panel of the roll panes: whether the layout is centred across
// the media, stored in the roll area document and reported to the pane. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

namespace kelp::gui {
class StoppableCheckBox;
}

namespace kelp::jobmodel {
class XmlAreaV;
}

namespace kelp::editor {

class IfVrPlaceMediator;
struct ImageEditState;

class PlaceWholePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___c834";
    static constexpr const char *CHK_CENTER = "cb___e220";

    PlaceWholePanel(ImageEditState *state, IfVrPlaceMediator *mediator, QWidget *parent = nullptr);
    ~PlaceWholePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // A roll area document, or null.
    virtual void forceSetTarget(jobmodel::XmlAreaV *area);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateCentering();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfVrPlaceMediator *i_mdtrPlace;
    jobmodel::XmlAreaV *i_prmArea = nullptr;
    gui::StoppableCheckBox *i_chkCenter = nullptr;
};

} // namespace kelp::editor
