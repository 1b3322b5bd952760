// Base of the move sub-panels (jobs in the image edit pane, tiles in the tile edit pane): scan
// and feed offset spinners in mm whose changes reach the subclass's _updateMoveScan and
// _updateMoveFeed. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::editor {

class AbMovePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn______f";

    ~AbMovePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The spinner's range (mm), set with its listeners stopped.
    virtual void forceSetMoveScanLimit(double min, double max);
    virtual void forceSetMoveFeedLimit(double min, double max);
    virtual void forceDisp() = 0;

protected:
    // The most-derived constructor builds the panel (_buildPanel).
    explicit AbMovePanel(const QString &key, QWidget *parent = nullptr);

    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _updateMoveScan() = 0;
    virtual void _updateMoveFeed() = 0;
    virtual void _stopListener();
    virtual void _startListener();

    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
};

} // namespace kelp::editor
