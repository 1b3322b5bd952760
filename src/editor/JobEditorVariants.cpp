/*
 * Fits the common job editor to roll and flatbed printers and to colour and separation work, and
 * registers the finished editors by class name. The roll and flatbed classes supply the check
 * area, the added offset and the related tabs that the arrangement checks and refreshes use. The
 * two colour editors have different bases, so the static methods of ClEditorRules carry what they
 * share: edit mode, tab switch and tile checks. The edit mode decides which first tab is shown and
 * whether jobs or tiles are targeted. registerEditorClasses walks the class table and registers a
 * pair of factories for each entry.
 */
#include "editor/JobEditorVariants.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobLister.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/IfEditorTabs.h"
#include "editor/ui/ImageEditPanelVariants.h"
#include "editor/JobSizeCalc.h"

#include "jobstore/AbEditableDirControler.h"

#include "jobmodel/XmlAreaF.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlLayout.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"
#include "settings/AbPropPrnSetup.h"
#include "settings/AbPrnStat.h"
#include "settings/AbPrnStatControler.h"

#include "foundation/logging/AppLogger.h"
#include "foundation/lang/ClassRegistry.h"
#include "foundation/values/DimDouble.h"
#include "foundation/logging/LogLevel.h"
#include "foundation/logging/Logger.h"
#include "foundation/logging/MethodLiteral.h"
#include "foundation/logging/MsgIssue.h"
#include "foundation/logging/MsgLocalizer.h"
#include "foundation/values/RectDouble.h"
#include "foundation/values/UnitUtil.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>

#include <stdexcept>

namespace kelp::editor {

namespace {

using foundation::RectDouble;

// Feed length (100 m) for a roll whose print area stores a height of -1.0, and for the strip
// between twin rolls.
constexpr double c_dNoMediaFeedMm = 100000.0;
constexpr double c_dMinTileMm = 25.4;
constexpr int c_iMaxTiles = 100;

QString variantText(const char *key, const QVariantList &args = {})
{
    return foundation::MsgLocalizer::getFormatString(QString::fromLatin1(key), args);
}

QRectF variantRect(const RectDouble &r)
{
    return QRectF(r.getX(), r.getY(), r.getWidth(), r.getHeight());
}

jobstore::AbEditableDirControler *variantDirs(int method)
{
    return dynamic_cast<jobstore::AbEditableDirControler *>(
        jobstore::AbDirControler::forMethod(method));
}

bool variantModelFlag(const char *key)
{
    const std::shared_ptr<settings::AbPropModel> model =
        EditorControler::getInstance().getModelProperty();
    return model && model->getBoolean(QString::fromLatin1(key));
}

// A missing list, index or entry reads as 0.0, which checkTileParam then refuses as a tile that is
// too small.
double variantAt(const jobmodel::EditDoubles &values, int index)
{
    if (!values || index < 0 || index >= values->size())
        return 0.0;
    return values->at(index).value_or(0.0);
}

// Pairs of panel class name and tab key, in tab order. The first pair depends on tile mode alone,
// and switchEditMode relies on this when it swaps only that tab.
QList<QPair<QString, QString>> clTabs(bool flat, int mode)
{
    QList<QPair<QString, QString>> tabs;
    if (mode == AbJobEditor::JOB_EDIT_MODE_TILE)
        tabs.append({flat ? QStringLiteral("FlTileEditPanel") : QStringLiteral("VrTileEditPanel"),
                     QLatin1String(ClEditorRules::PNL_IMG_TILE_EDIT)});
    else
        tabs.append({flat ? QStringLiteral("FlClImageEditPanel")
                          : QStringLiteral("VrClImageEditPanel"),
                     QLatin1String(AbJobEditor::PNL_IMG_EDIT)});
    tabs.append({mode == AbJobEditor::JOB_EDIT_MODE_PAGE ? QStringLiteral("ClPagesColorEditPanel")
                                                          : QStringLiteral("ClJobsColorEditPanel"),
                 QLatin1String(AbJobEditor::PNL_COLOR_EDIT)});
    tabs.append({QStringLiteral("ClConditionsPanel"), QLatin1String(AbJobEditor::PNL_CONDITIONS)});
    if (flat)
        tabs.append({QStringLiteral("PrintAreaFactory"),
                     QLatin1String(AbFlatJobEditor::PNL_PRINT_AREA)});
    return tabs;
}

// Builds the class names from the parts: kind Vr and prefix Ap give VrApImageEditPanel,
// ApColorEditPanel and ApConditionsPanel. The last two do not contain the kind, so roll and
// flatbed share them.
QList<QPair<QString, QString>> sepTabs(const char *kind, const char *prefix, bool flat)
{
    QList<QPair<QString, QString>> tabs{
        {QLatin1String(kind) + QLatin1String(prefix) + QStringLiteral("ImageEditPanel"),
         QLatin1String(AbJobEditor::PNL_IMG_EDIT)},
        {QLatin1String(prefix) + QStringLiteral("ColorEditPanel"),
         QLatin1String(AbJobEditor::PNL_COLOR_EDIT)},
        {QLatin1String(prefix) + QStringLiteral("ConditionsPanel"),
         QLatin1String(AbJobEditor::PNL_CONDITIONS)}};
    if (flat)
        tabs.append({QStringLiteral("PrintAreaFactory"),
                     QLatin1String(AbFlatJobEditor::PNL_PRINT_AREA)});
    return tabs;
}

} // namespace

// Roll ----------------------------------------------------------------------------------------

RectDouble AbVrtclJobEditor::_getCheckPrintArea() const
{
    // Starts at 0, 0 with the stored width; a missing area or one of another kind gives an empty
    // rectangle, for which _checkTileArrangement checks nothing.
    const auto *area = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea.get());
    const std::optional<RectDouble> print = area ? area->queryPrintArea() : std::nullopt;
    if (!print)
        return RectDouble();
    const double feed = print->getHeight() == -1.0 ? c_dNoMediaFeedMm : print->getHeight();
    return RectDouble(0.0, 0.0, print->getWidth(), feed);
}

