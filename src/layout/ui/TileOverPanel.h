// The overlap sub-panel of the tile edit pane: one overlap length for the whole job and, per
// side of a tile, whether the overlap is added there. A stored length is 0 or within the panel's
// minimum and maximum, and no more than the print area allows for the sides that are on. Every
// change goes into the job's edit parameters and is reported to the pane. GUI thread; owned by
// the tile edit pane.
#pragma once

#include "editor/IfImageEditColleague.h"
#include "gui/ui/AbMappablePanel.h"

#include <memory>

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class AbLengthSpinnerExPanel;
class StoppableCheckBox;
} // namespace kelp::gui

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::layout {

class IfTileMediator;

class TileOverPanel : public gui::AbMappablePanel, public editor::IfImageEditColleague {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *SPI_OVERLAP = "sn_____ol";
    static constexpr const char *CHK_TOP = "cb______t";
    static constexpr const char *CHK_BOTTOM = "cb______b";
    static constexpr const char *CHK_LEFT = "cb______l";
    static constexpr const char *CHK_RIGHT = "cb______r";
    static constexpr double MIN_OVERLAP_MM = 5.0;
    static constexpr double MAX_OVERLAP_MM = 100.0;

    TileOverPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TileOverPanel() override;

    // Stores the print-area document and the job (either may be null); shows nothing.
    virtual void forceSetTarget(jobmodel::AbXmlArea *area, const JobPtr &job);
    // The spinner goes from 0 to max; a stored length other than 0 stays within min and max.
    virtual void forceSetTileOverlapLimit(double min, double max);
    void forceDisp() override;
    // Brings the stored length within the limits and the print area's caps; whether it changed.
    virtual bool forceCrctOverlap();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    void _updateOverlap();
    void _updateSide(gui::StoppableCheckBox *box);
    bool _crctOverlap();
    void _showOverlap(double mm);
    void _setEnabled();
    void _stopListener();
    void _startListener();

    jobmodel::AbXmlArea *i_prmArea = nullptr;
    IfTileMediator *i_mdtrTile;
    double i_dMinOverlap = MIN_OVERLAP_MM;
    double i_dMaxOverlap = MAX_OVERLAP_MM;
    JobPtr i_strctEditJob;

    gui::AbLengthSpinnerExPanel *i_spnOverlap = nullptr;
    gui::StoppableCheckBox *i_chkTop = nullptr;
    gui::StoppableCheckBox *i_chkBottom = nullptr;
    gui::StoppableCheckBox *i_chkLeft = nullptr;
    gui::StoppableCheckBox *i_chkRight = nullptr;
};

} // namespace kelp::layout
