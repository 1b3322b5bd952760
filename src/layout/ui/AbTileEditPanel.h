// The tile edit pane: the job editor's tab in which the operator cuts one colour job into tiles
// and arranges the printed tiles on the media. It mediates between its sub-panels and previews:
// each writes its change into the job's tile settings and sends one report here; the pane
// corrects what depends on the change through the tile corrections, in a fixed order per report,
// and redraws the affected views in a fixed order. It keeps only the selected tile, the selected
// column and row and the tile placement parameters. The roll pane (VrTileEditPanel) adds the
// media information and the media-change advice, the flatbed pane (FlTileEditPanel) the
// print-area information. GUI thread only; owned by the job editor's tab pane.
#pragma once

#include "layout/IfTileMediator.h"
#include "layout/ui/TileEditPart.h"

#include "editor/IfEditorTabs.h"
#include "editor/IfJobEditorColleague.h"
#include "editor/IfMediaStatusChanged.h"
#include "editor/IfPrintMarginRelatedColleague.h"
#include "editor/TilePlaceParam.h"

#include "gui/ui/AbMappablePanel.h"

#include <QtCore/QMap>

#include <memory>
#include <optional>

class QScrollArea;
class QShowEvent;
class QSplitter;

namespace kelp::gui {
class StoppableTabbedPane;
}

namespace kelp::layout {

class TileEditActions;
class TileEditMenus;

// What the pane asks of the job editor it sits in.
class IfTileEditRoot {
public:
    virtual ~IfTileEditRoot() = default;
    virtual void showAdvice(const QString &text) = 0;
    // Tiling was switched off: the editor re-derives its edit mode.
    virtual void reportEditModeChanged() = 0;
};

class AbTileEditPanel : public gui::AbMappablePanel,
                        public IfTileMediator,
                        public IfTileLayoutMediator,
                        public IfTileEditActionsMediator,
                        public virtual IfFlTilePlaceMediator,
                        public editor::IfTileEditPane,
                        public editor::IfJobEditorColleague,
                        public editor::IfPrintMarginRelatedColleague {
    Q_OBJECT

public:
    using JobPtr = std::shared_ptr<editor::EditJobStructure>;
    using JobList = QList<JobPtr>;

    static constexpr const char *KEY = "pl___t203";
    static constexpr const char *PNL_SIZE_INFO = "pl_____ti";
    static constexpr const char *PNL_INIT = "pl____ini";
    static constexpr const char *PNL_CANCEL = "pl____cnl";
    static constexpr const char *PNL_WORK = "pl___c826";
    static constexpr const char *PNL_INTERVALS = "pl___e421";
    static constexpr const char *PNL_INDIVIDUAL = "pl___e422";
    static constexpr const char *PNL_OVER = "pl___e430";
    static constexpr const char *PNL_CORNER = "pl___e440";
    static constexpr const char *PNL_OPTION = "pl___c813";
    static constexpr const char *PNL_EDGE = "pl___e120";
    static constexpr const char *PNL_PRINT = "pl___e470";
    static constexpr const char *PNL_TILE_PREV = "pl_____tp";
    static constexpr const char *PNL_PLACE = "pl___e200";
    static constexpr const char *PNL_TILE_ROTATE = "pl___e020";
    static constexpr const char *PNL_TILE_MOVE = "pl___e040";
    static constexpr const char *PNL_LAY_PREV = "pl_____lp";
    static constexpr const char *PNL_MEDIA_INFO = "pl_____mi";
    static constexpr const char *PNL_AREA_INFO = "pl_____ai";
    static constexpr const char *BORDER_WORK = "c826";
    static constexpr const char *BORDER_INTERVALS = "e421";
    static constexpr const char *BORDER_INDIVIDUAL = "e422";
    static constexpr const char *BORDER_OVER = "e430";
    static constexpr const char *BORDER_CORNER = "e440";
    static constexpr const char *BORDER_OPTION = "c813";
    static constexpr const char *BORDER_EDGE = "e120";
    static constexpr const char *BORDER_PRINT = "e470";
    static constexpr const char *BORDER_PLACE = "e200";
    static constexpr const char *BORDER_TILE_ROTATE = "e020";
    static constexpr const char *BORDER_TILE_MOVE = "e040";
    static constexpr const char *BORDER_DIVIDE = "e420";
    static constexpr const char *TAB_TILE_EDIT = "tp____til";
    static constexpr const char *PNL_SETUP = "pl___t204";
    static constexpr const char *PNL_LAYOUT = "pl___t205";
    static constexpr const char *SPL_HORI_SETUP = "pp_____hs";
    static constexpr const char *SPL_HORI_LAYOUT = "pp_____hl";
    static constexpr const char *SPN_SETUP = "sp____set";
    static constexpr const char *SPN_LAYOUT = "sp____lay";
    static constexpr const char *PNL_SETUP_ITEM = "pl____sit";
    static constexpr const char *PNL_LAYOUT_ITEM = "pl____lit";
    static constexpr const char *PNL_DIVIDE = "pl___e420";
    static constexpr double MIN_TILE_MM = 25.4;
    static constexpr const char *MSG_MEDIA_CHANGE = "AJ0_EDT034_TILE_MEDIA_CHANGE";

    ~AbTileEditPanel() override;

    // editor::IfTileEditPane.
    void forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                        const JobPtr &job) override;
    void forceSetPrnStatListener(settings::IfPrnStatListener *listener) override;
    JobList forceGetEditingJobs() const override;
    void loadProperty() override;
    void updateProperty() override;
    // editor::IfJobEditorColleague.
    void forceDisp() override;
    // editor::IfPrintMarginRelatedColleague.
    void forcePrintMarginChanged() override;
    void update(QObject *source, const gui::ComponentEvent &event) override;
    using QWidget::update;