RectDouble AbVrtclJobEditor::_getCheckAddOffset() const
{
    // The shift that roll centring adds to the stored job positions; zero when centring is off.
    const auto *area = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea.get());
    if (!area || !area->isScanCentering())
        return RectDouble();
    const std::optional<RectDouble> print = area->queryPrintArea();
    const RectDouble bounds =
        ArrangementCondition::getArrangementRect(i_prmPrint.get(), *area, i_lstrEditJob->getJobs());
    const double width = print ? print->getWidth() : 0.0;
    // Moves the middle of the whole arrangement to the middle of the print area. Width 1000 and
    // bounds at 50, 200 wide, give 500 - 100 - 50 = 350, so the jobs run from 400 to 600.
    return RectDouble(width / 2.0 - bounds.getWidth() / 2.0 - bounds.getX(), 0.0, 0.0, 0.0);
}

// The strip between two rolls of media, in which the job and tile checks refuse to place anything.
// There is none unless the model has the twin-roll flag, the automatic media width setting is on
// and more than one medium is reported; the strip check is then skipped.
std::optional<RectDouble> AbVrtclJobEditor::_getTwinRollMiddleArea() const
{
    EditorControler &controler = EditorControler::getInstance();
    settings::AbPrnStatControler *status = controler.getPrnStatControler();
    if (!variantModelFlag("A_TwinRoll") || !status)
        return std::nullopt;
    const std::shared_ptr<settings::AbPropPrnSetup> setup = status->getSetupProperty();
    if (!setup ||
        !setup->getBoolean(QString::fromLatin1(settings::AbPropPrnSetup::KEY_AUTO_MEDIA_WIDTH)))
        return std::nullopt;
    const std::shared_ptr<const settings::AbPrnStat> stat = status->getStatus();
    if (!stat || stat->getMediaCount() <= 1)
        return std::nullopt;
    const double right = stat->getRigthMediaWidth();
    // From the end of the right medium to the start of the left: a right width of 500 and a left
    // origin of 600 give a strip at 500, 100 wide.
    return RectDouble(right, 0.0, stat->getLeftOrg() - right, c_dNoMediaFeedMm);
}

// The overlap must exceed the round margin in both directions, so a job that only touches the
// strip or crosses it by a rounding error passes.
bool AbVrtclJobEditor::_isInMiddleArea(const RectDouble &middle, const RectDouble &rect) const
{
    const QRectF inside = variantRect(middle).intersected(variantRect(rect));
    return inside.width() > i_dRoundMargin && inside.height() > i_dRoundMargin;
}

// Refuses jobs that lie in the twin-roll strip, then hands over to the base check, which is also
// the whole check when there is no strip.
bool AbVrtclJobEditor::_checkJobArrangement()
{
    if (const std::optional<RectDouble> middle = _getTwinRollMiddleArea()) {
        const RectDouble offset = _getCheckAddOffset();
        const JobList jobs = i_lstrEditJob->getJobs();
        QList<RectDouble> cells;
        // A lone job with copies is tested copy by copy, since a row of copies may have the strip
        // between two of them without any copy touching it.
        const jobmodel::XmlEdit *single = jobs.size() == 1 ? jobs.first()->getEditParam() : nullptr;
        if (single && single->getDuplicateCount().value_or(1) > 1) {
            const RectDouble origin = ArrangementCondition::getArrangementRect(
                i_prmPrint.get(), *i_prmArea, jobs.first().get());
            const double width = single->calcExtendedScanMm();
            const double height = single->calcExtendedFeedMm();
            const double stepX = width + single->getDuplicateMarginScan().value_or(0.0);
            const double stepY = height + single->getDuplicateMarginFeed().value_or(0.0);
            // At least 1, as the count is a divisor below.
            const int columns = std::max(1, single->getDuplicateScanCount().value_or(1));
            double x = origin.getX() + offset.getX();
            const double x0 = x;
            double y = origin.getY() + offset.getY();
            const int count = single->getDuplicateCount().value_or(1);
            for (int k = 1; k <= count; ++k) {
                cells.append(RectDouble(x, y, width, height));
                // k counts from 1: with three columns, copies 1 to 3 share a row, and after the
                // third x returns to x0 and y moves on by one step.
                if (k % columns != 0) {
                    x += stepX;
                } else {
                    x = x0;
                    y += stepY;
                }
            }
        } else {
            for (const auto &job : jobs) {
                RectDouble rect = ArrangementCondition::getArrangementRect(
                    i_prmPrint.get(), *i_prmArea, job.get());
                rect.setX(rect.getX() + offset.getX());
                rect.setY(rect.getY() + offset.getY());
                cells.append(rect);
            }
        }
        for (const RectDouble &cell : cells) {
            if (_isInMiddleArea(*middle, cell)) {
                showWarning(variantText("EJ0_EDT032_JOB_MIDDLE_AREA"));
                return false;
            }
        }
    }
    return AbJobEditor::_checkJobArrangement();
}

