/*
 * Works out where in the viewer a job, or one copy, page, panel or tile of it, is drawn, as a
 * translation or a point in dots. The position calls pick a size and an extra distance and pass
 * them to one shared sum, which adds the layout, area and origin offsets in mm and converts to
 * dots last. Derived classes change the result by overriding the hooks for size, offset, policy
 * size and centring, not the sum itself. The page, copy, panel or tile numbers are object state
 * and must be set before a position is asked for.
 */
#include "layout/AbJobAffineMove.h"

#include "layout/IfPreviewPrinter.h"
#include "layout/JobAffineMove.h"
#include "layout/JobAffineMoveDuplicate.h"
#include "layout/JobAffineMovePages.h"
#include "layout/JobAffineMovePanel.h"
#include "layout/JobAffineMoveTile.h"

#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlAreaV.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "gui/StrategicCanvas.h"

#include "foundation/values/RectDouble.h"

#include "vex/VexFormFeed.h"

#include <algorithm>

namespace kelp::layout {

using editor::JobSizeCalc;
using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

namespace {

// Lets callers test one pointer for both a missing job and a job without edit parameters.
const jobmodel::XmlEdit *editOfJob(const editor::EditJobStructure *job)
{
    return job ? job->getEditParam() : nullptr;
}

} // namespace

AbJobAffineMove::AbJobAffineMove(JobPtr job, const jobmodel::AbXmlArea *area)
    : AbJobAffine(std::move(job)), i_prmArea(area)
{
}

// Only moves, without scaling or rotating; the shift is that of the drawn image and not of the
// bare job.
QTransform AbJobAffineMove::createAffine(const gui::StrategicCanvas &viewer) const
{
    const PtDouble at = _getDrawImagePosition(viewer);
    return QTransform::fromTranslate(at.getX(), at.getY());
}

// Distance to take off the position so that the start, centre or end of an item of the given size
// falls on the origin. For 100 by 60 mm, centre gives (50, 30) and end gives (100, 60).
DimDouble AbJobAffineMove::_getPolicyMove(const DimDouble &size) const
{
    if (i_prmArea == nullptr)
        return DimDouble();
    const std::optional<PtDouble> origin = i_prmArea->getOrgPosition();
    // An area without any origin still counts as having a scan origin; only an X of NONE_MM
    // switches off the centre shift in scan. The end policy shifts in either case.
    const bool scanOrigin = !origin || origin->getX() != jobmodel::AbXmlArea::NONE_MM;
    double x = 0.0;
    switch (i_prmArea->queryPlacePolicyScan()) {
    case jobmodel::AbXmlArea::POLICY_CENTER:
        x = scanOrigin ? size.getWidth() / 2.0 : 0.0;
        break;
    case jobmodel::AbXmlArea::POLICY_END:
        x = size.getWidth();
        break;
    default:
        break;
    }
    double y = 0.0;
    switch (i_prmArea->queryPlacePolicyFeed()) {
    case jobmodel::AbXmlArea::POLICY_CENTER:
        y = size.getHeight() / 2.0;
        break;
    case jobmodel::AbXmlArea::POLICY_END:
        y = size.getHeight();
        break;
    default:
        break;
    }
    return DimDouble(x, y);
}

// Placement of the job as a whole; JobAffineMoveTile replaces it with the tile's own placement.
PtDouble AbJobAffineMove::_getLayoutOffset() const
{
    const auto position = i_strctEditJob ? i_strctEditJob->getPositionJob() : nullptr;
    return position ? position->getOffset().value_or(PtDouble()) : PtDouble();
}

// Sums the distances in mm for an item of size s, with a and b as extra distance in scan and feed.
// Because s is added in full, the result is the item's far corner. Example in scan: layout offset
// 10, width 100, area 5, centre policy over 100 and all else 0 give 10 + 100 + 5 - 50 = 65 mm.
PtDouble AbJobAffineMove::_getPosition(const gui::StrategicCanvas &viewer, const DimDouble &s,
                                       double a, double b) const
{
    // Without a unit the default point goes back as it is, with neither the conversion nor the
    // one-dot subtraction.
    if (!_hasUnit())
        return PtDouble();
    RectDouble area;
    PtDouble origin;
    if (i_prmArea != nullptr) {
        area = i_prmArea->queryPrintArea().value_or(RectDouble());
        origin = i_prmArea->getOrgPosition().value_or(PtDouble());
        // NONE_MM is a marker and not a length, so it must not reach the sum.
        if (origin.getX() == jobmodel::AbXmlArea::NONE_MM)
            origin.setX(0.0);
    }
    const PtDouble off = _getLayoutOffset();
    const PtDouble unit = _getUnitOffset();
    // The policy shift comes from its own size and not from s, so the outline, edge, cut line and
    // image of one item shift by the same amount and stay aligned.
    const DimDouble policy = _getPolicyMove(_getPolicySize());
    const double x = off.getX() + unit.getX() + s.getWidth() + area.getX() + origin.getX() +
                     i_dmRBMargin.getWidth() - policy.getWidth() + _getCentering() + a;
    const double y = off.getY() + unit.getY() + s.getHeight() + area.getY() + origin.getY() +
                     i_dmRBMargin.getHeight() - policy.getHeight() + b;
    // The subtraction turns a length into a zero-based coordinate: 100 dots end at 99.
    return PtDouble(viewer.convDoubleXToDot(x) - 1.0, viewer.convDoubleYToDot(y) - 1.0);
}

bool AbJobAffineMove::_isPrintCutline() const
{
    const jobmodel::XmlEdit *edit = editOfJob(i_strctEditJob.get());
    return edit && edit->queryPrintCutline();
}

PtDouble AbJobAffineMove::getPosition(const gui::StrategicCanvas &viewer) const
{
    return _getPosition(viewer, _getUnitSize(), 0.0, 0.0);
}

PtDouble AbJobAffineMove::getEdgePosition(const gui::StrategicCanvas &viewer) const
{
    // A printed cut line pushes the corner out by CUTLINE_MM on both axes.
    const double extra = _isPrintCutline() ? CUTLINE_MM : 0.0;
    return _getPosition(viewer, _getEdgeSize(), extra, extra);
}

PtDouble AbJobAffineMove::getCutlinePosition(const gui::StrategicCanvas &viewer) const
{
    const PtDouble extra = _getCutlineExtra();
    return _getPosition(viewer, _getCutlineSize(), extra.getX(), extra.getY());
}

PtDouble AbJobAffineMove::_getDrawImagePosition(const gui::StrategicCanvas &viewer) const
{
    const PtDouble extra = _getDrawImageExtra();
    return _getPosition(viewer, _getDrawImageSize(), extra.getX(), extra.getY());
}

DimDouble AbJobAffineMove::_getEdgeSize() const
{
    return JobSizeCalc::getJobEdgeSize(i_strctEditJob.get());
}

DimDouble AbJobAffineMove::_getCutlineSize() const
{
    return JobSizeCalc::getJobCutlineSize(i_strctEditJob.get());
}

DimDouble AbJobAffineMove::_getDrawImageSize() const
{
    return JobSizeCalc::getDrawImageJobSize(i_strctEditJob.get());
}

PtDouble AbJobAffineMove::_getDrawImageExtra() const
{
    const jobmodel::XmlEdit *edit = editOfJob(i_strctEditJob.get());
    if (edit == nullptr)
        return PtDouble();
    const double cut = edit->queryPrintCutline() ? CUTLINE_MM : 0.0;
    // Unset edges count as 0. With a right edge of 5 mm and a printed cut line the scan extra is 5
    // + CUTLINE_MM.
    return PtDouble(edit->getEdgeRight().value_or(0.0) + cut,
                    edit->getEdgeBottom().value_or(0.0) + cut);
}

// The whole job.

JobAffineMove::JobAffineMove(JobPtr job, const jobmodel::AbXmlArea *area,
                             const jobmodel::XmlPrint *print)
    : AbJobAffineMove(std::move(job), area), i_prmPrint(print)
{
}

DimDouble JobAffineMove::_getUnitSize() const
{
    return JobSizeCalc::getJobSize(i_strctEditJob.get());
}

DimDouble JobAffineMove::_getPolicySize() const
{
    // The policy follows the output size and not the size of the single unit, so units that share
    // it move together as one block.
    return JobSizeCalc::getJobOutputSize(i_prmPrint, i_strctEditJob.get());
}

// Copies.

JobAffineMoveDuplicate::JobAffineMoveDuplicate(JobPtr job, const jobmodel::AbXmlArea *area,
                                               const jobmodel::XmlPrint *print)
    : JobAffineMove(std::move(job), area, print)
{
}

// Offset of a copy from the first one; copies count from 1 and fill the grid row by row along the
// scan.
PtDouble JobAffineMoveDuplicate::duplicateOffset(const editor::EditJobStructure *job, int number)
{
    const jobmodel::XmlEdit *edit = editOfJob(job);
    if (edit == nullptr)
        return PtDouble();
    const int cols = edit->queryDuplicateScanCount();
    // The count is a divisor below, so zero or less ends here with the default offset.
    if (cols <= 0)
        return PtDouble();
    // The last column has remainder 0 and is put back to cols: with 3 columns, copy 6 is column 3
    // of row 2 and copy 7 is column 1 of row 3.
    int column = number % cols;
    if (column == 0)
        column = cols;
    const int row = JobSizeCalc::ceilDiv(number, cols);
    const DimDouble js = JobSizeCalc::getJobSize(job);
    // Copy 6 of that grid, with jobs of 100 by 50 mm and margins of 2, lies at (204, 52).
    return PtDouble((column - 1) * (js.getWidth() + edit->getDuplicateMarginScan().value_or(0.0)),
                    (row - 1) * (js.getHeight() + edit->getDuplicateMarginFeed().value_or(0.0)));
}

PtDouble JobAffineMoveDuplicate::_getUnitOffset() const
{
    return duplicateOffset(i_strctEditJob.get(), i_iDuplicateNumber);
}

// Pages.

JobAffineMovePages::JobAffineMovePages(JobPtr job, const jobmodel::AbXmlArea *area,
                                       const jobmodel::XmlPrint *print)
    : JobAffineMove(std::move(job), area, print)
{
}

// Offset of one copy on one page, both counted from 1. Nested pages fill a grid; otherwise pages
// follow each other along the feed, each taking the rows its copies need.
PtDouble JobAffineMovePages::pageOffset(const editor::EditJobStructure *job,
                                        const jobmodel::XmlPrint *print, int page, int duplicate)
{
    const jobmodel::XmlEdit *edit = editOfJob(job);
    if (edit == nullptr)
        return PtDouble();
    const DimDouble js = JobSizeCalc::getJobSize(job);
    // In a nest the page alone decides the place; the copy number is not used.
    if (edit->queryPageNest()) {
        const int count = edit->queryPageScanCount();
        if (count <= 0)
            return PtDouble();
        int column = page % count;
        if (column == 0)
            column = count;
        const int row = JobSizeCalc::ceilDiv(page, count);
        return PtDouble(
            (column - 1) * (js.getWidth() + edit->getPageMarginScan().value_or(0.0)),
            (row - 1) * (js.getHeight() + edit->getPageMarginFeed().value_or(0.0)));
    }
    const int cols = edit->queryDuplicateScanCount();
    const int copies = edit->queryDuplicate();
    if (cols <= 0)
        return PtDouble();
    int column = duplicate % cols;
    if (column == 0)
        column = cols;
    // With 5 copies in 2 columns a page takes 3 rows, so copy 3 of page 2 is column 1 of row 3 + 2
    // = 5.
    const int rowsPerPage = JobSizeCalc::ceilDiv(copies, cols);
    const int row = (page - 1) * rowsPerPage + JobSizeCalc::ceilDiv(duplicate, cols);
    double x = (column - 1) * js.getWidth();
    double y = (row - 1) * js.getHeight();
    if (copies > 1) {
        x += (column - 1) * edit->getDuplicateMarginScan().value_or(0.0);
        // The gap between two pages is not a copy margin, so one margin is left out for each
        // earlier page: row 5 on page 2 gets 4 - 1 = 3 of them.
        y += (row - 1 - (page - 1)) * edit->getDuplicateMarginFeed().value_or(0.0);
    }
    if (page > 1) {
        // When a form feed goes out for every page, the gap is worked out from the print margins
        // and the after feed, and it replaces the page margin. Either way one gap is added per
        // earlier page, so page 1 has none.
        if (print != nullptr && print->querySendFfEveryPage()) {
            const std::shared_ptr<IfPreviewPrinter> printer = IfPreviewPrinter::get();
            y += (page - 1) * vex::vexFormFeedGapMm(
                                  print->getBeforeMargin().value_or(0.0),
                                  print->getAfterMargin().value_or(0.0),
                                  printer->isSupport(QLatin1String(vex::VEX_ATTR_AFTER_FEED)),
                                  print->getAfterFeed().value_or(0.0),
                                  printer->getModelDouble(QLatin1String(vex::VEX_ATTR_FF_MARGIN)));
        } else {
            y += (page - 1) * edit->getPageMarginFeed().value_or(0.0);
        }
    }
    return PtDouble(x, y);
}

PtDouble JobAffineMovePages::_getUnitOffset() const
{
    return pageOffset(i_strctEditJob.get(), i_prmPrint, i_iPageNumber, i_iDuplicateNumber);
}

// Panels.

JobAffineMovePanel::JobAffineMovePanel(JobPtr job, const jobmodel::AbXmlArea *area,
                                       const jobmodel::XmlPrint *print)
    : JobAffineMove(std::move(job), area, print)
{
}

// Chooses the panel for the position calls that follow: unit size, offset, edge size and image
// size all read the two panel numbers, which count from 1.
void JobAffineMovePanel::setPanelNm(int scanCount, int feedCount, int scanPanel, int feedPanel)
{
    i_iScanNm = scanCount;
    i_iFeedNm = feedCount;
    i_iScanPanel = scanPanel;
    i_iFeedPanel = feedPanel;
}

// Offset of panel i in scan and j in feed from the first panel. Both axes are worked out
// separately, because types B and C each shift only one of them.
PtDouble JobAffineMovePanel::panelOffset(const editor::EditJobStructure *job, int i, int j)
{
    const jobmodel::XmlEdit *edit = editOfJob(job);
    if (edit == nullptr)
        return PtDouble();
    const int type = edit->queryPaneling();
    const DimDouble js = JobSizeCalc::getJobSize(job);
    double x;
    // In even rows of type C the first panel takes up only getPanelScanOffset, and the later ones
    // follow from there. With a job width of 100 and an offset of 50, row 2 starts at 0, 50 and
    // 150 while row 1 starts at 0, 100 and 200.
    if (type == jobmodel::XmlEdit::IDX_PANEL_C && j % 2 == 0 && i > 1)
        x = (i - 2) * js.getWidth() + JobSizeCalc::getPanelScanOffset(job);
    else if (type == jobmodel::XmlEdit::IDX_PANEL_SEAL)
        x = (i - 1) * (js.getWidth() + edit->getSealMarginScan().value_or(0.0));
    else
        x = (i - 1) * js.getWidth();
    double y;
    // Type B does the same along the feed in even columns. Seal panels keep a regular grid,
    // widened by their margins.
    if (type == jobmodel::XmlEdit::IDX_PANEL_B && i % 2 == 0 && j > 1)
        y = (j - 2) * js.getHeight() + JobSizeCalc::getPanelFeedOffset(job);
    else if (type == jobmodel::XmlEdit::IDX_PANEL_SEAL)
        y = (j - 1) * (js.getHeight() + edit->getSealMarginFeed().value_or(0.0));
    else
        y = (j - 1) * js.getHeight();
    return PtDouble(x, y);
}

DimDouble JobAffineMovePanel::_getUnitSize() const
{
    return JobSizeCalc::getPanelSize(i_strctEditJob.get(), i_iScanPanel, i_iFeedPanel);
}

PtDouble JobAffineMovePanel::_getUnitOffset() const
{
    return panelOffset(i_strctEditJob.get(), i_iScanPanel, i_iFeedPanel);
}

DimDouble JobAffineMovePanel::_getEdgeSize() const
{
    return JobSizeCalc::getPanelEdgeSize(i_strctEditJob.get(), i_iScanPanel, i_iFeedPanel);
}

DimDouble JobAffineMovePanel::_getDrawImageSize() const
{
    return JobSizeCalc::getDrawImagePanelSize(i_strctEditJob.get(), i_iScanPanel, i_iFeedPanel);
}

// Finds how much of the job's right and bottom edge falls on this panel, which depends on where a
// shifted grid cuts the job.
PtDouble JobAffineMovePanel::_getDrawImageExtra() const
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = editOfJob(job);
    if (edit == nullptr)
        return PtDouble();
    const int type = edit->queryPaneling();
    const DimDouble panel = JobSizeCalc::getPanelSize(job, i_iScanPanel, i_iFeedPanel);
    const DimDouble js = JobSizeCalc::getJobSize(job);
    const double edgeRight = edit->getEdgeRight().value_or(0.0);
    const double edgeBottom = edit->getEdgeBottom().value_or(0.0);
    // The edge cannot take up more than the panel itself.
    double a = std::min(edgeRight, panel.getWidth());
    if (type == jobmodel::XmlEdit::IDX_PANEL_C && i_iFeedPanel % 2 == 0 && i_iScanPanel == 1) {
        // rest is the part of the job width that the short first panel lacks, and it uses up the
        // edge first. With a width of 100, an offset of 50 and an edge of 60, rest is 50 and 10 mm
        // of edge remain; an edge of 50 or less leaves 0.
        const double rest = js.getWidth() - JobSizeCalc::getPanelScanOffset(job);
        a = rest >= edgeRight ? 0.0 : std::min(panel.getWidth(), edgeRight - rest);
    }
    double b = std::min(edgeBottom, panel.getHeight());
    if (type == jobmodel::XmlEdit::IDX_PANEL_B && i_iScanPanel % 2 == 0 && i_iFeedPanel == 1) {
        // The same reckoning along the feed, for the first panel of an even column in type B.
        const double rest = js.getHeight() - JobSizeCalc::getPanelFeedOffset(job);
        b = rest >= edgeBottom ? 0.0 : std::min(panel.getHeight(), edgeBottom - rest);
    }
    return PtDouble(a, b);
}

