// The equal division of the tile edit pane: the size of equal tiles in scan and in feed and the
// apply button that cuts the work area into a grid of that size. A changed size is stored at
// once (0, or at least the minimum tile size, within the work area and the print area) but acts
// only when the button is pressed. GUI thread only; owned by the pane.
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

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::layout {

class IfTileMediator;

class TileDividePanel : public gui::AbMappablePanel {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *BTN_UPDATE = "bt___o027";

    TileDividePanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileDividePanel() override;

    void forceSetTarget(jobmodel::AbXmlArea *area, const JobPtr &job);
    void forceSetMinTileSize(double mm) { i_dMinTile = mm; }
    void forceDisp();
    // Brings both equal sizes within the work area and the print area.
    void forceCrctInterval();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    gui::AbLengthSpinnerExPanel *getScanSpinner() const { return i_spnScan; }
    gui::AbLengthSpinnerExPanel *getFeedSpinner() const { return i_spnFeed; }
    QPushButton *getApplyButton() const { return i_btnUpdate; }

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateInterval(bool scan);
    void _crctInterval(bool scan);

    jobmodel::AbXmlArea *i_prmArea = nullptr;
    IfTileMediator *i_mdtrTile;
    double i_dMinTile = 25.4;
    JobPtr i_strctEditJob;
    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QPushButton *i_btnUpdate = nullptr;
};

} // namespace kelp::layout