// Flatbed -------------------------------------------------------------------------------------

RectDouble AbFlatJobEditor::_getCheckPrintArea() const
{
    if (!i_prmArea)
        return RectDouble();
    const std::optional<RectDouble> print = i_prmArea->queryPrintArea();
    const std::optional<foundation::PtDouble> origin = i_prmArea->getOrgPosition();
    // Job positions count from the origin, so the area is shifted back by it: an origin of 100, 50
    // makes it start at -100, -50.
    const double x = origin ? origin->getX() : 0.0;
    const double y = origin ? origin->getY() : 0.0;
    return print ? RectDouble(-x, -y, print->getWidth(), print->getHeight()) : RectDouble();
}

RectDouble AbFlatJobEditor::_getCheckAddOffset() const
{
    return RectDouble();
}

// A print area tab that is not there or does not implement the interface casts to null and is
// passed over.
void AbFlatJobEditor::_setTarget()
{
    AbJobEditor::_setTarget();
    if (auto *tab = dynamic_cast<IfPrintAreaTab *>(i_pnlPrintArea.data()))
        tab->forceSetTarget(dynamic_cast<jobmodel::XmlAreaF *>(i_prmArea.get()));
}

QList<QWidget *> AbFlatJobEditor::_relatedTabs(DocumentKind kind) const
{
    QList<QWidget *> tabs = AbJobEditor::_relatedTabs(kind);
    if (kind == DocumentKind::Area)
        tabs.append(i_pnlPrintArea);
    return tabs;
}

// Here the image edit pane also depends on the print document; AbFlRpJobEditor adds it in the same
// way.
QList<QWidget *> AbVrRpJobEditor::_relatedTabs(DocumentKind kind) const
{
    QList<QWidget *> tabs = AbVrtclJobEditor::_relatedTabs(kind);
    if (kind == DocumentKind::Print)
        tabs.append(i_pnlImageEdit);
    return tabs;
}

QList<QWidget *> AbFlRpJobEditor::_relatedTabs(DocumentKind kind) const
{
    QList<QWidget *> tabs = AbFlatJobEditor::_relatedTabs(kind);
    if (kind == DocumentKind::Print)
        tabs.append(i_pnlImageEdit);
    return tabs;
}

// Tiles against the print area ----------------------------------------------------------------

