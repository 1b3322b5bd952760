#include "layout/ui/AbTileEditPanel.h"

#include "layout/ui/TileEditActions.h"

#include "editor/AbJobEditorWindow.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/EditorTabFactory.h"
#include "editor/ImageEditPrnStatListener.h"

#include "gui/ui/KeyedWidgets.h"
#include "gui/ui/StoppableTabbedPane.h"

#include "settings/AbPrnStatControler.h"
#include "settings/PropEditorWindow.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"

#include "foundation/logging/LiteralLocalizer.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"
#include "foundation/logging/SimpleExceptionHandler.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace kelp::layout {

using jobmodel::XmlEdit;

namespace {

// The commands of a part the pane does not have.
class AbsentTileEditPart final : public TileEditPart {
public:
    // The other commands keep the bodies inherited from TileEditPart. The null widget makes the
    // layout code leave the part out.
    QWidget *widget() const override { return nullptr; }
};

// The sub-panel in a frame titled by the literal of titleKey.
QWidget *titledFrame(QWidget *panel, const char *titleKey)
{
    // The frame has no parent yet; it gets one when a layout takes it in. Its object name comes
    // from the panel's, so the panel must be named first.
    auto *frame = new QGroupBox(foundation::LiteralLocalizer::getString(QString::fromLatin1(titleKey)));
    frame->setObjectName(panel->objectName() + QStringLiteral("_border"));
    auto *inner = new QVBoxLayout(frame);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(panel);
    return frame;
}

// Tile count across scan or feed. An unset division reads as 0, which the callers treat as no
// grid.
int divisionOf(const XmlEdit &edit, bool scan)
{
    return (scan ? edit.getTileScanDivision() : edit.getTileFeedDivision()).value_or(0);
}

} // namespace

// Only stores its arguments. The parts are made later by _initialize, called from the concrete
// constructors' bodies, because a virtual call made while this constructor runs would not reach
// their overrides.
AbTileEditPanel::AbTileEditPanel(IfTileEditRoot *root, const QString &key, TileEditSeams seams,
                                 QWidget *parent, VariantParts variant)
    : gui::AbMappablePanel(key, parent), i_mdtrRoot(root), i_oSeams(std::move(seams)),
      i_oVariant(variant)
{
}

// The place panel's class differs by variant but its key does not, so the common code can address
// PNL_PLACE without knowing which pane it serves. The info panel differs in both, hence the key
// kept in i_oVariant.
void AbTileEditPanel::_createVariantComponents()
{
    _makePart(QString::fromLatin1(i_oVariant.sInfoClass), i_oVariant.sInfoKey);
    _makePart(QString::fromLatin1(i_oVariant.sPlaceClass), PNL_PLACE);
}

QWidget *AbTileEditPanel::_topInfoWidget() const
{
    return _part(i_oVariant.sInfoKey).widget();
}

AbTileEditPanel::~AbTileEditPanel() = default;

// The order matters: the menus take the mapper of the actions, so the actions come first; the
// popup and the limits need the parts and the delegator that _createComponents makes, so they
// follow the build.
void AbTileEditPanel::_initialize()
{
    i_idxScanDivPos = 0;
    i_idxFeedDivPos = 0;
    const settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    // A key that was never stored reads as 0.0, so without saved settings the alignment is policy
    // 0 and both margins are 0.
    const auto number = [&window](const char *name) {
        const QString key = QString::fromLatin1(name);
        return window.containsKey(key) ? window.getDouble(key) : 0.0;
    };
    i_prmPlace.setAlignPolicy(int(number("TilePlaceAlignment")));
    i_prmPlace.setMargin(foundation::DimDouble(number("TilePlaceMarginScan"),
                                               number("TilePlaceMarginFeed")));
    i_actsThis = std::make_unique<TileEditActions>(this);
    i_mnusThis = std::make_unique<TileEditMenus>(i_actsThis->getActionMapper(), this);
    _buildPanel();
    i_actsThis->enableActions();
    _part(PNL_LAY_PREV).forceSetPopupMenu(i_mnusThis->getLayPrevPopup());
    _setSettingValueLimit();
    _setSelectedTile(std::nullopt);
}

TileEditPart *AbTileEditPanel::_makePart(const QString &className, const char *key)
{
    const QString name = QString::fromLatin1(key);
    std::unique_ptr<TileEditPart> part = i_oSeams.oMakePart
                                             ? i_oSeams.oMakePart(className, *this, name)
                                             : makeTileEditPart(className, *this, name);
    if (!part)
        return nullptr;
    if (QWidget *widget = part->widget()) {
        // A name the part chose for its widget is kept. The name must be settled before
        // addComponent, which is given only the widget.
        if (widget->objectName().isEmpty())
            widget->setObjectName(name);
        i_mprCmp.addComponent(widget);
    }
    std::shared_ptr<TileEditPart> shared(std::move(part));
    i_oPart_m.insert(name, shared);
    return shared.get();
}

TileEditPart *AbTileEditPanel::getPart(const QString &key) const
{
    // An unknown key gives an empty shared pointer, hence null. For a known key the map still
    // holds the part after the temporary is gone, so the raw pointer stays valid as long as the
    // entry does.
    return i_oPart_m.value(key).get();
}

TileEditPart &AbTileEditPanel::_part(const char *key) const
{
    static AbsentTileEditPart c_oAbsent;
    TileEditPart *part = getPart(QString::fromLatin1(key));
    return part ? *part : c_oAbsent;
}