    // IfTileMediator.
    void reportPressPrintOrderClear() override;
    void reportPressInit() override;
    void reportPressDivideAppllied() override;
    void reportCrctSelection() override;
    void reportCrctScanPosition() override;
    void reportCrctFeedPosition() override;
    void reportChangeWorkSize() override;
    void reportChangeWorkOffset() override;
    void reportChangeTileRotate() override;
    void reportChangeTilePrevWorkSize() override;
    void reportChangeTilePrevWorkOffset() override;
    void reportChangeTilePrevScanDivIndex(int column) override;
    void reportChangeTilePrevPrintTileNo() override;
    void reportChangeTilePrevFeedDivIndex(int row) override;
    void reportChangeTilePrevDivInterval() override;
    void reportChangeTileMove() override;
    void reportChangeScanDivInterval() override;
    void reportChangeScanDivIndex(int column) override;
    void reportChangePrintParting() override;
    void reportChangePrintOrder() override;
    void reportChangePrintNumber() override;
    void reportChangePrintCutline() override;
    void reportChangeOverlapLength() override;
    void reportChangeOverlap() override;
    void reportChangeFeedDivInterval() override;
    void reportChangeFeedDivIndex(int row) override;
    void reportChangeEdge() override;
    void reportChangeCorner() override;
    void reportCancelTile() override;
    // IfTileLayoutMediator.
    void reportShowAdvice(const QString &text) override;
    void reportEndPrevMotion() override;
    void reportChangePrevSelected(const std::optional<QPoint> &tile) override;
    void reportChangePrevMove() override;
    // IfTileEditActionsMediator.
    void reportChangeActionRotate(int degrees) override;
    // IfFlTilePlaceMediator: the placement panel's reports, alike on roll and flatbed.
    void reportPressRearrange() override;
    void reportChangeFreeLocation() override;
    void reportChangeEvenReverse() override;

    const JobPtr &getEditJob() const { return i_strctEditJob; }
    std::optional<QPoint> getSelectedTile() const { return i_ptTileNm; }
    int getScanDivIndex() const { return i_idxScanDivPos; }
    int getFeedDivIndex() const { return i_idxFeedDivPos; }
    editor::TilePlaceParam &getPlaceParam() { return i_prmPlace; }
    // The part under that key; null when the pane has none there.
    TileEditPart *getPart(const QString &key) const;
    gui::StoppableTabbedPane *getTabPane() const { return i_tpTile; }
    QSplitter *getSetupSplit() const { return i_ppSetup; }
    QSplitter *getLayoutSplit() const { return i_ppLayout; }
    TileEditActions *getActions() const { return i_actsThis.get(); }
    TileEditMenus *getMenus() const { return i_mnusThis.get(); }
    IfTileEditRoot *getRoot() const { return i_mdtrRoot; }

protected:
    // What a variant adds: its top-right information panel (part class and key) and the class
    // of its placement panel.
    struct VariantParts {
        const char *sInfoClass;
        const char *sInfoKey;
        const char *sPlaceClass;
    };

