// The scale sub-panel of the image edit pane: whether scaling is on, each axis's ratio (percent)
// and trimmed output size (mm), and whether both axes keep one ratio. Values are read from the
// first selected job; an edit is written into every selected job's edit document (the others
// take the first job's ratios, each within its own limits) and reported once to the pane.
// Source trims follow every ratio change, so they keep cutting the same part of the source.
// A job whose source or ratio is zero on an axis is left as it is. GUI thread only.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include "foundation/values/DimDouble.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

class QLabel;

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class NumberSpinnerEx;
class StoppableCheckBox;
} // namespace kelp::gui

namespace kelp::editor {

class EditJobStructure;
class IfBasicMediator;
struct ImageEditState;

class BasicScalePanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    using JobList = QList<std::shared_ptr<EditJobStructure>>;
    using Limits = std::optional<QList<double>>;

    static constexpr const char *KEY = "pl___u110";
    static constexpr const char *CHK_VALID = "cb___v008";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN_RATIO = "sn_____sr";
    static constexpr const char *LBL_SCAN_RATIO_UNIT = "lb___u111s";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED_RATIO = "sn_____fr";
    static constexpr const char *LBL_FEED_RATIO_UNIT = "lb___u111f";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *CHK_FIX_RATIO = "cb___e011";

    BasicScalePanel(ImageEditState *state, IfBasicMediator *mediator, QWidget *parent = nullptr);
    ~BasicScalePanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    virtual void forceSetTarget(const JobList &jobs);
    // Entry i belongs to selected job i; entry 0 also becomes the spinner's range.
    virtual void forceSetScanRatioLimit(const Limits &min, const Limits &max);
    virtual void forceSetScanLimit(const Limits &min, const Limits &max);
    virtual void forceSetFeedRatioLimit(const Limits &min, const Limits &max);
    virtual void forceSetFeedLimit(const Limits &min, const Limits &max);
    virtual void forceDisp();
    // Every selected job's ratio into its limits and its output size from it; no report.
    virtual void forceCrctScale();

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    virtual void _disp();

private:
    struct Trims {
        double top, left, bottom, right;
    };

    void _updateValid();
    void _updateScaleScan();
    void _updateScaleFeed();
    void _updateScale(bool scan);
    void _updateRatioScan();
    void _updateRatioFeed();
    void _updateRatio(bool scan);
    // The job's ratio on the axis (both with a fixed ratio) set to r percent, the size after it,
    // both within the limits; the trims stay.
    void _applyRatio(const EditJobStructure &job, bool scan, double r);
    void _updateFixedRatio();
    // Job 0's ratio record and fixed flag into the other selected jobs.
    void _setJobsScale();
    void _setEnabled();
    void _stopListener();
    void _startListener();
    // Sizes of the job's source page in the rotated output frame, whole or without its trims.
    static foundation::DimDouble _getFullScale(const EditJobStructure &job);
    static foundation::DimDouble _getTrimScale(const EditJobStructure &job);
    // Neither its source page nor its ratio is zero on an axis.
    static bool _isScalable(const EditJobStructure &job);
    // Every limit array holds an entry for every selected job.
    bool _hasLimits() const;
    static Trims _readTrims(const EditJobStructure &job);
    static void _writeTrims(const EditJobStructure &job, const Trims &trims);
    static void _clamp(double &value, double lo, double hi);
    // The stored ratio and untrimmed output size of the job.
    static foundation::DimDouble _ratioOf(const EditJobStructure &job);
    static foundation::DimDouble _scaleOf(const EditJobStructure &job);

    ImageEditState *i_staImageEdit;
    IfBasicMediator *i_mdtrBasic;
    JobList i_strctEditJob_l;
    Limits i_mmScanMin_a, i_mmScanMax_a, i_mmFeedMin_a, i_mmFeedMax_a;
    Limits i_mmScanRatioMin_a, i_mmScanRatioMax_a, i_mmFeedRatioMin_a, i_mmFeedRatioMax_a;

    gui::StoppableCheckBox *i_chkValid = nullptr;
    QLabel *i_lblScan = nullptr;
    gui::NumberSpinnerEx *i_spnScanRatio = nullptr;
    QLabel *i_lblScanRatioUnit = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::NumberSpinnerEx *i_spnFeedRatio = nullptr;
    QLabel *i_lblFeedRatioUnit = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    gui::StoppableCheckBox *i_chkFixRatio = nullptr;
};

} // namespace kelp::editor