void AbTileEditPanel::_createComponents()
{
    // The delegator holds the correction rules and is made before the parts, which receive this
    // pane in their factory call.
    i_delegatorTile =
        i_oSeams.oMakeCorrections ? i_oSeams.oMakeCorrections() : makeTileCorrections();
    i_delegatorTile->setTileSizeLimit(MIN_TILE_MM);
    i_tpTile = gui::KeyedWidgets::tabs(i_mprCmp, QString::fromLatin1(TAB_TILE_EDIT), this);
    const auto plain = [this](const char *key) {
        auto *widget = new QWidget();
        widget->setObjectName(QString::fromLatin1(key));
        i_mprCmp.addComponent(widget);
        return widget;
    };
    // The two empty panes only hold the places; fillSplit deletes them when the real contents are
    // ready.
    const auto split = [this](const char *key) {
        auto *splitter = new QSplitter(Qt::Horizontal);
        splitter->setObjectName(QString::fromLatin1(key));
        splitter->addWidget(new QWidget());
        splitter->addWidget(new QWidget());
        i_mprCmp.addComponent(splitter);
        return splitter;
    };
    const auto scroll = [this](const char *key) {
        auto *pane = new QScrollArea();
        pane->setObjectName(QString::fromLatin1(key));
        pane->setWidgetResizable(true);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        pane->verticalScrollBar()->setSingleStep(20);
        pane->horizontalScrollBar()->setSingleStep(20);
        i_mprCmp.addComponent(pane);
        return pane;
    };
    i_pnlSetup = plain(PNL_SETUP);
    i_ppSetup = split(SPL_HORI_SETUP);
    i_spSetup = scroll(SPN_SETUP);
    i_pnlSetupItem = plain(PNL_SETUP_ITEM);
    _makePart(QStringLiteral("TileSizeInfoPanel"), PNL_SIZE_INFO);
    _makePart(QStringLiteral("TileInitPanel"), PNL_INIT);
    _makePart(QStringLiteral("TileCancelPanel"), PNL_CANCEL);
    _makePart(QStringLiteral("TileWorkPanel"), PNL_WORK);
    // This group is a plain frame and not a part: it is absent from i_oPart_m, so binding and
    // redraw pass it by and reach the interval and individual parts inside it directly.
    auto *divide = new QGroupBox(foundation::LiteralLocalizer::getString(QString::fromLatin1(BORDER_DIVIDE)));
    divide->setObjectName(QString::fromLatin1(PNL_DIVIDE));
    i_mprCmp.addComponent(divide);
    i_pnlDivide = divide;
    _makePart(QStringLiteral("TileDividePanel"), PNL_INTERVALS);
    _makePart(QStringLiteral("TileDivIndividualPanel"), PNL_INDIVIDUAL);
    _makePart(QStringLiteral("TileOverPanel"), PNL_OVER);
    _makePart(QStringLiteral("TileCornerPanel"), PNL_CORNER);
    _makePart(QStringLiteral("TileOptionPanel"), PNL_OPTION);
    _makePart(QStringLiteral("TileEdgePanel"), PNL_EDGE);
    _makePart(QStringLiteral("TilePrintPanel"), PNL_PRINT);
    _makePart(QStringLiteral("TilePreviewPanel"), PNL_TILE_PREV);
    i_pnlLayout = plain(PNL_LAYOUT);
    i_ppLayout = split(SPL_HORI_LAYOUT);
    i_spLayout = scroll(SPN_LAYOUT);
    i_pnlLayoutItem = plain(PNL_LAYOUT_ITEM);
    _makePart(QStringLiteral("TileRotatePanel"), PNL_TILE_ROTATE);
    _makePart(QStringLiteral("TileMovePanel"), PNL_TILE_MOVE);
    _makePart(QStringLiteral("TileLayPrev"), PNL_LAY_PREV);
    _createVariantComponents();
}

void AbTileEditPanel::_layoutComponents()
{
    // Both helpers pass a missing part on as null, and each place that uses them has to test for
    // it or hand it to column, which does.
    const auto widgetOf = [this](const char *key) { return _part(key).widget(); };
    const auto framed = [&widgetOf](const char *key, const char *title) -> QWidget * {
        QWidget *panel = widgetOf(key);
        return panel ? titledFrame(panel, title) : nullptr;
    };

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    // Row 0: the information row, at the right.
    auto *info = new QHBoxLayout();
    info->setSpacing(0);
    info->addStretch(1);
    if (QWidget *size = widgetOf(PNL_SIZE_INFO))
        info->addWidget(size);
    if (QWidget *top = _topInfoWidget()) {
        info->addSpacing(5);
        info->addWidget(top);
    }
    grid->addLayout(info, 0, 0);
    // Row 1: the two tabs.
    grid->addWidget(i_tpTile, 1, 0);
    grid->setRowStretch(1, 1);
    // Row 2: init and cancel at the right.
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(0);
    buttons->addStretch(1);
    if (QWidget *init = widgetOf(PNL_INIT))
        buttons->addWidget(init);
    if (QWidget *cancel = widgetOf(PNL_CANCEL)) {
        buttons->addSpacing(2);
        buttons->addWidget(cancel);
    }
    grid->addLayout(buttons, 2, 0);

    // Stacks the frames in list order and skips null ones. The stretch at the end takes the spare
    // height, so the frames stay together at the top.
    const auto column = [](QWidget *items, std::initializer_list<QWidget *> frames) {
        auto *stack = new QVBoxLayout(items);
        stack->setContentsMargins(2, 2, 2, 2);
        stack->setSpacing(2);
        for (QWidget *frame : frames)
            if (frame)
                stack->addWidget(frame);
        stack->addStretch(1);
    };
    const auto fillSplit = [](QSplitter *splitter, QWidget *left, QWidget *right) {
        // Deleting a child takes it out of the splitter, so count() falls with each pass and the
        // loop ends.
        while (splitter->count() > 0)
            delete splitter->widget(0);
        splitter->addWidget(left);
        // The preview scrolls when the divider leaves it less than it asks, so the divider
        // stays where the operator put it.
        auto *view = new QScrollArea();
        view->setObjectName(splitter->objectName() + QStringLiteral("_view"));
        view->setWidgetResizable(true);
        view->setFrameShape(QFrame::NoFrame);
        // An empty widget takes the place of a missing preview, so the splitter still has two
        // panes. updateProperty stores a divider only when there are two sizes.
        view->setWidget(right ? right : new QWidget());
        splitter->addWidget(view);
        // Only the preview has a stretch factor, so extra width goes to it and the item column
        // keeps its own.
        splitter->setStretchFactor(1, 1);
    };

    // The setup tab: the item column beside the tile preview.
    auto *divideGrid = new QVBoxLayout(i_pnlDivide);
    divideGrid->setContentsMargins(2, 2, 2, 2);
    divideGrid->setSpacing(2);
    if (QWidget *equal = framed(PNL_INTERVALS, BORDER_INTERVALS))
        divideGrid->addWidget(equal);
    if (QWidget *individual = framed(PNL_INDIVIDUAL, BORDER_INDIVIDUAL))
        divideGrid->addWidget(individual);
    // The list order is the order on screen. i_pnlDivide goes in as it is, being a titled group
    // box already.
    column(i_pnlSetupItem, {framed(PNL_WORK, BORDER_WORK), i_pnlDivide, framed(PNL_OVER, BORDER_OVER),
                            framed(PNL_CORNER, BORDER_CORNER), framed(PNL_OPTION, BORDER_OPTION),
                            framed(PNL_PRINT, BORDER_PRINT)});
    i_spSetup->setWidget(i_pnlSetupItem);
    fillSplit(i_ppSetup, i_spSetup, widgetOf(PNL_TILE_PREV));
    auto *setup = new QHBoxLayout(i_pnlSetup);
    setup->setContentsMargins(0, 0, 0, 0);
    setup->addWidget(i_ppSetup);

    // The layout tab: placement and tile move beside the layout preview.
    column(i_pnlLayoutItem, {framed(PNL_PLACE, BORDER_PLACE), framed(PNL_TILE_MOVE, BORDER_TILE_MOVE)});
    i_spLayout->setWidget(i_pnlLayoutItem);
    fillSplit(i_ppLayout, i_spLayout, widgetOf(PNL_LAY_PREV));
    auto *layout = new QHBoxLayout(i_pnlLayout);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(i_ppLayout);

    {
        // Adding the first tab and setting the index would otherwise emit tab-change signals while
        // the pane is half laid out.
        const QSignalBlocker quiet(i_tpTile);
        i_tpTile->addTab(i_pnlSetup, QString());
        i_tpTile->addTab(i_pnlLayout, QString());
        gui::KeyedWidgets::titleTabs(i_tpTile);
        i_tpTile->setCurrentIndex(0);
    }
    // The edge and tile rotate panels take part in every binding and redraw but are not shown.
    for (const char *hidden : {PNL_EDGE, PNL_TILE_ROTATE}) {
        // These two are in no layout, so nothing else here would give them a parent, and a widget
        // without one is a top-level window.
        if (QWidget *panel = widgetOf(hidden)) {
            panel->setParent(this);
            panel->hide();
        }
    }
}

