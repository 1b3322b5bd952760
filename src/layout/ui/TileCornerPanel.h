// The corner mark sub-panel of the tile edit pane: four lengths of the marks at the corners of
// every tile (along the scan and the feed, outward beyond the corner and inward along the edge),
// with a small diagram that paints in red the part the focused spinner sets. The lengths can be
// edited only while the job has an overlap on at least one side. Every change goes into the
// job's edit parameters and is reported to the pane. GUI thread; owned by the tile edit pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "gui/ui/AbMappablePanel.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class AbLengthSpinnerExPanel;
}

namespace kelp::layout {

class IfTileMediator;

class TileCornerPanel : public gui::AbMappablePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *SPI_FEED_OUT = "sn_____vo";
    static constexpr const char *SPI_SCAN_OUT = "sn_____ho";
    static constexpr const char *SPI_FEED_IN = "sn_____vi";
    static constexpr const char *SPI_SCAN_IN = "sn_____hi";
    static constexpr const char *PNL_IMAGE = "pl_____ci";
    static constexpr int FOCUS_NONE = 0, FOCUS_FEED_OUT = 1, FOCUS_SCAN_OUT = 2,
                         FOCUS_FEED_IN = 3, FOCUS_SCAN_IN = 4;

    TileCornerPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileCornerPanel() override;

    // Stores the job (may be null); shows nothing.
    virtual void forceSetTarget(const JobPtr &job);
    // One range (mm) for all four spinners.
    virtual void forceSetCornerLimit(double min, double max);
    void forceDisp() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;

    // Which length has the keyboard focus (FOCUS_...).
    int getFocusCode() const { return i_iFocus; }
    QWidget *getCornerImage() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class CornerImagePanel;

    void _updateCorner(int focus);
    void _setEnabled();
    gui::AbLengthSpinnerExPanel *_spinnerOf(int focus) const;

    JobPtr i_strctEditJob;
    IfTileMediator *i_mdtrTile;
    CornerImagePanel *i_pnlCornerImage = nullptr;
    int i_iFocus = FOCUS_NONE;

    gui::AbLengthSpinnerExPanel *i_spnFeedOut = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScanOut = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnFeedIn = nullptr;
    gui::AbLengthSpinnerExPanel *i_spnScanIn = nullptr;
};

} // namespace kelp::layout
