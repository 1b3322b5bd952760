// The tile preview of the tile edit pane: the job's picture at its output size with rulers, the
// red work-area frame, the division lines, the two tile indicators and, in tile-selection mode,
// the tile numbers. In work mode the operator drags the work area's corners or inside, drags
// division lines on the indicators, moves the selected line with the arrow keys and picks it with
// Q/A/Z/X; in tile-selection mode clicks on tiles build the print order. Every change goes
// straight into the job's tile settings and is reported to the pane. Drag figures are overlay
// painters repainted on every step. GUI thread; owned by the tile edit pane.
#pragma once

#include "gui/ui/AbMappablePanel.h"
#include "layout/ui/IfTilePreviewObserver.h"

#include "foundation/values/DimDouble.h"
#include "foundation/values/RectDouble.h"

#include <QtCore/QPoint>

#include <array>
#include <memory>
#include <optional>

class QButtonGroup;
class QLabel;

namespace kelp::editor {
class EditJobStructure;
}

namespace kelp::gui {
class AbPainterScale;
class StoppableCheckBox;
class StoppableComboBox;
class StoppableRadioButton;
} // namespace kelp::gui

namespace kelp::layout {

class AbPainterTileDivision;
class AbPainterTileIndicator;
class IfTileMediator;
class PainterTileSelNo;
class PainterTileWork;
class TileJobPainter;
class TileJobPrevPanel;

class TilePreviewPanel : public gui::AbMappablePanel, public IfTilePreviewObserver {
    Q_OBJECT
public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;

    static constexpr const char *LBL_MOUSE = "lb___o810";
    static constexpr const char *RDO_MOUSE_SIZE = "rb___o811";
    static constexpr const char *RDO_MOUSE_TILE = "rb___o812";
    static constexpr const char *LBL_MOVEMENT = "lb___o800";
    static constexpr const char *CMB_MOVEMENT = "mx______m";
    static constexpr const char *LBL_MOVEMENT_UNIT = "lb_____mu";
    static constexpr const char *CHK_DIV_DISP = "cb___o813";
    static constexpr const char *PNL_PREVIEW = "pl_____pv";

    static constexpr int IDX_WIDTH = 0, IDX_HEIGHT = 1, IDX_WIDTH_OFFSET = 2,
                         IDX_HEIGHT_OFFSETT = 3, IDX_ALL = 4;
    static constexpr int DOTS_VALID = 10;
    static constexpr int WORK_CHANGE_NONE = 0, WORK_CHANGE_SIZE = 1, WORK_CHANGE_POS = 2;
    static constexpr int WORK_SIZE_CHANGE_LT = 0, WORK_SIZE_CHANGE_LB = 1, WORK_SIZE_CHANGE_RB = 2,
                         WORK_SIZE_CHANGE_RT = 3;
    // A division line is picked on an indicator within this many dots.
    static constexpr int DOTS_LINE = 7;

    TilePreviewPanel(IfTileMediator *mediator, const QString &key, QWidget *parent = nullptr);
    ~TilePreviewPanel() override;

    virtual void forceSetTarget(const JobPtr &job);
    virtual void forceSetScanDivIndex(int index);
    virtual void forceSetFeedDivIndex(int index);
    virtual void forceDisp();
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;
    void reportChangeViewerSize();

    void reportKeyPressed(QKeyEvent *event) override;
    void reportFocusLost() override;
    void reportFocusGet() override;
    void processViewerMouseReleased(QMouseEvent *event) override;
    void processViewerMousePressed(gui::StrategicViewer *viewer, const QPoint &point) override;
    void processViewerMouseDragged(gui::StrategicViewer *viewer, const QPoint &point) override;
    void processRequestFocus() override;
    void processIndicatorVMouseReleased(QMouseEvent *event) override;
    void processIndicatorVMousePressed(gui::StrategicViewer *viewer, const QPoint &point) override;
    void processIndicatorVMouseDragged(gui::StrategicViewer *viewer, const QPoint &point) override;
    void processIndicatorHMouseReleased(QMouseEvent *event) override;
    void processIndicatorHMousePressed(gui::StrategicViewer *viewer, const QPoint &point) override;
    void processIndicatorHMouseDragged(gui::StrategicViewer *viewer, const QPoint &point) override;

