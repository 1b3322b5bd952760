// Base of the tile placement sub-panels of the tile edit pane's layout tab: whether every second
// tile column is turned by 180 degrees, whether the tiles are placed one by one (free location)
// and, for free location, the arrangement policy, the margins between tiles and a button that
// places all tiles again. The two flags live in the job's edit parameters, the policy and margins
// in the pane's placement parameters; policy and margin changes are not reported and take effect
// when the tiles are placed again. GUI thread; owned by the tile edit pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "gui/ui/AbMappablePanel.h"

#include <memory>

class QLabel;
class QPushButton;

namespace kelp::editor {
class EditJobStructure;
class TilePlaceParam;
} // namespace kelp::editor

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class StoppableCheckBox;
class StoppableComboBox;
} // namespace kelp::gui

namespace kelp::layout {

class IfFlTilePlaceMediator;

class AbTilePlacePanel : public gui::AbMappablePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *CHK_EVEN_REVERSE = "cb___o028";
    static constexpr const char *CHK_FREE_LOCATION = "cb___e480";
    static constexpr const char *LBL_ALIGN_POLICY = "lb___e212";
    static constexpr const char *CMB_ALIGN_POLICY = "mx400____";
    static constexpr const char *LBL_SCAN = "lb___c837";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c838";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *BTN_REARRANGE = "bt404o009";
    // Literal keys of the policy items, in index order (nest, sequential).
    static constexpr const char *ITEM_NEST = "e213";
    static constexpr const char *ITEM_SEQUENTIAL = "e214";

    ~AbTilePlacePanel() override;

    // Stores the job (may be null) and the pane's placement parameters; shows nothing.
    virtual void forceSetTarget(const JobPtr &job, editor::TilePlaceParam *place);
    virtual void forceSetMarginScanLimit(double min, double max);
    virtual void forceSetMarginFeedLimit(double min, double max);
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;

protected:
    // The most-derived constructor builds the panel (_buildPanel) and then calls _fillPolicies.
    explicit AbTilePlacePanel(const QString &key, QWidget *parent = nullptr);

    void _createComponents() override;
    void _layoutComponents() override;
    void _fillPolicies();
    // The pane the reports go to.
    virtual IfFlTilePlaceMediator *_placeMediator() const = 0;
    // The variants' own widgets: shown and enabled after the base's, listeners around them.
    virtual void _dispMore() {}
    virtual void _setEnabled();
    virtual void _stopListener();
    virtual void _startListener();

    JobPtr i_strctEditJob;
    editor::TilePlaceParam *i_prmPlace = nullptr;
    gui::StoppableCheckBox *i_chkEvenReverse = nullptr;
    gui::StoppableCheckBox *i_chkFreeLocation = nullptr;
    QLabel *i_lblAlignPolicy = nullptr;
    gui::StoppableComboBox *i_cmbAlignPolicy = nullptr;
    QLabel *i_lblScan = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScan = nullptr;
    QLabel *i_lblFeed = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeed = nullptr;
    QPushButton *i_btnRearrange = nullptr;

private:
    void _updateEvenReverse();
    void _updateFreeLocation();
    void _updateAlignPolicy();
    void _updateMargin(bool scan);
    void _pressRearrange();
};

} // namespace kelp::layout