bool AbJobEditor::_checkTileArrangement(const EditJobStructure &job,
                                        const std::optional<RectDouble> &middle, bool roll)
{
    // Walks the chosen tiles in order and stops with a warning at the first one that lies in the
    // strip or wholly outside the area. A tile that is only partly outside is remembered, and the
    // operator is asked about it after the loop.
    const QRectF area = variantRect(_getCheckPrintArea());
    // No width means no known area, and the tiles pass. A zero feed length ends the check for a
    // flatbed only.
    if (area.width() == 0.0 || (!roll && area.height() == 0.0))
        return true;
    const RectDouble offset = _getCheckAddOffset();
    const jobmodel::XmlEdit *edit = job.getEditParam();
    const auto *rollArea = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea.get());
    const std::optional<RectDouble> stored = rollArea ? rollArea->queryPrintArea() : std::nullopt;
    // The check area then has the substitute length c_dNoMediaFeedMm, so its far end is no real
    // edge.
    const bool noMediaLength = roll && stored && stored->getHeight() == -1.0;
    // With centring on and free placement off, each tile is centred by itself rather than with the
    // whole arrangement: a print width of 1000 and a tile of 600 give a shift of 200.
    const bool centring = roll && rollArea && rollArea->isScanCentering() &&
                          !edit->getTileFreeLocation().value_or(false);
    const double areaWidth = stored ? stored->getWidth() : 0.0;
    const QList<QPoint> tiles = edit->getTilePrintTile().value_or(QList<QPoint>());
    int firstOut = -1;
    for (int i = 0; i < tiles.size(); ++i) {
        QRectF rect = variantRect(
            ArrangementCondition::_getTileArrangementRect(*i_prmArea, &job, tiles.at(i)));
        double dx = offset.getX();
        if (centring)
            dx = areaWidth / 2.0 - JobSizeCalc::getTileSize(&job, tiles.at(i)).getWidth() / 2.0;
        rect.translate(dx, offset.getY());
        // Tested before the containment, because a tile in the strip can lie wholly inside the
        // print area and would be passed.
        if (middle) {
            const QRectF gap = variantRect(*middle).intersected(rect);
            if (gap.width() > i_dRoundMargin && gap.height() > i_dRoundMargin) {
                showWarning(variantText("EJ0_EDT033_TILE_MIDDLE_AREA", {i + 1}));
                return false;
            }
        }
        if (area.contains(rect))
            continue;
        const QRectF inside = area.intersected(rect);
        // Nothing of the tile is inside. A tile without width or height has an empty intersection
        // anywhere, so it is left out of this refusal.
        if (inside.isEmpty() && !(rect.width() == 0.0 || rect.height() == 0.0)) {
            if (noMediaLength && rect.y() >= area.y() + area.height())
                showWarning(variantText("EJ1_EDT042_ARRANGE_OUT_MEDIA_FEED",
                                        {foundation::UnitUtil::getLengthString(c_dNoMediaFeedMm)}));
            else
                showWarning(variantText("EJ0_EDT028_TILE_AREA_OUT", {i + 1}));
            return false;
        }
        // Only the far feed end is crossed, and that is the substitute length, so the tile is
        // accepted.
        if (noMediaLength && rect.left() >= area.left() && rect.right() <= area.right() &&
            rect.top() >= area.top())
            continue;
        // Overhang up to the round margin is ignored. Beyond it only the first such tile is kept,
        // so that the operator is asked once, and a later tile wholly outside still refuses the
        // job before any question.
        if (firstOut < 0 && (rect.width() - inside.width() > i_dRoundMargin ||
                             rect.height() - inside.height() > i_dRoundMargin))
            firstOut = i;
    }
    if (firstOut >= 0)
        return _acceptAreaCut(QStringLiteral("CJ0_EDT029_TILE_OUT_RANGE"), {firstOut + 1});
    return true;
}

// Colour rules --------------------------------------------------------------------------------

void ClEditorRules::switchEditMode(AbJobEditor &editor, bool flat)
{
    // The hidden tabs as the open made them, before the mode changes.
    editor._buildDeferredTabs();
    // Kept because _setEditMode overwrites the mode, and the two are compared below.
    const int before = editor.i_iEditMode;
    editor._setEditMode();
    const int now = editor.i_iEditMode;
    // Both in tile mode or both out of it: the first tab is already of the right kind.
    if ((before == AbJobEditor::JOB_EDIT_MODE_TILE) == (now == AbJobEditor::JOB_EDIT_MODE_TILE))
        return;
    if (now == AbJobEditor::JOB_EDIT_MODE_TILE)
        editor._replaceFirstTab(flat ? QStringLiteral("FlTileEditPanel")
                                     : QStringLiteral("VrTileEditPanel"),
                                QLatin1String(PNL_IMG_TILE_EDIT));
    else
        editor._replaceFirstTab(flat ? QStringLiteral("FlClImageEditPanel")
                                     : QStringLiteral("VrClImageEditPanel"),
                                QLatin1String(AbJobEditor::PNL_IMG_EDIT));
    // The new pane is another object, so the status listeners are set up again.
    editor._setPrnStatListeners();
    // The new pane gets its targets once the switch has returned to the event loop.
    QPointer<AbJobEditor> alive(&editor);
    QMetaObject::invokeMethod(
        &editor,
        [alive] {
            // The editor may be closed before the queued call runs; the guarded pointer is then
            // null.
            if (!alive)
                return;
            alive->_setTarget();
            if (alive->i_tpFunc->count() > 0)
                alive->i_tpFunc->setCurrentIndex(0);
            alive->_disp();
        },
        Qt::QueuedConnection);
}

// Judged by the first job, and the order of the tests decides: several pages win over tiling, and
// tiling over a composite layout. A tiled job with three pages is therefore edited in page mode.
// An empty lister gives the plain jobs mode.
int ClEditorRules::editMode(const EditJobLister &lister, const jobmodel::XmlLayout *layout)
{
    const AbJobEditor::JobList jobs = lister.getJobs();
    if (jobs.isEmpty())
        return AbJobEditor::JOB_EDIT_MODE_JOBS;
    const std::shared_ptr<EditJobStructure> &first = jobs.first();
    if (first->getPages() > 1)
        return AbJobEditor::JOB_EDIT_MODE_PAGE;
    if (first->getEditParam()->queryTiling())
        return AbJobEditor::JOB_EDIT_MODE_TILE;
    if (layout && layout->getGroupKind().value_or(0) == 2)
        return AbJobEditor::JOB_EDIT_MODE_COMPOSITE;
    return AbJobEditor::JOB_EDIT_MODE_JOBS;
}

