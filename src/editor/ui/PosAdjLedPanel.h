// The LED-pointer position adjustment sub-panel of the flatbed image edit pane: places the one
// selected job by the printer's LED pointer (one point or a rectangle read from its status), by
// a typed image origin, or within the layout's print area, by a 3 x 3 anchor, and fits the job
// to the LED rectangle or the print area. Writes the job's position (and, fitting, its scale
// and trims) in place and reports to the pane. The LED reading runs on the GUI thread, one short
// status reading per press. GUI thread only; owned by the pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/PtDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QPoint>

#include <memory>
#include <optional>

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::editor {

class EditJobStructure;
class IfPosAdjLedMediator;
class IfPosAdjPrinter;
struct ImageEditState;

class PosAdjLedPanel : public gui::AbMappablePanel {
    Q_OBJECT
public:
    static constexpr const char *KEY = "pl___e210pal";
    static constexpr const char *RDO_LAYOUT_LED = "rb400e501";
    static constexpr const char *RDO_LAYOUT_IMAGE_ORIGIN = "rb402e506";
    static constexpr const char *RDO_LAYOUT_PRINT_AREA = "rb401p500";
    static constexpr const char *BTN_GET_POSITION = "bt410o032";
    static constexpr const char *LBL_SCAN = "lb___c817";
    static constexpr const char *SPI_SCAN = "sn______s";
    static constexpr const char *LBL_FEED = "lb___c818";
    static constexpr const char *SPI_FEED = "sn______f";
    static constexpr const char *BTN_LED_AREA_FIT_SCAN = "bt411____";
    static constexpr const char *BTN_LED_AREA_FIT_FEED = "bt412____";
    static constexpr const char *BTN_LED_AREA_FIT_BOTH = "bt413____";
    static constexpr const char *BTN_PRINT_AREA_FIT_SCAN = "bt432____";
    static constexpr const char *BTN_PRINT_AREA_FIT_FEED = "bt433____";
    static constexpr const char *BTN_PRINT_AREA_FIT_BOTH = "bt434____";
    static constexpr const char *RDO_LED_AREA_LAYOUT_DUMMY = "rb____dla";
    static constexpr const char *RDO_LED_ORG_LAYOUT_DUMMY = "rb____dlo";
    static constexpr const char *RDO_PRINT_AREA_LAYOUT_DUMMY = "rb____dpa";
    static constexpr const char *KEY_S_LED_POINTER = "S_LEDPointer";

    static constexpr int POS_ADJ_LED = 0, POS_ADJ_IMAGE_ORIGIN = 1, POS_ADJ_PRINT_AREA = 2;
    static constexpr int LED_STATE_NONE = 0, LED_STATE_ERR = 1, LED_STATE_AREA = 2,
                         LED_STATE_ORG = 3, LED_STATE_IMG_ORG_PT = 4;
    static constexpr int MOVE_LEFT = 0, MOVE_RIGHT = 1, MOVE_CENTER_SCAN = 2, MOVE_TOP = 3,
                         MOVE_CENTER_FEED = 4, MOVE_BOTTOM = 5;
    // The three layout groups, for anchorKey.
    enum class Group { LedArea, LedOrg, PrintArea };

    // For the editor's printer, with the installed table geometry.
    PosAdjLedPanel(ImageEditState *state, IfPosAdjLedMediator *mediator, QWidget *parent = nullptr);
    // For that printer; maxArea: the table's max area (mm), none without table geometry.
    PosAdjLedPanel(ImageEditState *state, IfPosAdjLedMediator *mediator,
                   std::shared_ptr<IfPosAdjPrinter> printer,
                   std::optional<foundation::DimDouble> maxArea, QWidget *parent = nullptr);
    ~PosAdjLedPanel() override;

    void update(QObject *source, const gui::ComponentEvent &event) override;
    using gui::AbMappablePanel::update;
    // job: null unless exactly one job is selected; area: the layout's area document. A job
    // other than the current one clears the anchor choices.
    virtual void forceSetTarget(const std::shared_ptr<EditJobStructure> &job,
                                const jobmodel::AbXmlArea *area);
    virtual void forceSetImageOriginLimit(double minScan, double maxScan, double minFeed,
                                          double maxFeed);
    virtual void forceDisp();
    virtual void fourceClearBtnSelected();

    int getPosAdjTarget() const { return i_iPosAdjTarget; }
    int getLedState() const { return i_iLedState; }
    // The LED points (mm) of the last successful reading; none before one.
    std::optional<std::pair<QPoint, QPoint>> queryLedPoints() const;

    // The key of the anchor radio of a group; h one of MOVE_LEFT, MOVE_CENTER_SCAN, MOVE_RIGHT,
    // v one of MOVE_TOP, MOVE_CENTER_FEED, MOVE_BOTTOM.
    static const char *anchorKey(Group group, int h, int v);

protected:
    void _createComponents() override;
    void _layoutComponents() override;

private:
    struct Widgets;

    void _selectTarget(int target);
    void _setLedState();
    void _setEnabled();
    void _clearBtnSelected();
    // The job's size the anchors place (trimmed, with the cut-line allowance).
    foundation::DimDouble _getJobSize() const;
    void _correctForEdges(double &x, double &y) const;
    std::optional<foundation::PtDouble> _getMovePointData(int h, int v) const;
    std::optional<foundation::PtDouble> _getMoveAreaData(int h, int v) const;
    // The LED rectangle (target 0) or the print area (x, y, width, height); none when there is
    // none yet.
    std::optional<foundation::RectDouble> _getArea() const;
    void _updateMovePoint(int h, int v);
    void _updateMoveArea(bool force, int h, int v);
    void _updateScale(bool scan, bool feed);
    void _writePosition(const foundation::PtDouble &position, bool force);

    ImageEditState *i_staImageEdit;
    IfPosAdjLedMediator *i_mdtrPosAdjLed;
    std::shared_ptr<IfPosAdjPrinter> i_oPrinter;
    std::optional<foundation::DimDouble> i_dmMaxArea;
    bool i_bLedPointer;
    std::shared_ptr<EditJobStructure> i_strctEditJob;
    const jobmodel::AbXmlArea *i_prmArea = nullptr;
    int i_iPosAdjTarget;
    int i_iLedState;
    std::optional<std::pair<QPoint, QPoint>> i_ptLed;
    std::unique_ptr<Widgets> i_pWidgets;
};

} // namespace kelp::editor