// Tiles.

JobAffineMoveTile::JobAffineMoveTile(JobPtr job, const jobmodel::AbXmlArea *area)
    : AbJobAffineMove(std::move(job), area)
{
}

// Takes the placement stored for this tile instead of the job's; an unset tile number or a tile
// without a stored placement adds nothing but the default point.
PtDouble JobAffineMoveTile::_getLayoutOffset() const
{
    const auto position = i_strctEditJob ? i_strctEditJob->getPositionJob() : nullptr;
    if (!position || !i_ptTileNm)
        return PtDouble();
    const auto tile = position->getPosition(*i_ptTileNm);
    return tile ? tile->getOffset().value_or(PtDouble()) : PtDouble();
}

DimDouble JobAffineMoveTile::_getUnitSize() const
{
    return JobSizeCalc::getTileSize(i_strctEditJob.get(), i_ptTileNm);
}

DimDouble JobAffineMoveTile::_getPolicySize() const
{
    // Each tile is aligned by its own size, so centre and end hold for the single tile and not for
    // the set of tiles.
    return _getUnitSize();
}

double JobAffineMoveTile::_getCentering() const
{
    const jobmodel::XmlEdit *edit = editOfJob(i_strctEditJob.get());
    const auto *roll = dynamic_cast<const jobmodel::XmlAreaV *>(i_prmArea);
    // Centres the tile across a roll area only while tiles have no free location: an area 1000
    // wide and a tile 300 wide give 500 - 150 = 350. An area of another type, or a null one, fails
    // the cast and the stored i_mmCenteringOffset applies.
    if (edit && !edit->queryTileFreeLocation() && roll && roll->isScanCentering()) {
        const RectDouble area = roll->queryPrintArea().value_or(RectDouble());
        return area.getWidth() / 2.0 - _getUnitSize().getWidth() / 2.0;
    }
    return i_mmCenteringOffset;
}