// The gate to the tile checks: a job comes back only when the model can tile, it is the only one
// and its tiling is on. For null, checkTileParam and checkTileOverlap report success, so untiled
// layouts pass.
std::shared_ptr<EditJobStructure> ClEditorRules::tilingEditJob(const EditJobLister &lister)
{
    const AbJobEditor::JobList jobs = lister.getJobs();
    if (!variantModelFlag("F_Tiling") || jobs.size() != 1 ||
        !jobs.first()->getEditParam()->queryTiling())
        return nullptr;
    return jobs.first();
}

// Checks the divisions, the tile count, the choice of tiles and then each tile's size. The order
// matters, as the later steps build on positive divisions. A refusal has shown its warning before
// false is returned.
bool ClEditorRules::checkTileParam(AbJobEditor &editor, const EditJobStructure *job)
{
    if (!job)
        return true;
    const jobmodel::XmlEdit *edit = job->getEditParam();
    const int cols = edit->getTileScanDivision().value_or(0);
    const int rows = edit->getTileFeedDivision().value_or(0);
    const QString limit = QString::number(c_iMaxTiles);
    bool ok = true;
    if (cols <= 0) {
        editor.showWarning(variantText("EJ0_EDT040_TILE_SCAN_SIZE_ZERO", {limit}));
        ok = false;
    }
    if (rows <= 0) {
        editor.showWarning(variantText("EJ0_EDT041_TILE_FEED_SIZE_ZERO", {limit}));
        ok = false;
    }
    // Left until both divisions are tested, so that two wrong ones give two warnings.
    if (!ok)
        return false;
    // 10 x 10 passes; 10 x 11 is 110 and does not.
    if (cols * rows > c_iMaxTiles) {
        editor.showWarning(variantText("EJ1_EDT035_TILE_NUMBER_LIMIT", {limit}));
        return false;
    }
    if (edit->getTilePrintTile().value_or(QList<QPoint>()).isEmpty()) {
        editor.showWarning(variantText("EJ0_EDT030_PRINT_TILE_NOTHING"));
        return false;
    }
    const double overlap = edit->getTileOverlap().value_or(0.0);
    const bool top = edit->getTileOverlapTop().value_or(false);
    const bool left = edit->getTileOverlapLeft().value_or(false);
    const bool bottom = edit->getTileOverlapBottom().value_or(false);
    const bool right = edit->getTileOverlapRight().value_or(false);
    const jobmodel::EditDoubles widths = edit->getTileScanPositions();
    const jobmodel::EditDoubles heights = edit->getTileFeedPositions();
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const double w = variantAt(widths, c);
            const double h = variantAt(heights, r);
            if (w < c_dMinTileMm || h < c_dMinTileMm) {
                // Picks the message: a short tile in the last row is reported as the top tile, a
                // narrow one in the last column as the left tile, and the rest get the general
                // text. The row is tested first, so a corner tile failing both ways is reported as
                // top.
                if (r == rows - 1 && h < c_dMinTileMm)
                    editor.showWarning(variantText("EJ0_EDT038_TOP_TILE_SIZE_SMALL"));
                else if (c == cols - 1 && w < c_dMinTileMm)
                    editor.showWarning(variantText("EJ0_EDT039_LEFT_TILE_SIZE_SMALL"));
                else
                    editor.showWarning(variantText("EJ0_EDT031_TILE_SIZE_SMALL"));
                return false;
            }
            bool over = false;
            if (w < overlap) {
                // A single column has no neighbour to overlap, so its width may be below the
                // overlap; a single row is treated alike for its height.
                if (c == 0)
                    over = right && cols > 1;
                else if (c == cols - 1)
                    over = left;
                else
                    over = left || right;
            } else if (h < overlap) {
                if (r == 0)
                    over = bottom && rows > 1;
                else if (r == rows - 1)
                    over = top;
                else
                    over = top || bottom;
            }
            if (over) {
                editor.showWarning(variantText("EJ0_EDT026_TILE_SIZE_OVER"));
                return false;
            }
        }
    }
    return true;
}

// Compares the stored placement of each chosen tile with those before it, so each pair is tested
// once. The warning names the earlier tile first, both by their place in the list from 1. Common
// edges and overlaps within the round margin pass.
bool ClEditorRules::checkTileOverlap(AbJobEditor &editor, const jobmodel::XmlPrint *,
                                     const jobmodel::AbXmlArea &area, const EditJobStructure *job)
{
    if (!job || !job->getEditParam()->queryTiling())
        return true;
    const QList<QPoint> tiles = job->getEditParam()->getTilePrintTile().value_or(QList<QPoint>());
    QList<QRectF> placed;
    for (int i = 0; i < tiles.size(); ++i) {
        const QRectF rect =
            variantRect(ArrangementCondition::_getTileArrangementRect(area, job, tiles.at(i)));
        for (int j = 0; j < placed.size(); ++j) {
            const QRectF inside = placed.at(j).intersected(rect);
            if (inside.width() > editor.getRoundMargin() &&
                inside.height() > editor.getRoundMargin()) {
                editor.showWarning(variantText("EJ0_EDT027_TILE_OVERLAP", {j + 1, i + 1}));
                return false;
            }
        }
        placed.append(rect);
    }
    return true;
}