    // The work area corrected against the output size for one of the IDX_ values.
    static foundation::RectDouble crctWorkValue(foundation::RectDouble work,
                                                const foundation::DimDouble &scale, int index);

    TileJobPrevPanel *getPreview() const { return i_pnlPreview; }
    int getScanDivIndex() const { return i_iMovingLineH; }
    int getFeedDivIndex() const { return i_iMovingLineV; }
    int getWorkChangeMode() const { return i_iWorkChangeMode; }
    int getWorkSizeChangeMode() const { return i_iWorkSizeChangeMode; }
    double getKeyStep() const;

protected:
    void _createComponents() override;
    void _layoutComponents() override;
    void _disp();

private:
    bool _isWorkMode() const;
    void _setKeySteps();
    // The painter lists of every area for the current modes.
    void _installPainters();
    void _setWorkChangeMode(const QPoint &point);
    void _changeWorkSize(const QPoint &point);
    void _changeWorkOffset(const QPoint &point);
    // The mouse moved from the last point to point: (dx, dy) in mm, positive leftwards and up.
    std::pair<double, double> _takeDelta(const QPoint &point);
    void _repaintWork();
    void _changeScanDivPosition(double d);
    void _changeFeedDivPosition(double d);
    void _selectPrintTileNo(const QPoint &point);
    void _paintIndicatorV();
    void _paintIndicatorH();
    // One of the two division indicators and the state of a drag on it.
    struct Indicator;
    Indicator _indicator(bool scan);
    void _pressIndicator(const Indicator &indicator, const QPoint &point);
    void _dragIndicator(const Indicator &indicator, const QPoint &point);
    void _releaseIndicator(const Indicator &indicator);

    IfTileMediator *i_mdtrTile;
    JobPtr i_strctEditJob;
    std::array<QString, 5> i_sKeyStep_a;
    std::array<double, 5> i_dKeyStep_a{};
    std::array<int, 5> i_iDispDecimal_a{};

    std::shared_ptr<TileJobPainter> i_painterJob;
    std::shared_ptr<gui::AbPainterScale> i_painterScaleV;
    std::shared_ptr<gui::AbPainterScale> i_painterScaleH;
    std::shared_ptr<AbPainterTileIndicator> i_painterIndicatorV;
    std::shared_ptr<AbPainterTileIndicator> i_painterIndicatorH;
    std::shared_ptr<PainterTileWork> i_painterWork;
    std::shared_ptr<AbPainterTileDivision> i_painterDivScan;
    std::shared_ptr<AbPainterTileDivision> i_painterDivFeed;
    std::shared_ptr<PainterTileSelNo> i_painterSelNo;

    QObject *i_lsnrFocus = nullptr;
    QObject *i_lsnrKey = nullptr;
    QObject *i_lsnrPanelMouse = nullptr;
    QObject *i_lsnrViewerMouse = nullptr;
    QObject *i_lsnrViewerMotion = nullptr;
    QObject *i_lsnrIndicatorVMouse = nullptr;
    QObject *i_lsnrIndicatorVMotion = nullptr;
    QObject *i_lsnrIndicatorHMouse = nullptr;
    QObject *i_lsnrIndicatorHMotion = nullptr;

    int i_iWorkChangeMode = WORK_CHANGE_NONE;
    int i_iWorkSizeChangeMode = WORK_SIZE_CHANGE_LT;
    int i_iMovingLineV = 0;
    int i_iMovingLineH = 0;
    std::optional<QPoint> i_ptViewerLast;
    std::optional<QPoint> i_ptIndicatorVLast;
    std::optional<QPoint> i_ptIndicatorHLast;

    QLabel *i_lblMouse = nullptr;
    QButtonGroup *i_grpMouse = nullptr;
    gui::StoppableRadioButton *i_rdoMouseSize = nullptr;
    gui::StoppableRadioButton *i_rdoMouseTile = nullptr;
    QLabel *i_lblMovement = nullptr;
    gui::StoppableComboBox *i_cmbMovement = nullptr;
    QLabel *i_lblMovementUnit = nullptr;
    gui::StoppableCheckBox *i_chkDivDisp = nullptr;
    TileJobPrevPanel *i_pnlPreview = nullptr;
};

} // namespace kelp::layout