DimDouble JobAffineMoveTile::_getCutlineSize() const
{
    return JobSizeCalc::getTileCutlineSize(i_strctEditJob.get(), i_ptTileNm);
}

PtDouble JobAffineMoveTile::_getCutlineExtra() const
{
    return PtDouble(JobSizeCalc::getTileExtendRight(i_strctEditJob.get(), i_ptTileNm),
                    JobSizeCalc::getTileExtendBottom(i_strctEditJob.get(), i_ptTileNm));
}

DimDouble JobAffineMoveTile::_getDrawImageSize() const
{
    return JobSizeCalc::getDrawImageTileSize(i_strctEditJob.get(), i_ptTileNm);
}

PtDouble JobAffineMoveTile::_getDrawImageExtra() const
{
    const double cut = _isPrintCutline() ? CUTLINE_MM : 0.0;
    // As for the whole job, but the tile's extension takes the place of the job's edge.
    return PtDouble(JobSizeCalc::getTileExtendRight(i_strctEditJob.get(), i_ptTileNm) + cut,
                    JobSizeCalc::getTileExtendBottom(i_strctEditJob.get(), i_ptTileNm) + cut);
}

PtDouble JobAffineMoveTile::_getDrawImagePosition(const gui::StrategicCanvas &viewer) const
{
    return AbJobAffineMove::_getDrawImagePosition(viewer);
}