// Binding ------------------------------------------------------------------------------------

void AbTileEditPanel::forceSetTarget(jobmodel::XmlPrint *print, jobmodel::AbXmlArea *area,
                                     const JobPtr &job)
{
    // Binds the pane to a job, which may be null. The stored values are repaired before _setTarget
    // so that the parts are handed usable data, and the delegator is bound before it is asked to
    // correct anything. An exception is handled here, but the steps done before it stand,
    // including the three members set first. No forceDisp is issued; the caller asks for the
    // redraw.
    try {
        i_prmPrint = print;
        i_prmArea = area;
        i_strctEditJob = job;
        XmlEdit *edit = job ? job->getEditParam() : nullptr;
        if (edit) {
            _clampStoredTiles();
            const foundation::RectDouble work = edit->getTileWorkSize().value_or(foundation::RectDouble());
            // Only a work size with both sides zero counts as not set. With a scale of 200 by 100
            // it becomes the rectangle 0, 0, 200, 100, while a stored 0 by 50 is left as it is.
            if (work.getWidth() == 0.0 && work.getHeight() == 0.0) {
                const foundation::DimDouble scale = edit->getScale().value_or(foundation::DimDouble());
                edit->setTileWorkSize(foundation::RectDouble(0.0, 0.0, scale.getWidth(), scale.getHeight()));
            }
        }
        _setTarget();
        i_delegatorTile->setTarget(print, area, job, i_prmPlace);
        // Both divisions must be positive for a grid to exist: 3 by 2 goes on, 3 by 0 does not.
        // The job is not null here, because edit comes from it.
        if (edit && divisionOf(*edit, true) > 0 && divisionOf(*edit, false) > 0) {
            const std::shared_ptr<jobmodel::PositionJob> position = job->getPositionJob();
            if (!position) {
                edit->initTiling();
                edit->setTiling(true);
            } else if (position->queryTileCounts() == 0) {
                // A grid without placed tiles (a print order cleared before the last save, say)
                // keeps its settings; only the placement is rebuilt.
                i_delegatorTile->crctSelection();
                _createPositionTile();
            }
        }
        // True from crctWorkSize sends the values that depend on the work size through their
        // corrections again: intervals and overlap, then positions, selection and rotations. The
        // placement is built from these, so it comes last.
        if (i_delegatorTile->crctWorkSize()) {
            _part(PNL_INTERVALS).forceCrctInterval();
            _part(PNL_OVER).forceCrctOverlap();
            i_delegatorTile->crctScanPosition();
            i_delegatorTile->crctFeedPosition();
            i_delegatorTile->crctSelection();
            i_delegatorTile->updateTileRotates();
            _createPositionTile();
        }
        for (const char *key : {PNL_INDIVIDUAL, PNL_TILE_PREV}) {
            _part(key).forceSetScanDivIndex(i_idxScanDivPos);
            _part(key).forceSetFeedDivIndex(i_idxFeedDivPos);
        }
        _setLayPrevFreeLocation();
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Leaves the stored grid in the form the rest of the pane expects: divisions from 0 to
// MAX_TILE_DIV, position lists of exactly that length, and print tiles inside the grid. The job
// and its edit parameters must exist; forceSetTarget checks this before the call.
void AbTileEditPanel::_clampStoredTiles()
{
    XmlEdit *edit = i_strctEditJob->getEditParam();
    constexpr int most = XmlEdit::MAX_TILE_DIV;
    for (const bool scan : {true, false}) {
        const int n = divisionOf(*edit, scan);
        // A division of -2 becomes 0, and one above the maximum becomes the maximum. The setter is
        // called only on a difference, so an unset division stays unset.
        const int clamped = std::clamp(n, 0, most);
        if (clamped != n) {
            if (scan)
                edit->setTileScanDivision(clamped);
            else
                edit->setTileFeedDivision(clamped);
        }
        const jobmodel::EditDoubles stored = scan ? edit->getTileScanPositions() : edit->getTileFeedPositions();
        // Skips only the resizing below; the division of this axis has been clamped already.
        if (stored && stored->size() == most)
            continue;
        QList<std::optional<double>> positions = stored.value_or(QList<std::optional<double>>());
        // A short list is filled up with empty entries and a long one loses its tail. A list that
        // was never stored ends as one of empty entries only.
        positions.resize(most);
        if (scan)
            edit->setTileScanPositions(positions);
        else
            edit->setTileFeedPositions(positions);
    }
    // Read again after the loop, so the tiles are tested against the clamped divisions.
    const int cols = divisionOf(*edit, true);
    const int rows = divisionOf(*edit, false);
    // Tile numbers are 1-based, column in x and row in y. In a grid of 3 columns and 2 rows, (3,
    // 2) stays while (4, 1) and (0, 1) are dropped. The order of the rest is kept, and since tiles
    // are only ever removed, comparing the sizes is enough to detect a change.
    if (const jobmodel::EditPoints tiles = edit->getTilePrintTile()) {
        QList<QPoint> inside;
        for (const QPoint &tile : *tiles)
            if (tile.x() >= 1 && tile.x() <= cols && tile.y() >= 1 && tile.y() <= rows)
                inside.append(tile);
        if (inside.size() != tiles->size())
            edit->setTilePrintTile(inside);
    }
}

// Hands the current print, area and job to the parts, each through the binding command it answers
// to. The place and info parts are left to the overrides, because the two panes bind them with
// different data. An override should call this version too, or the common parts keep the former
// job.
void AbTileEditPanel::_setTarget()
{
    const JobPtr &job = i_strctEditJob;
    _part(PNL_SIZE_INFO).forceSetTargetPrintAreaJob(i_prmPrint, i_prmArea, job);
    _part(PNL_INTERVALS).forceSetTargetAreaJob(i_prmArea, job);
    _part(PNL_OVER).forceSetTargetAreaJob(i_prmArea, job);
    for (const char *key : {PNL_INIT, PNL_CANCEL, PNL_WORK, PNL_INDIVIDUAL, PNL_CORNER, PNL_OPTION,
                            PNL_EDGE, PNL_PRINT, PNL_TILE_ROTATE, PNL_TILE_MOVE})
        _part(key).forceSetTargetJob(job);
    _part(PNL_TILE_PREV).forceSetTargetJob(job);
    // This part takes a list of jobs, which is empty when no job is bound.
    _part(PNL_LAY_PREV).forceSetTargetLayout(i_prmPrint, i_prmArea, forceGetEditingJobs());
}

// The limits are fixed and do not depend on the job, so they are set once, after the parts exist.
void AbTileEditPanel::_setSettingValueLimit()
{
    i_delegatorTile->setTileSizeLimit(MIN_TILE_MM);
    _part(PNL_INTERVALS).forceSetMinTileSize(MIN_TILE_MM);
    _part(PNL_INDIVIDUAL).forceSetMinTileSize(MIN_TILE_MM);
    _part(PNL_OVER).forceSetTileOverlapLimit(5.0, 100.0);
    _part(PNL_CORNER).forceSetCornerLimit(0.0, 100.0);
    _part(PNL_PLACE).forceSetMarginScanLimit(0.0, 1000.0);
    _part(PNL_PLACE).forceSetMarginFeedLimit(0.0, 1000.0);
    // The move panel and the layout preview get the same ranges, so a position reached in one is
    // within the limits of the other. The feed range is not symmetric: -50000 to 100000.
    for (const char *key : {PNL_TILE_MOVE, PNL_LAY_PREV}) {
        _part(key).forceSetMoveScanLimit(-5000.0, 5000.0);
        _part(key).forceSetMoveFeedLimit(-50000.0, 100000.0);
    }
}

// Keeps the member and the three parts on the same tile; setting i_ptTileNm alone would leave the
// parts on the former one. The tile is a 1-based column and row, and nullopt means no selection.
void AbTileEditPanel::_setSelectedTile(const std::optional<QPoint> &tile)
{
    i_ptTileNm = tile;
    _part(PNL_TILE_ROTATE).forceSetSelectedTile(tile);
    _part(PNL_TILE_MOVE).forceSetSelectedTile(tile);
    _part(PNL_LAY_PREV).forceSetSelectedTile(tile);
}

// Missing job, missing edit parameters and an unset flag count as not free.
void AbTileEditPanel::_setLayPrevFreeLocation()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    _part(PNL_LAY_PREV).forceSetFreeLocation(edit && edit->getTileFreeLocation().value_or(false));
}

// Rebuilds the placed tiles and then repairs the selection. Reports that clear the selection first
// end at the early return. The others, such as reportChangeCorner, keep the selected tile if it is
// still placed.
void AbTileEditPanel::_createPositionTile()
{
    // The placement parameters are live: the placement panel may have changed them.
    i_delegatorTile->setTarget(i_prmPrint, i_prmArea, i_strctEditJob, i_prmPlace);
    i_delegatorTile->createPositionTile();
    if (!i_ptTileNm)
        return;
    const std::shared_ptr<jobmodel::PositionJob> position =
        i_strctEditJob ? i_strctEditJob->getPositionJob() : nullptr;
    // A negative index means that the tile has no placement after the rebuild, so the selection is
    // dropped in the parts as well.
    if (!position || position->getTileIndex(*i_ptTileNm) < 0) {
        _setSelectedTile(std::nullopt);
        return;
    }
    // The placed tiles are new objects: bind the tile's new placement.
    _part(PNL_TILE_MOVE).forceSetSelectedTile(i_ptTileNm);
    _part(PNL_LAY_PREV).forceSetSelectedTile(i_ptTileNm);
}

// Brings the two 0-based division indices back into the grid after its size may have changed.
// Index 4 with 3 columns becomes 2; with no columns the index is 0. The parts are told only when
// an index was out of range.
void AbTileEditPanel::_checkDivIndex()
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit)
        return;
    const int cols = divisionOf(*edit, true);
    if (i_idxScanDivPos > cols - 1 || i_idxScanDivPos < 0) {
        i_idxScanDivPos = std::max(cols - 1, 0);
        _part(PNL_INDIVIDUAL).forceSetScanDivIndex(i_idxScanDivPos);
        _part(PNL_TILE_PREV).forceSetScanDivIndex(i_idxScanDivPos);
    }
    const int rows = divisionOf(*edit, false);
    if (i_idxFeedDivPos > rows - 1 || i_idxFeedDivPos < 0) {
        i_idxFeedDivPos = std::max(rows - 1, 0);
        _part(PNL_INDIVIDUAL).forceSetFeedDivIndex(i_idxFeedDivPos);
        _part(PNL_TILE_PREV).forceSetFeedDivIndex(i_idxFeedDivPos);
    }
}