// Roll colour ---------------------------------------------------------------------------------

jobstore::AbEditableDirControler *AbVrClJobEditor::_getDirControler() const
{
    return variantDirs(foundation::MethodLiteral::IDX_COLOR);
}

void AbVrClJobEditor::_setEditMode()
{
    i_iEditMode = ClEditorRules::editMode(*i_lstrEditJob, i_prmLayout.get());
}

QList<QPair<QString, QString>> AbVrClJobEditor::_getTabClasses() const
{
    return clTabs(false, i_iEditMode);
}

// In tile mode the roll base is bypassed and the targets are set here: the tile pane gets the
// first job alone, the colour tab all jobs and the conditions tab the print document. The flatbed
// editor differs: it runs its base in both modes.
void AbVrClJobEditor::_setTarget()
{
    if (i_iEditMode != JOB_EDIT_MODE_TILE) {
        AbVrtclJobEditor::_setTarget();
        return;
    }
    const JobList jobs = i_lstrEditJob->getJobs();
    if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data()))
        tile->forceSetTarget(i_prmPrint.get(), i_prmArea.get(),
                             jobs.isEmpty() ? nullptr : jobs.first());
    if (auto *tab = dynamic_cast<IfColorEditTab *>(i_pnlColorEdit.data()))
        tab->forceSetTarget(jobs, i_prmPrint.get());
    if (auto *tab = dynamic_cast<IfConditionsTab *>(i_pnlConditions.data()))
        tab->forceSetTarget(i_prmPrint.get());
}

// In tile mode added jobs are not arranged; the call does nothing.
void AbVrClJobEditor::_arrangementAddJob(const QStringList &jobSubDirs)
{
    if (i_iEditMode != JOB_EDIT_MODE_TILE)
        AbVrtclJobEditor::_arrangementAddJob(jobSubDirs);
}

std::shared_ptr<EditJobStructure> AbVrClJobEditor::_getTilingEditJob() const
{
    return ClEditorRules::tilingEditJob(*i_lstrEditJob);
}

bool AbVrClJobEditor::_checkTileParam()
{
    return ClEditorRules::checkTileParam(*this, _getTilingEditJob().get());
}

bool AbVrClJobEditor::_checkJobOverlap()
{
    return ClEditorRules::checkTileOverlap(*this, i_prmPrint.get(), *i_prmArea,
                                           _getTilingEditJob().get());
}

// A tiled job is judged by its tiles, including against the twin-roll strip, in place of the job
// cells of the roll check.
bool AbVrClJobEditor::_checkJobArrangement()
{
    if (const std::shared_ptr<EditJobStructure> tiled = _getTilingEditJob())
        return _checkTileArrangement(*tiled, _getTwinRollMiddleArea(), true);
    return AbVrtclJobEditor::_checkJobArrangement();
}

void AbVrClJobEditor::reportEditModeChanged()
{
    ClEditorRules::switchEditMode(*this, false);
}

// Stops at a tile fault: the base check and its warnings follow only when the tiles are in order.
bool AbVrClJobEditor::_checkParam()
{
    return _checkTileParam() && AbVrtclJobEditor::_checkParam();
}

// Flatbed colour ------------------------------------------------------------------------------

jobstore::AbEditableDirControler *AbFlClJobEditor::_getDirControler() const
{
    return variantDirs(foundation::MethodLiteral::IDX_COLOR);
}

void AbFlClJobEditor::_setEditMode()
{
    i_iEditMode = ClEditorRules::editMode(*i_lstrEditJob, i_prmLayout.get());
}

QList<QPair<QString, QString>> AbFlClJobEditor::_getTabClasses() const
{
    return clTabs(true, i_iEditMode);
}

void AbFlClJobEditor::_setTarget()
{
    // Runs in tile mode too, as it also serves the print area tab; the tile pane gets its target
    // afterwards.
    AbFlatJobEditor::_setTarget();
    if (i_iEditMode == JOB_EDIT_MODE_TILE)
        if (auto *tile = dynamic_cast<IfTileEditPane *>(i_pnlTileEdit.data())) {
            const JobList jobs = i_lstrEditJob->getJobs();
            tile->forceSetTarget(i_prmPrint.get(), i_prmArea.get(),
                                 jobs.isEmpty() ? nullptr : jobs.first());
        }
}

void AbFlClJobEditor::_arrangementAddJob(const QStringList &jobSubDirs)
{
    if (i_iEditMode != JOB_EDIT_MODE_TILE)
        AbFlatJobEditor::_arrangementAddJob(jobSubDirs);
}

std::shared_ptr<EditJobStructure> AbFlClJobEditor::_getTilingEditJob() const
{
    return ClEditorRules::tilingEditJob(*i_lstrEditJob);
}

bool AbFlClJobEditor::_checkTileParam()
{
    return ClEditorRules::checkTileParam(*this, _getTilingEditJob().get());
}

bool AbFlClJobEditor::_checkJobOverlap()
{
    return ClEditorRules::checkTileOverlap(*this, i_prmPrint.get(), *i_prmArea,
                                           _getTilingEditJob().get());
}

