// The work area of the tile edit pane: the part of the scaled job that is cut into tiles, by its
// size and offset in scan and feed, each kept inside the job, and a button that takes the whole
// job. GUI thread only; owned by the pane.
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

class TileWorkPanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *LBL_SIZE = "lb___c831";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *LBL_OFFSET = "lb___e410";
    static constexpr const char *LBL_SCAN_OFFSET = "lb___c817o";
    static constexpr const char *SPI_SCAN_OFFSET = "sn_____so";
    static constexpr const char *LBL_FEED_OFFSET = "lb___c818o";
    static constexpr const char *SPI_FEED_OFFSET = "sn_____fo";
    static constexpr const char *BTN_MAX = "bt___o026";
    // The members of the work rectangle, in spinner order.
    enum Member { WIDTH = 0, HEIGHT = 1, X = 2, Y = 3 };

    TileWorkPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileWorkPanel() override;

    void forceSetTarget(const JobPtr &job) { i_strctEditJob = job; }
    void forceDisp();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    gui::AbLengthSpinnerExPanel *getSpinner(Member member) const { return i_spn_a[member]; }
    QPushButton *getMaxButton() const { return i_btnMax; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateWork(Member member);
    void _pressTileWorkMax();

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    gui::AbLengthSpinnerExPanel *i_spn_a[4] = {};
    QPushButton *i_btnMax = nullptr;
};

} // namespace kelp::layout
