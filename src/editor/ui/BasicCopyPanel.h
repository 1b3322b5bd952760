// The copies sub-panel of the image edit pane: the number of copies of the one selected job and
// the distance between neighbouring copies, given as a space between them or as a pitch from
// start to start (the spaces then follow the pitch less the job's cut-line size). Edits are
// written into the job's edit document and reported once to the pane. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QButtonGroup;
class QGroupBox;
class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class NumberSpinnerEx;
class StoppableRadioButton;
} // namespace kelp::gui

namespace kelp::editor {

class EditJobStructure;
class IfBasicMediator;
struct ImageEditState;

class BasicCopyPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e050";
    static constexpr const char *SPI_COUNT = "sn____cnt";
    static constexpr const char *LBL_COUNT_UNIT = "lb___u081";
    static constexpr const char *BORDER_INTERVAL = "e051";
    static constexpr const char *RDO_SPACE = "rb___e052";
    static constexpr const char *RDO_PITCH = "rb___e053";
    static constexpr const char *RDO_DUMMY = "rb_______";
    static constexpr const char *LBL_SCAN_SPACE = "lb__sc817";
    static constexpr const char *SPI_SCAN_SPACE = "sn_____ss";
    static constexpr const char *LBL_FEED_SPACE = "lb__sc818";
    static constexpr const char *SPI_FEED_SPACE = "sn_____sf";
    static constexpr const char *LBL_SCAN_PITCH = "lb__pc817";
    static constexpr const char *SPI_SCAN_PITCH = "sn_____ps";
    static constexpr const char *LBL_FEED_PITCH = "lb__pc818";
    static constexpr const char *SPI_FEED_PITCH = "sn_____pf";

    BasicCopyPanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent = nullptr);
    ~BasicCopyPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // The one job edited; null when the selection is not a single job.
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job);
    virtual void forceSetPitchScanLimit(double min, double max);
    virtual void forceSetPitchFeedLimit(double min, double max);
    virtual void forceSetMarginScanLimit(double min, double max);
    virtual void forceSetMarginFeedLimit(double min, double max);
    virtual void forceSetCopyCountLimit(double min, double max);
    virtual void forceDisp();
    // Pitches back into their limits after a change of the job's size; no report.
    virtual void forceCheckPitch();

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateCopyCount();
    void _updateIntervalWay(int way);
    void _updatePitch(bool scan);
    void _updateMargin(bool scan);
    void _setMargin();
    void _checkPitch();
    void _setEnabled();
    void _stopListener();
    void _startListener();

    ImageEditState *i_staImageEdit;
    IfBasicMediator *i_mdtrBasic;
    double i_dMinPitchScan = 0.0, i_dMaxPitchScan = 0.0;
    double i_dMinPitchFeed = 0.0, i_dMaxPitchFeed = 0.0;
    std::shared_ptr<EditJobStructure> i_strctEditJob;

    gui::NumberSpinnerEx *i_spnCount = nullptr;
    QLabel *i_lblCountUnit = nullptr;
    QGroupBox *i_pnlInterval = nullptr;
    QButtonGroup *i_grpWay = nullptr;
    gui::StoppableRadioButton *i_rdoSpace = nullptr;
    gui::StoppableRadioButton *i_rdoPitch = nullptr;
    gui::StoppableRadioButton *i_rdoDummy = nullptr;
    QLabel *i_lblScanSpace = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScanSpace = nullptr;
    QLabel *i_lblFeedSpace = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeedSpace = nullptr;
    QLabel *i_lblScanPitch = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScanPitch = nullptr;
    QLabel *i_lblFeedPitch = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeedPitch = nullptr;
};

} // namespace kelp::editor