// False without a job or with the flag unset, so callers then treat the tiles as placed by the
// rules.
bool AbTileEditPanel::_isFreeLocation() const
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    return edit && edit->getTileFreeLocation().value_or(false);
}

// Display ------------------------------------------------------------------------------------

void AbTileEditPanel::forceDisp()
{
    _dispAll();
}

// Redraws the parts in the map, hidden ones included. The layout preview is held back for
// _dispLayPrev, which redraws it only if its tab is open.
void AbTileEditPanel::_dispAll()
{
    for (auto it = i_oPart_m.cbegin(); it != i_oPart_m.cend(); ++it)
        if (it.key() != QLatin1String(PNL_LAY_PREV))
            it.value()->forceDisp();
    _dispLayPrev();
}

// Does nothing while the setup tab is in front, which spares redrawing a preview nobody sees. What
// is skipped here is made up by update() when the tab changes, so the two belong together.
void AbTileEditPanel::_dispLayPrev()
{
    if (i_tpTile && i_pnlLayout && i_tpTile->currentWidget() == i_pnlLayout)
        _part(PNL_LAY_PREV).forceDisp();
}

void AbTileEditPanel::_disp(std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        _part(key).forceDisp();
}

void AbTileEditPanel::update(QObject *source, const gui::ComponentEvent &)
{
    // Only the tab widget matters as a source. The null test keeps a null source from matching a
    // tab widget that does not exist yet.
    if (source && source == i_tpTile)
        _dispLayPrev();
}

