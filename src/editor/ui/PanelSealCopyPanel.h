// The seal copy sub-panel of the roll colour image edit pane: for the one selected job paneled
// as seal copy, the number of seals in total and per row, the gaps between them, the roller
// margin (the job's scan position) and the reference lines. Counts above what fits in the maxima
// are lowered silently. A change is written at once and reported to the pane. GUI thread only;
// owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class NumberSpinnerEx;
class StoppableCheckBox;
} // namespace kelp::gui

namespace kelp::editor {

class EditJobStructure;
class IfVlPanelMediator;
struct ImageEditState;

class PanelSealCopyPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *LBL_COPY = "lb___e314";
    static constexpr const char *LBL_TOTAL = "lb___e341";
    static constexpr const char *SPI_TOTAL = "sn____ttl";
    static constexpr const char *LBL_TOTAL_UNIT = "lb___u091t";
    static constexpr const char *LBL_SCAN_PIECE = "lb___c819";
    static constexpr const char *SPI_SCAN_PIECE = "sn_____sp";
    static constexpr const char *LBL_SCAN_PIECE_UNIT = "lb___u091s";
    static constexpr const char *LBL_MARGIN = "lb___c823";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn_____sm";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn_____fm";
    static constexpr const char *LBL_ROLLER = "lb___e342";
    static constexpr const char *SPI_ROLLER = "sn_____rm";
    static constexpr const char *CHK_LINE = "cb___e343";

    // key: the panel's component key, chosen by the pane.
    PanelSealCopyPanel(const QString &key, ImageEditState *state, IfVlPanelMediator *mediator,
                       QWidget *parent = nullptr);
    ~PanelSealCopyPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The job may be null (not exactly one job selected).
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    // minCount: the count fields' minimum; maxScan, maxFeed: what the seals must fit in (mm).
    virtual void forceSetCopyLimit(int minCount, double maxScan, double maxFeed);
    virtual void forceSetScanMarginLimit(double min, double max);
    virtual void forceSetFeedMarginLimit(double min, double max);
    virtual void forceSetRollerMarginLimit(double min, double max);
    virtual void forceDisp();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateTotalCounts();
    void _updateScanCounts();
    void _updateMargin(bool scan);
    void _updateRollerMargin();
    void _updateReferenceLine();
    // How many seals fit across (along) the maximum; none for an image without extent.
    std::optional<double> _fitting(bool scan) const;
    void _stopListener();
    void _startListener();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfVlPanelMediator *i_mdtrPanel;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    double i_dMaxCountsScan = 2500.0;
    double i_dMaxCountsFeed = 50000.0;

    QLabel *i_lblCopy = nullptr;
    QLabel *i_lblTotal = nullptr;
    gui::NumberSpinnerEx *i_spnTotal = nullptr;
    QLabel *i_lblTotalUnit = nullptr;
    QLabel *i_lblScanPiece = nullptr;
    gui::NumberSpinnerEx *i_spnScanPiece = nullptr;
    QLabel *i_lblScanPieceUnit = nullptr;
    QLabel *i_lblMargin = nullptr;
    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QLabel *i_lblRoller = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnRoller = nullptr;
    gui::StoppableCheckBox *i_chkLine = nullptr;
};

} // namespace kelp::editor