// Applies only to models that can compose special colours simultaneously or in layers. Composition
// counts as in use when the print document or any one job asks for it; page mode, several jobs,
// panels and tiling then each rule it out.
bool AbFlClJobEditor::_checkSpecialColorComposition()
{
    const std::shared_ptr<settings::AbPropModel> model = _getModelProperty();
    if (!model ||
        !(model->isSimultaneouslyCompositionable() || model->isLayeredCompositionable()))
        return true;
    const JobList jobs = i_lstrEditJob->getJobs();
    bool inUse = i_prmPrint && i_prmPrint->querySpecialColorOverPrint();
    bool paneled = false;
    bool tiled = false;
    for (const auto &job : jobs) {
        const jobmodel::XmlEdit *edit = job->getEditParam();
        inUse = inUse || edit->getSpecialColorComposition().value_or(false) ||
                edit->getClearComposition().value_or(false);
        paneled = paneled || edit->getPanelType().value_or(0) != 0;
        tiled = tiled || edit->queryTiling();
    }
    if (!inUse)
        return true;
    // Each conflict gives its own warning, so the operator sees all of them in one run.
    bool ok = true;
    if (i_iEditMode == JOB_EDIT_MODE_PAGE) {
        showWarning(variantText("EJ0_EDT047_PAGES_JOB_SP_CL_COMPOSITION"));
        ok = false;
    }
    if (jobs.size() > 1) {
        showWarning(variantText("EJ0_EDT048_GROUPED_JOB_SP_CL_COMPOSITION"));
        ok = false;
    }
    if (paneled) {
        showWarning(variantText("EJ0_EDT051_PANERING_JOB_SP_CL_COMPOSITION"));
        ok = false;
    }
    if (tiled) {
        showWarning(variantText("EJ0_EDT052_TILING_JOB_SP_CL_COMPOSITION"));
        ok = false;
    }
    return ok;
}

bool AbFlClJobEditor::_checkJobArrangement()
{
    // A flatbed has no twin-roll strip, so none is passed, and a zero feed length counts as no
    // area.
    if (const std::shared_ptr<EditJobStructure> tiled = _getTilingEditJob())
        return _checkTileArrangement(*tiled, std::nullopt, false);
    return AbFlatJobEditor::_checkJobArrangement();
}

void AbFlClJobEditor::reportEditModeChanged()
{
    ClEditorRules::switchEditMode(*this, true);
}

// The composition check is called for its warnings; its result is not used here, and only
// _checkParam lets it refuse.
void AbFlClJobEditor::refreshParamRelatedColleague(const void *document)
{
    _checkSpecialColorComposition();
    AbFlatJobEditor::refreshParamRelatedColleague(document);
}

void AbFlClJobEditor::addJobDir(const QStringList &jobSubDirs)
{
    AbFlatJobEditor::addJobDir(jobSubDirs);
    // Comes after the base call, because the number of jobs and their settings enter the check.
    _checkSpecialColorComposition();
}

bool AbFlClJobEditor::_checkParam()
{
    // Both results are taken before they are combined, so a tile fault does not hide the
    // composition warnings. The base check runs only when both pass.
    const bool tiles = _checkTileParam();
    const bool composition = _checkSpecialColorComposition();
    return tiles && composition && AbFlatJobEditor::_checkParam();
}

// Separation ----------------------------------------------------------------------------------

jobstore::AbEditableDirControler *AbVrApJobEditor::_getDirControler() const
{
    return variantDirs(foundation::MethodLiteral::IDX_APP_SEP);
}

QList<QPair<QString, QString>> AbVrApJobEditor::_getTabClasses() const
{
    return sepTabs("Vr", "Ap", false);
}

jobstore::AbEditableDirControler *AbVrRpJobEditor::_getDirControler() const
{
    return variantDirs(foundation::MethodLiteral::IDX_RIP_SEP);
}

QList<QPair<QString, QString>> AbVrRpJobEditor::_getTabClasses() const
{
    return sepTabs("Vr", "Rp", false);
}

jobstore::AbEditableDirControler *AbFlApJobEditor::_getDirControler() const
{
    return variantDirs(foundation::MethodLiteral::IDX_APP_SEP);
}

QList<QPair<QString, QString>> AbFlApJobEditor::_getTabClasses() const
{
    return sepTabs("Fl", "Ap", true);
}

jobstore::AbEditableDirControler *AbFlRpJobEditor::_getDirControler() const
{
    return variantDirs(foundation::MethodLiteral::IDX_RIP_SEP);
}

QList<QPair<QString, QString>> AbFlRpJobEditor::_getTabClasses() const
{
    return sepTabs("Fl", "Rp", true);
}

// Class table ---------------------------------------------------------------------------------