// Editor colleague ---------------------------------------------------------------------------

void AbTileEditPanel::forceSetPrnStatListener(settings::IfPrnStatListener *listener)
{
    // Listeners of another kind are ignored. The old entries are cleared before the preview is
    // added, so a second call does not pile them up.
    auto *related = dynamic_cast<editor::ImageEditPrnStatListener *>(listener);
    if (!related)
        return;
    related->clearPrnStatRelatedObjects();
    if (QWidget *preview = _part(PNL_LAY_PREV).widget())
        related->addPrnStatRelatedObject(preview);
}

void AbTileEditPanel::forcePrintMarginChanged()
{
    // Tiles in free location stay where they were put; otherwise the placement is computed again.
    // No redraw is started from here.
    if (!_isFreeLocation())
        _createPositionTile();
}

AbTileEditPanel::JobList AbTileEditPanel::forceGetEditingJobs() const
{
    JobList jobs;
    if (i_strctEditJob)
        jobs.append(i_strctEditJob);
    return jobs;
}

void AbTileEditPanel::_fitItemColumns()
{
    // A column is as wide as its widest item asks, so nothing in it is cut or scrolls sideways;
    // the divider cannot be moved over it.
    for (QScrollArea *pane : {i_spSetup, i_spLayout}) {
        if (pane == nullptr || pane->widget() == nullptr)
            continue;
        // The scroll bar's width is reserved even while the bar is hidden, so its appearance does
        // not squeeze the items. An item column asking 280, a bar of 16 and a frame of 1 give 280
        // + 16 + 2 = 298.
        pane->setMinimumWidth(pane->widget()->sizeHint().width()
                              + pane->verticalScrollBar()->sizeHint().width()
                              + 2 * pane->frameWidth());
    }
    // The minimum width alone does not stop a splitter from collapsing a pane to nothing, so that
    // is switched off for the item column.
    for (QSplitter *splitter : {i_ppSetup, i_ppLayout})
        if (splitter != nullptr && splitter->count() > 0)
            splitter->setCollapsible(0, false);
}

void AbTileEditPanel::showEvent(QShowEvent *event)
{
    // Measured again at each show, because size hints can change with style and fonts after
    // loadProperty has run.
    _fitItemColumns();
    gui::AbMappablePanel::showEvent(event);
}

void AbTileEditPanel::loadProperty()
{
    // Must come first: divide reads the minimum width that is set here.
    _fitItemColumns();
    const settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    const auto divide = [&window](QSplitter *splitter, const char *name) {
        const QString key = QString::fromLatin1(name);
        const int stored = window.containsKey(key) ? window.getInteger(key) : 300;
        // The divider starts at the stored position, or 300, but not below the column's minimum.
        // The total is at least 100 more, which covers a splitter not yet laid out. Stored 300,
        // minimum 320 and width 100 give sizes 320 and 100; at width 900 they are 320 and 580.
        const int at = std::max(stored, splitter->count() > 0 ? splitter->widget(0)->minimumWidth() : 0);
        const int total = std::max(splitter->width(), at + 100);
        splitter->setSizes({at, std::max(total - at, 1)});
    };
    divide(i_ppSetup, "TileSplitSetup");
    divide(i_ppLayout, "TileSplitLayout");
    gui::AbMappablePanel::loadProperty();
}

