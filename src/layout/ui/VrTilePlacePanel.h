// The tile placement sub-panel of the roll tile edit pane: the base's settings and whether the
// layout is centred across the media, which lives in the roll print-area document. GUI thread;
// owned by the roll tile edit pane.
#pragma once

#include "layout/ui/AbTilePlacePanel.h"

namespace kelp::jobmodel {
class XmlAreaV;
}

namespace kelp::layout {

class IfVrTilePlaceMediator;

class VrTilePlacePanel : public AbTilePlacePanel {
    Q_OBJECT
public:
    static constexpr const char *CHK_CENTER = "cb___e220";

    VrTilePlacePanel(IfVrTilePlaceMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~VrTilePlacePanel() override;

    using AbTilePlacePanel::forceSetTarget;
    // Also stores the roll print-area document (may be null).
    virtual void forceSetTarget(jobmodel::XmlAreaV *area, const JobPtr &job, editor::TilePlaceParam *place);
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using AbTilePlacePanel::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    IfFlTilePlaceMediator *_placeMediator() const override;
    void _dispMore() override;
    void _setEnabled() override;
    void _stopListener() override;
    void _startListener() override;

private:
    void _updateCentering();

    jobmodel::XmlAreaV *i_prmArea = nullptr;
    IfVrTilePlaceMediator *i_mdtrTile;
    gui::StoppableCheckBox *i_chkCenter = nullptr;
};

} // namespace kelp::layout
