// Base of the placement sub-panels that arrange jobs or pages: margin spinners across and along
// the media (mm) and the rearrange button, whose press goes straight to the pane. GUI thread
// only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

class QLabel;
class QPushButton;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::editor {

class IfPlaceMediator;
struct ImageEditState;

class AbPlaceAlignPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e210";
    static constexpr const char *LBL_SCAN = "lb___c837";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c838";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *BTN_REARRANGE = "bt404o009";

    ~AbPlaceAlignPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The spinner's range (mm), set with its listeners stopped.
    virtual void forceSetMarginScanLimit(double min, double max);
    virtual void forceSetMarginFeedLimit(double min, double max);
    virtual void forceDisp() = 0;

protected:
    // The most-derived constructor builds the panel (_buildPanel).
    AbPlaceAlignPanel(ImageEditState *state, IfPlaceMediator *mediator, QWidget *parent);

    void _createComponents() override;
    virtual void _updateMarginScan() = 0;
    virtual void _updateMarginFeed() = 0;
    virtual void _stopListener();
    virtual void _startListener();

    ImageEditState *i_staImageEdit;
    IfPlaceMediator *i_mdtrPlace;
    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QPushButton *i_btnRearrange = nullptr;
};

} // namespace kelp::editor