void AbTileEditPanel::updateProperty()
{
    settings::PropEditorWindow &window = settings::PropEditorWindow::getInstance();
    // A split pane never laid out has no divider to keep.
    const auto keep = [&window](const QSplitter *splitter, const char *name) {
        const QList<int> sizes = splitter->sizes();
        if (sizes.size() == 2 && sizes.at(0) + sizes.at(1) > 0)
            window.set(QString::fromLatin1(name), sizes.at(0));
    };
    keep(i_ppSetup, "TileSplitSetup");
    keep(i_ppLayout, "TileSplitLayout");
    // These three are read back by _initialize and not by loadProperty, so they take effect in the
    // next pane that is made.
    window.set(QStringLiteral("TilePlaceAlignment"), i_prmPlace.getAlignPolicy());
    window.set(QStringLiteral("TilePlaceMarginScan"), i_prmPlace.getMargin().getWidth());
    window.set(QStringLiteral("TilePlaceMarginFeed"), i_prmPlace.getMargin().getHeight());
    gui::AbMappablePanel::updateProperty();
}

// Reports ------------------------------------------------------------------------------------

void AbTileEditPanel::reportPressPrintOrderClear()
{
    // Removes the placed tiles but leaves the grid settings alone. If the job is bound again with
    // its divisions set and no tile placed, forceSetTarget rebuilds the placement.
    i_delegatorTile->clearPositionTile();
    _setSelectedTile(std::nullopt);
    _disp({PNL_SIZE_INFO, PNL_TILE_PREV, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportPressInit()
{
    // The flag is read again from the job before the redraw, and _checkDivIndex follows for the
    // same reason: the divisions may be smaller now than the indices assume.
    _setLayPrevFreeLocation();
    i_delegatorTile->clearPositionTile();
    _setSelectedTile(std::nullopt);
    _checkDivIndex();
    _dispAll();
}

// Applies a new division. Intervals and overlap are corrected before the positions, and the
// placement is built after selection and rotations. Unlike the other reports this one calls
// initDivIntvl, and it creates the rotations where most only update them.
void AbTileEditPanel::reportPressDivideAppllied()
{
    _setSelectedTile(std::nullopt);
    _part(PNL_INTERVALS).forceCrctInterval();
    _part(PNL_OVER).forceCrctOverlap();
    i_delegatorTile->initDivIntvl();
    i_delegatorTile->crctScanPosition();
    i_delegatorTile->crctFeedPosition();
    i_delegatorTile->crctSelection();
    i_delegatorTile->createTileRotates();
    _createPositionTile();
    // The grid may have shrunk, so the indices must be back in range before the parts that use
    // them are redrawn.
    _checkDivIndex();
    _disp({PNL_SIZE_INFO, PNL_INTERVALS, PNL_INDIVIDUAL, PNL_TILE_PREV, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

// This and the next two pass a part's request on to the delegator. They neither rebuild the
// placement nor redraw, so the calling part has to see to that.
void AbTileEditPanel::reportCrctSelection()
{
    i_delegatorTile->crctSelection();
}

void AbTileEditPanel::reportCrctScanPosition()
{
    i_delegatorTile->crctScanPosition();
}

void AbTileEditPanel::reportCrctFeedPosition()
{
    i_delegatorTile->crctFeedPosition();
}

// Work size changed in the work panel. That panel is left out of the redraw, as the source of the
// change; the same change made in the tile preview goes to reportChangeTilePrevWorkSize, which
// redraws the work panel and leaves out the preview.
void AbTileEditPanel::reportChangeWorkSize()
{
    _setSelectedTile(std::nullopt);
    _part(PNL_INTERVALS).forceCrctInterval();
    _part(PNL_OVER).forceCrctOverlap();
    i_delegatorTile->crctScanPosition();
    i_delegatorTile->crctFeedPosition();
    i_delegatorTile->crctSelection();
    i_delegatorTile->updateTileRotates();
    _createPositionTile();
    _checkDivIndex();
    _disp({PNL_SIZE_INFO, PNL_INDIVIDUAL, PNL_TILE_PREV, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

// A shifted offset changes neither grid nor placement here, so the selection is kept and only the
// previews are redrawn.
void AbTileEditPanel::reportChangeWorkOffset()
{
    _disp({PNL_TILE_PREV});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeTileRotate()
{
    _disp({PNL_SIZE_INFO});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeTilePrevWorkSize()
{
    _setSelectedTile(std::nullopt);
    i_delegatorTile->crctSelection();
    i_delegatorTile->updateTileRotates();
    _createPositionTile();
    _checkDivIndex();
    _disp({PNL_SIZE_INFO, PNL_WORK, PNL_INDIVIDUAL, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeTilePrevWorkOffset()
{
    _disp({PNL_WORK});
    _dispLayPrev();
}

// Goes to the individual panel only, not back to the preview it came from;
// reportChangeScanDivIndex is the opposite direction. Both store the index, which keeps the two
// parts and the member in step.
void AbTileEditPanel::reportChangeTilePrevScanDivIndex(int column)
{
    i_idxScanDivPos = column;
    _part(PNL_INDIVIDUAL).forceSetScanDivIndex(column);
}

void AbTileEditPanel::reportChangeTilePrevPrintTileNo()
{
    // Adds to the placement instead of rebuilding it through _createPositionTile, and leaves the
    // selection alone.
    i_delegatorTile->addPositionTile();
    _disp({PNL_SIZE_INFO});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeTilePrevFeedDivIndex(int row)
{
    i_idxFeedDivPos = row;
    _part(PNL_INDIVIDUAL).forceSetFeedDivIndex(row);
}

// The intervals were changed in the tile preview, so no position correction runs and the preview
// is not redrawn. The rotations are created anew before the placement is built.
void AbTileEditPanel::reportChangeTilePrevDivInterval()
{
    _setSelectedTile(std::nullopt);
    i_delegatorTile->createTileRotates();
    _createPositionTile();
    _disp({PNL_SIZE_INFO, PNL_INDIVIDUAL, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeTileMove()
{
    _disp({PNL_SIZE_INFO});
    _dispLayPrev();
}

// Corrects the scan axis only; the feed axis has its own report. The number of columns is the same
// afterwards, so the division indices need no check.
void AbTileEditPanel::reportChangeScanDivInterval()
{
    _setSelectedTile(std::nullopt);
    _part(PNL_INTERVALS).forceCrctInterval();
    _part(PNL_OVER).forceCrctOverlap();
    i_delegatorTile->crctScanDivInterval();
    i_delegatorTile->crctSelection();
    i_delegatorTile->updateTileRotates();
    _createPositionTile();
    _disp({PNL_SIZE_INFO, PNL_INDIVIDUAL, PNL_TILE_PREV, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeScanDivIndex(int column)
{
    i_idxScanDivPos = column;
    _part(PNL_TILE_PREV).forceSetScanDivIndex(column);
}

void AbTileEditPanel::reportChangePrintParting()
{
    _dispLayPrev();
}

void AbTileEditPanel::reportChangePrintOrder()
{
    i_delegatorTile->crctSelection();
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    // With the order IDX_TILE_PRINT_SPECIFY the placement is not rebuilt here; tiles enter it
    // through reportChangeTilePrevPrintTileNo. An unset order is read as 0.
    if (!edit || edit->getTilePrintOrder().value_or(0) != XmlEdit::IDX_TILE_PRINT_SPECIFY)
        _createPositionTile();
    // Cleared after the rebuild, so the selection is dropped even if its tile is still placed.
    _setSelectedTile(std::nullopt);
    _disp({PNL_SIZE_INFO, PNL_TILE_PREV, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangePrintNumber()
{
    // Number, cut line and corner changes have the same effect on the pane: placement, size
    // information and layout preview.
    reportChangeCorner();
}

void AbTileEditPanel::reportChangePrintCutline()
{
    reportChangeCorner();
}

// Differs from reportChangeOverlap in leaving out forceCrctOverlap; the rest of the sequence and
// the redrawn parts are the same. The overlap panel itself is not redrawn.
void AbTileEditPanel::reportChangeOverlapLength()
{
    _setSelectedTile(std::nullopt);
    _part(PNL_INTERVALS).forceCrctInterval();
    i_delegatorTile->crctScanPosition();
    i_delegatorTile->crctFeedPosition();
    i_delegatorTile->crctSelection();
    i_delegatorTile->updateTileRotates();
    _createPositionTile();
    _checkDivIndex();
    _disp({PNL_SIZE_INFO, PNL_INDIVIDUAL, PNL_CORNER, PNL_OPTION, PNL_TILE_PREV, PNL_TILE_ROTATE,
           PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeOverlap()
{
    _setSelectedTile(std::nullopt);
    _part(PNL_INTERVALS).forceCrctInterval();
    _part(PNL_OVER).forceCrctOverlap();
    i_delegatorTile->crctScanPosition();
    i_delegatorTile->crctFeedPosition();
    i_delegatorTile->crctSelection();
    i_delegatorTile->updateTileRotates();
    _createPositionTile();
    _checkDivIndex();
    _disp({PNL_SIZE_INFO, PNL_INDIVIDUAL, PNL_CORNER, PNL_OPTION, PNL_TILE_PREV, PNL_TILE_ROTATE,
           PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeFeedDivInterval()
{
    _setSelectedTile(std::nullopt);
    i_delegatorTile->crctFeedDivInterval();
    i_delegatorTile->crctSelection();
    i_delegatorTile->updateTileRotates();
    _createPositionTile();
    _disp({PNL_SIZE_INFO, PNL_INDIVIDUAL, PNL_TILE_PREV, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeFeedDivIndex(int row)
{
    i_idxFeedDivPos = row;
    _part(PNL_TILE_PREV).forceSetFeedDivIndex(row);
}

void AbTileEditPanel::reportChangeEdge() {}

void AbTileEditPanel::reportChangeCorner()
{
    // Rebuilding would undo positions the operator chose, so in free location only the display is
    // refreshed.
    if (!_isFreeLocation())
        _createPositionTile();
    _disp({PNL_SIZE_INFO});
    _dispLayPrev();
}

void AbTileEditPanel::reportCancelTile()
{
    // The root may be null, in which case the request is dropped.
    if (i_mdtrRoot)
        i_mdtrRoot->reportEditModeChanged();
}

void AbTileEditPanel::reportShowAdvice(const QString &text)
{
    if (i_mdtrRoot)
        i_mdtrRoot->showAdvice(text);
}

void AbTileEditPanel::reportEndPrevMotion()
{
    // Redraws the layout preview once a motion is over. During the motion reportChangePrevMove
    // refreshes only the size information and the move panel.
    _dispLayPrev();
}

void AbTileEditPanel::reportChangePrevSelected(const std::optional<QPoint> &tile)
{
    // The selection made in the preview is also sent back to it by _setSelectedTile. A nullopt
    // clears the selection.
    _setSelectedTile(tile);
    _disp({PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangePrevMove()
{
    _disp({PNL_SIZE_INFO, PNL_TILE_MOVE});
}

// Only a selected tile that the rotation table covers is turned.
void AbTileEditPanel::reportChangeActionRotate(int degrees)
{
    const XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (!edit || !i_ptTileNm)
        return;
    const jobmodel::EditInts2 rotates = edit->getTileRotates();
    // The selection counts from 1 and the table from 0: tile (2, 3) is entry [1][2].
    const int column = i_ptTileNm->x() - 1;
    const int row = i_ptTileNm->y() - 1;
    // The tests build on each other: the table must exist before its size is read, and the
    // column's own list, which can be missing, before its length is.
    if (!rotates || column < 0 || row < 0 || column >= rotates->size() || !rotates->at(column) ||
        row >= rotates->at(column)->size())
        return;
    _part(PNL_TILE_ROTATE).forceSetRotate(degrees);
    _disp({PNL_TILE_ROTATE});
}

void AbTileEditPanel::reportPressRearrange()
{
    // Rebuilds without asking for free location, unlike reportChangeCorner, so tiles moved by hand
    // are arranged again.
    _setSelectedTile(std::nullopt);
    _createPositionTile();
    _disp({PNL_SIZE_INFO, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeFreeLocation()
{
    _setSelectedTile(std::nullopt);
    _createPositionTile();
    // The preview learns the new mode after the rebuild and before _dispLayPrev draws it.
    _setLayPrevFreeLocation();
    _disp({PNL_SIZE_INFO, PNL_TILE_ROTATE, PNL_TILE_MOVE});
    _dispLayPrev();
}

void AbTileEditPanel::reportChangeEvenReverse()
{
    // The delegator does the work; the placement is not rebuilt through _createPositionTile and
    // the selection stays.
    i_delegatorTile->processEvenReverse();
    _disp({PNL_SIZE_INFO, PNL_TILE_ROTATE});
    _dispLayPrev();
}

// Roll pane ----------------------------------------------------------------------------------

VrTileEditPanel::VrTileEditPanel(IfTileEditRoot *root, const QString &key, QWidget *parent,
                                 TileEditSeams seams)
    : AbTileEditPanel(root, key, std::move(seams), parent,
                      {"TileMediaInfoPanel", PNL_MEDIA_INFO, "VrTilePlacePanel"})
{
    // Called here because the object is a VrTileEditPanel by now, so virtual calls reach this
    // class's overrides.
    _initialize();
}

VrTileEditPanel::~VrTileEditPanel() = default;

// Adds the roll's own bindings to the common ones. The place panel gets the address of i_prmPlace
// and so works on the pane's own copy, which _createPositionTile hands to the delegator before
// each rebuild.
void VrTileEditPanel::_setTarget()
{
    AbTileEditPanel::_setTarget();
    _part(PNL_PLACE).forceSetTargetAreaJobPlace(i_prmArea, i_strctEditJob, &i_prmPlace);
    // An area of another kind, or none, makes the cast null and counts as not centred.
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea);
    _part(PNL_TILE_MOVE).forceSetScanCentering(roll && roll->isScanCentering());
}

void VrTileEditPanel::forceSetPrnStatListener(settings::IfPrnStatListener *listener)
{
    // The base version must run first: it clears the listener's objects and would remove the ones
    // added below.
    AbTileEditPanel::forceSetPrnStatListener(listener);
    auto *related = dynamic_cast<editor::ImageEditPrnStatListener *>(listener);
    if (!related)
        return;
    related->addPrnStatRelatedObject(this);
    if (QWidget *media = _part(PNL_MEDIA_INFO).widget())
        related->addPrnStatRelatedObject(media);
}

void VrTileEditPanel::reportChangeCenter()
{
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea);
    // The flag is read from the area again, as in _setTarget, so the move panel follows the new
    // state without a full binding.
    _part(PNL_TILE_MOVE).forceSetScanCentering(roll && roll->isScanCentering());
    _disp({PNL_TILE_MOVE});
    _dispLayPrev();
}

void VrTileEditPanel::mediaStatusChanged()
{
    try {
        _disp({PNL_SIZE_INFO});
        // The advice needs a known scan width, a changed size and a root to show it. A width of
        // 0.0 also stands for no status controller, so the user is not bothered then.
        if (_getValidScan() > 0.0 && _isMediaSizeChanged() && i_mdtrRoot)
            i_mdtrRoot->showAdvice(
                foundation::MsgLocalizer::getFormatString(QString::fromLatin1(MSG_MEDIA_CHANGE), {}));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

double VrTileEditPanel::_getValidScan() const
{
    const settings::AbPrnStatControler *status = editor::EditorControler::getInstance().getPrnStatControler();
    return status ? status->getValidScan() : 0.0;
}

bool VrTileEditPanel::_isMediaSizeChanged() const
{
    settings::AbPrnStatControler *status = editor::EditorControler::getInstance().getPrnStatControler();
    return status && status->isMediaSizeChanged();
}

// Flatbed pane -------------------------------------------------------------------------------

FlTileEditPanel::FlTileEditPanel(IfTileEditRoot *root, const QString &key, QWidget *parent,
                                 TileEditSeams seams)
    : AbTileEditPanel(root, key, std::move(seams), parent,
                      {"TilePrintAreaInfoPanel", PNL_AREA_INFO, "FlTilePlacePanel"})
{
    _initialize();
}

FlTileEditPanel::~FlTileEditPanel() = default;

// The place panel takes no area here, unlike the roll's; the area goes to the info panel instead.
void FlTileEditPanel::_setTarget()
{
    AbTileEditPanel::_setTarget();
    _part(PNL_AREA_INFO).forceSetTargetArea(i_prmArea);
    _part(PNL_PLACE).forceSetTargetJobPlace(i_strctEditJob, &i_prmPlace);
}

// Registration -------------------------------------------------------------------------------

namespace {

// The pane's view of the job editor; the editor may go first.
class EditorTileEditRoot final : public QObject, public IfTileEditRoot {
public:
    explicit EditorTileEditRoot(editor::AbJobEditor &editor) : i_oEditor(&editor) {}
    void showAdvice(const QString &text) override
    {
        // The QPointer turns null when the editor is destroyed, and the call then does nothing.
        if (i_oEditor)
            i_oEditor->showAdvice(text);
    }
    void reportEditModeChanged() override
    {
        if (i_oEditor)
            i_oEditor->reportEditModeChanged();
    }

private:
    QPointer<editor::AbJobEditor> i_oEditor;
};

// Makes a pane for the tab factory together with the root it reports to. The unnamed number is not
// used, and the pane has no parent yet, so the caller has to place it.
template <class Pane> QWidget *makeTilePane(editor::AbJobEditor &editor, const QString &key, int)
{
    auto root = std::make_unique<EditorTileEditRoot>(editor);
    auto *pane = new Pane(root.get(), key);
    // Until here the unique_ptr frees the root if the pane's constructor throws. From now on the
    // pane owns it as a child, and since children are deleted in the QObject destructor, the root
    // outlives the pane's own destructor.
    root.release()->setParent(pane);
    return pane;
}

} // namespace

// Has to run before the factory is asked for either name; the strings are the keys by which the
// panes are found.
void registerTileEditPanes()
{
    editor::EditorTabFactory::registerTab(QStringLiteral("VrTileEditPanel"), &makeTilePane<VrTileEditPanel>);
    editor::EditorTabFactory::registerTab(QStringLiteral("FlTileEditPanel"), &makeTilePane<FlTileEditPanel>);
}

} // namespace kelp::layout