const EditorClassEntry c_oEditorClass_a[34] = {
    {"ClEditor010201", EditorBase::RollColor},
    {"ClEditor010301", EditorBase::RollColor},
    {"ClEditor010302", EditorBase::RollColor},
    {"ClEditor010401", EditorBase::RollColor},
    {"ClEditor010501", EditorBase::RollColor},
    {"ClEditor010502", EditorBase::RollColor},
    {"ClEditor010503", EditorBase::RollColor},
    {"ClEditor012201", EditorBase::RollColor},
    {"ClEditor020201", EditorBase::RollColor},
    {"ClEditor020202", EditorBase::RollColor},
    {"ClEditor020203", EditorBase::RollColor},
    {"ClEditor020301", EditorBase::RollColor},
    {"ClEditor050101", EditorBase::RollColor},
    {"ClEditor070101", EditorBase::RollColor},
    {"ClEditor030201", EditorBase::FlatbedColor},
    {"ClEditor030202", EditorBase::FlatbedColor},
    {"ClEditor030203", EditorBase::FlatbedColor},
    {"ClEditor030204", EditorBase::FlatbedColor},
    {"ClEditor040201", EditorBase::FlatbedColor},
    {"ClEditor040202", EditorBase::FlatbedColor},
    {"ClEditor040203", EditorBase::FlatbedColor},
    {"ClEditor060101", EditorBase::FlatbedColor},
    {"ClEditor060102", EditorBase::FlatbedColor},
    {"ClEditor060103", EditorBase::FlatbedColor},
    {"ClEditor060104", EditorBase::FlatbedColor},
    {"ClEditor060105", EditorBase::FlatbedColor},
    {"ClEditor060106", EditorBase::FlatbedColor},
    {"ClEditor060201", EditorBase::FlatbedColor},
    {"ApEditor010201", EditorBase::RollAppSeparation},
    {"ApEditor010401", EditorBase::RollAppSeparation},
    {"ApEditor012201", EditorBase::RollAppSeparation},
    {"RpEditor010201", EditorBase::RollRipSeparation},
    {"RpEditor010401", EditorBase::RollRipSeparation},
    {"RpEditor012201", EditorBase::RollRipSeparation},
};

namespace {

// Registers two factories under the full class name: one takes a layout, the other a layout with
// jobs. Both build a ModelJobEditor over the given base and tell it its short name.
template <class Base> bool registerModelEditor(const QString &name)
{
    foundation::ClassRegistry &registry = foundation::ClassRegistry::getInstance();
    // Drops an earlier entry of that name first, so registering twice replaces it.
    registry.unregisterClass(name);
    // The part after the last dot: rip.editor.ClEditor010201 gives ClEditor010201. The factories
    // hold a copy of it, as they can run after this function has returned.
    const QString shortName = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    return registry.registerJobEditor(
        name,
        [shortName](const QString &layout) -> std::unique_ptr<foundation::AbJobEditor> {
            auto editor = std::make_unique<ModelJobEditor<Base>>(layout);
            editor->setEditorClassName(shortName);
            return editor;
        },
        [shortName](const QString &layout,
                    const QStringList &jobs) -> std::unique_ptr<foundation::AbJobEditor> {
            auto editor = std::make_unique<ModelJobEditor<Base>>(layout, jobs);
            editor->setEditorClassName(shortName);
            return editor;
        });
}

} // namespace

// Turns the entry's base value into a template argument, as the base class must be known at
// compile time. Each new EditorBase value needs a case here, or its entries end in the exception.
bool registerEditorClass(const EditorClassEntry &entry)
{
    const QString name = QStringLiteral("rip.editor.") + QLatin1String(entry.sName);
    switch (entry.eBase) {
    case EditorBase::RollColor:
        return registerModelEditor<AbVrClJobEditor>(name);
    case EditorBase::FlatbedColor:
        return registerModelEditor<AbFlClJobEditor>(name);
    case EditorBase::RollAppSeparation:
        return registerModelEditor<AbVrApJobEditor>(name);
    case EditorBase::RollRipSeparation:
        return registerModelEditor<AbVrRpJobEditor>(name);
    }
    throw std::invalid_argument(QStringLiteral("Job editor %1 has an unknown base %2")
                                    .arg(name)
                                    .arg(int(entry.eBase))
                                    .toStdString());
}

bool registerEditorClasses()
{
    registerImageEditPanes();
    bool all = true;
    for (const EditorClassEntry &entry : c_oEditorClass_a) {
        try {
            // The call stands left of the &&, so an earlier failure does not keep the later
            // classes from being registered.
            all = registerEditorClass(entry) && all;
        } catch (const std::invalid_argument &refused) {
            // A refused entry is logged and counts as a failure; the loop goes on with the next.
            if (foundation::Logger *logger = foundation::AppLogger::getLogger())
                logger->log(foundation::LogLevel::SEVERE, QString::fromStdString(refused.what()));
            all = false;
        }
    }
    return all;
}

void unregisterEditorClasses()
{
    unregisterImageEditPanes();
    // Uses the same name prefix as registerEditorClass; if the two differed, the entries would
    // stay in the registry.
    for (const EditorClassEntry &entry : c_oEditorClass_a)
        foundation::ClassRegistry::getInstance().unregisterClass(
            QStringLiteral("rip.editor.") + QLatin1String(entry.sName));
}

} // namespace kelp::editor
