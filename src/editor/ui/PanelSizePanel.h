// The paneling size sub-panel of the colour image edit panes: the size of the one selected
// job's paneled output, typed as lengths (mm) or as image repeats in scan and feed. Counts are
// kept between 1 and what fits in the maxima; by count, the lengths follow. A change is written
// into the job's edit document at once and reported to the pane. GUI thread only; owned by the
// pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QButtonGroup;
class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class NumberSpinnerEx;
class StoppableRadioButton;
} // namespace kelp::gui

namespace kelp::editor {

class EditJobStructure;
class IfPanelMediator;
struct ImageEditState;

class PanelSizePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *RDO_LENGTH = "rb___e331";
    static constexpr const char *RDO_PIECE = "rb___e332";
    static constexpr const char *RDO_DUMMY = "rb_______";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *LBL_SCAN_PIECE = "lb___c817p";
    static constexpr const char *SPI_SCAN_PIECE = "sn_____sp";
    static constexpr const char *LBL_SCAN_PIECE_UNIT = "lb___u091s";
    static constexpr const char *LBL_FEED_PIECE = "lb___c818p";
    static constexpr const char *SPI_FEED_PIECE = "sn_____fp";
    static constexpr const char *LBL_FEED_PIECE_UNIT = "lb___u091f";

    // key: the panel's component key, chosen by the pane.
    PanelSizePanel(const QString &key, ImageEditState *state, IfPanelMediator *mediator,
                   QWidget *parent = nullptr);
    ~PanelSizePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The job may be null (not exactly one job selected).
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    // The length field's range and the maximum the counts must fit in (mm).
    virtual void forceSetScanLimit(double min, double max);
    virtual void forceSetFeedLimit(double min, double max);
    virtual void forceDisp();
    // Paneling was switched on: by length, lengths of 0 or less become the extended size, so
    // the job starts as one piece. Shows nothing.
    virtual void forceCheckPanelSize();
    // The image size changed: the counts are capped again and, by count, the lengths follow.
    virtual void forceCheckPanelNm();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateSizeWay(int way);
    void _updateSize(bool scan);
    void _updateCounts(bool scan);
    // The count capped to what fits in the maximum, then at least 1.
    int _capCount(bool scan, int count) const;
    void _setPanelSize();
    void _stopListener();
    void _startListener();
    void _setEnabled();

    ImageEditState *i_staImageEdit;
    IfPanelMediator *i_mdtrPanel;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    double i_dMaxScan = 2500.0;
    double i_dMaxFeed = 50000.0;

    QButtonGroup *i_grpWay = nullptr;
    gui::StoppableRadioButton *i_rdoLength = nullptr;
    gui::StoppableRadioButton *i_rdoPiece = nullptr;
    gui::StoppableRadioButton *i_rdoDummy = nullptr;
    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QLabel *i_lblScanPiece = nullptr;
    gui::NumberSpinnerEx *i_spnScanPiece = nullptr;
    QLabel *i_lblScanPieceUnit = nullptr;
    QLabel *i_lblFeedPiece = nullptr;
    gui::NumberSpinnerEx *i_spnFeedPiece = nullptr;
    QLabel *i_lblFeedPieceUnit = nullptr;
};

} // namespace kelp::editor
