// The individual division of the tile edit pane: the width of the selected column and the
// height of the selected row, with arrow buttons that step the selection (left and up count
// upwards, as columns are numbered from the right and rows from the bottom) and Enter in a
// spinner that hands the focus to the button of the last step, so that a further press steps
// on. A typed size is stored (at least the minimum tile size) and reported; the pane then fits
// the grid to the work area again. GUI thread only; owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLabel;
class QPushButton;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::layout {

class IfTileMediator;

class TileDivIndividualPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *BTN_SCAN_LEFT = "bt___e113";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *BTN_SCAN_RIGHT = "bt___e114";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *BTN_FEED_TOP = "bt___e111";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *BTN_FEED_BOTTOM = "bt___e112";
    static constexpr int IDX_LEFT = 0, IDX_RIGHT = 1, IDX_TOP = 2, IDX_BOTTOM = 3;

    TileDivIndividualPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileDivIndividualPanel() override;

    void forceSetTarget(const JobPtr &job) { i_strctEditJob = job; }
    void forceSetMinTileSize(double mm) { i_dMinTile = mm; }
    void forceSetScanDivIndex(int index);
    void forceSetFeedDivIndex(int index);
    void forceDisp();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    // Enter released in a spinner's field (the key listener's call).
    void processEnter(bool scan);

    int getScanDivIndex() const { return i_idxScanDivPos; }
    int getFeedDivIndex() const { return i_idxFeedDivPos; }
    gui::AbLengthSpinnerExPanel *getScanSpinner() const { return i_spnScan; }
    gui::AbLengthSpinnerExPanel *getFeedSpinner() const { return i_spnFeed; }
    QPushButton *getButton(int direction) const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateInterval(bool scan);
    void _step(int direction);
    void _dispTileSize(bool scan);
    void _setEnabled();
    void _setScanButtonsEnabled();
    void _setFeedButtonsEnabled();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    double i_dMinTile = 25.4;
    int i_idxScanDivPos = 0;
    int i_idxFeedDivPos = 0;
    QObject *i_lsnrKey = nullptr;
    int i_idxScanDiv = IDX_LEFT;
    int i_idxFeedDiv = IDX_TOP;
    QLabel *i_lblScan = nullptr;
    QPushButton *i_btnScanLeft = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QPushButton *i_btnScanRight = nullptr;
    QLabel *i_lblFeed = nullptr;
    QPushButton *i_btnFeedTop = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QPushButton *i_btnFeedBottom = nullptr;
};

} // namespace kelp::layout