    AbTileEditPanel(IfTileEditRoot *root, const QString &key, TileEditSeams seams,
                    QWidget *parent, VariantParts variant);
    // The most-derived constructor runs it once its fields exist.
    void _initialize();
    void _createComponents() override;
    void _layoutComponents() override;
    void showEvent(QShowEvent *event) override;
    // Widens the item columns of both tabs to what their items ask.
    void _fitItemColumns();
    // The variant's top-right information panel and placement panel.
    void _createVariantComponents();
    QWidget *_topInfoWidget() const;
    virtual void _setTarget();
    virtual void _setSettingValueLimit();
    virtual void _setSelectedTile(const std::optional<QPoint> &tile);
    virtual void _dispLayPrev();
    virtual void _dispAll();
    virtual void _checkDivIndex();
    // The layout preview's free-location state from the job (false without one).
    void _setLayPrevFreeLocation();
    // Re-places the tiles and keeps the selection on the same tile number (dropped when the
    // tile is no longer placed).
    void _createPositionTile();
    // Makes, registers and returns the part (null when there is none of that class).
    TileEditPart *_makePart(const QString &className, const char *key);
    // The part's command, or nothing when the pane has no part there.
    TileEditPart &_part(const char *key) const;
    void _disp(std::initializer_list<const char *> keys);
    bool _isFreeLocation() const;
    // Stored values from a job folder brought within the grid's limits.
    void _clampStoredTiles();

    IfTileEditRoot *i_mdtrRoot;
    jobmodel::AbXmlArea *i_prmArea = nullptr;
    jobmodel::XmlPrint *i_prmPrint = nullptr;
    JobPtr i_strctEditJob;
    std::optional<QPoint> i_ptTileNm;
    int i_idxScanDivPos = 0;
    int i_idxFeedDivPos = 0;
    editor::TilePlaceParam i_prmPlace;
    std::unique_ptr<TileEditActions> i_actsThis;
    std::unique_ptr<TileEditMenus> i_mnusThis;
    std::unique_ptr<TileCorrections> i_delegatorTile;
    TileEditSeams i_oSeams;
    QMap<QString, std::shared_ptr<TileEditPart>> i_oPart_m;

    gui::StoppableTabbedPane *i_tpTile = nullptr;
    QWidget *i_pnlSetup = nullptr;
    QWidget *i_pnlLayout = nullptr;
    QSplitter *i_ppSetup = nullptr;
    QSplitter *i_ppLayout = nullptr;
    QScrollArea *i_spSetup = nullptr;
    QScrollArea *i_spLayout = nullptr;
    QWidget *i_pnlSetupItem = nullptr;
    QWidget *i_pnlLayoutItem = nullptr;
    QWidget *i_pnlDivide = nullptr;
    VariantParts i_oVariant;
};

class VrTileEditPanel : public AbTileEditPanel,
                        public IfVrTilePlaceMediator,
                        public editor::IfMediaStatusChanged {
    Q_OBJECT

public:
    VrTileEditPanel(IfTileEditRoot *root, const QString &key, QWidget *parent = nullptr,
                    TileEditSeams seams = {});
    ~VrTileEditPanel() override;

    void forceSetPrnStatListener(settings::IfPrnStatListener *listener) override;
    void reportChangeCenter() override;
    // The printer's media changed: redraw and, on a changed media size, advise.
    void mediaStatusChanged() override;

protected:
    void _setTarget() override;
    // The printer's valid media width (mm) and whether its media size changed since the last
    // question (asking consumes the change).
    virtual double _getValidScan() const;
    virtual bool _isMediaSizeChanged() const;
};

// Its placement reports are the pane's own (IfFlTilePlaceMediator).
class FlTileEditPanel : public AbTileEditPanel {
    Q_OBJECT

public:
    FlTileEditPanel(IfTileEditRoot *root, const QString &key, QWidget *parent = nullptr,
                    TileEditSeams seams = {});
    ~FlTileEditPanel() override;

protected:
    void _setTarget() override;
};

// Registers the two panes with the job editor's tab factory ("VrTileEditPanel",
// "FlTileEditPanel"); the layout wiring calls it at start-up.
void registerTileEditPanes();

} // namespace kelp::layout