PtDouble JobAffineMoveTile::getOriginalTilePosition(const gui::StrategicCanvas &viewer) const
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = editOfJob(job);
    if (!i_ptTileNm || edit == nullptr)
        return PtDouble();
    // Starts from the tile's rotated rectangle in the edit parameters and not from getTileSize, so
    // the overlap, extension and cut line are added separately as extra distance.
    const RectDouble rect = edit->getRotatedTileRect(*i_ptTileNm);
    const double cut = _isPrintCutline() ? CUTLINE_MM : 0.0;
    const double a = JobSizeCalc::getTileOverRight(job, i_ptTileNm) + cut +
                     JobSizeCalc::getTileExtendRight(job, i_ptTileNm);
    const double b = JobSizeCalc::getTileOverBottom(job, i_ptTileNm) + cut +
                     JobSizeCalc::getTileExtendBottom(job, i_ptTileNm);
    return _getPosition(viewer, DimDouble(rect.getWidth(), rect.getHeight()), a, b);
}

PtDouble JobAffineMoveTile::getExtendPosition(const gui::StrategicCanvas &viewer) const
{
    if (!i_ptTileNm)
        return PtDouble();
    // The size passed is already the extended one, so no extra distance is added.
    return _getPosition(viewer, JobSizeCalc::getTileExtendSize(i_strctEditJob.get(), i_ptTileNm),
                        0.0, 0.0);
}

} // namespace kelp::layout
