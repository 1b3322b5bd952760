/*
 * Works out in millimetres how much media a job takes as a single image, as copies, pages, panels
 * or tiles. The functions in the unnamed namespace do the arithmetic on a view that is already
 * open, and the public methods open that view through readJob or readTile and hand it on. Job
 * sizes build on jobCutlineSize, the unit that copies, pages and panel counts multiply or divide
 * by; a tile grows from its overlaps to the cut line to its extensions. Helpers call each other
 * with the view, not the public methods, so that one result never mixes two readings of the
 * parameters.
 */
#include "editor/JobSizeCalc.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"

#include "vex/VexFormFeed.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::RectDouble;
using jobmodel::XmlEdit;

namespace {

// The values index the getter tables in tileOver and tileExtend, so the order here and in both
// tables must change together.
enum SizeSide { SizeRight, SizeBottom, SizeLeft, SizeTop };

// Gives null both for a missing job and for a job without edit parameters, so callers have one
// pointer to test.
const XmlEdit *editOf(JobSizeCalc::Job job)
{
    return job ? job->getEditParam() : nullptr;
}

// Every computation reads its job's parameters once, through one view under the document's
// lock, and works on that view throughout.
using EditView = XmlEdit::View;

RectDouble rotatedTileRect(const EditView &edit, const QPoint &tile)
{
    // Tiles are numbered from 1 while the document counts from 0: tile (1, 1) is asked for as (0,
    // 0).
    return edit.getRotatedTileRect(tile.x() - 1, tile.y() - 1);
}

// A side's length the document computes for a turned tile (getters in SizeSide order).
using SideLength = double (EditView::*)(int, int) const;

double sideLength(const EditView &edit, const QPoint &tile, int side,
                  const SideLength (&getters)[4])
{
    // The side indexes the table unchecked, so it must be a SizeSide value.
    return (edit.*getters[side])(tile.x() - 1, tile.y() - 1);
}

// The overlap of one side of a turned tile, shortened where it would reach beyond the work
// rectangle; 0 where the side carries none. The document computes it, for the print as well.
double tileOver(const EditView &edit, const QPoint &tile, int side)
{
    static constexpr SideLength c_over[4] = {
        &EditView::getTileRotatedOverlapWidthRight, &EditView::getTileRotatedOverlapWidthBottom,
        &EditView::getTileRotatedOverlapWidthLeft, &EditView::getTileRotatedOverlapWidthTop};
    return sideLength(edit, tile, side, c_over);
}

// The room of one side beyond its overlap for corner marks, the tile number and the cut line;
// the document computes it, for the print as well.
double tileExtend(const EditView &edit, const QPoint &tile, int side)
{
    static constexpr SideLength c_extend[4] = {
        &EditView::getTileExtendRight, &EditView::getTileExtendBottom,
        &EditView::getTileExtendLeft, &EditView::getTileExtendTop};
    return sideLength(edit, tile, side, c_extend);
}

// The tile grown by its overlaps, as the document gives it to the print.
RectDouble drawImageTileRect(const EditView &edit, const QPoint &tile, const RectDouble &)
{
    return edit.getTileOverlapRect(tile.x() - 1, tile.y() - 1);
}

RectDouble drawImageTileRect(const EditView &edit, const QPoint &tile)
{
    return drawImageTileRect(edit, tile, rotatedTileRect(edit, tile));
}

DimDouble drawImageTileSize(const EditView &edit, const QPoint &tile, const RectDouble &rotated)
{
    const RectDouble r = drawImageTileRect(edit, tile, rotated);
    return DimDouble(r.getWidth(), r.getHeight());
}

DimDouble drawImageTileSize(const EditView &edit, const QPoint &tile)
{
    return drawImageTileSize(edit, tile, rotatedTileRect(edit, tile));
}

DimDouble tileCutlineSize(const EditView &edit, const QPoint &tile, const RectDouble &rotated)
{
    DimDouble size = drawImageTileSize(edit, tile, rotated);
    if (edit.queryPrintCutline()) {
        size.setWidth(size.getWidth() + JobSizeCalc::CUTLINE_MM);
        size.setHeight(size.getHeight() + JobSizeCalc::CUTLINE_MM);
    }
    return size;
}

DimDouble tileCutlineSize(const EditView &edit, const QPoint &tile)
{
    return tileCutlineSize(edit, tile, rotatedTileRect(edit, tile));
}

// The tile's rectangle is placed once and every side measured from it.
DimDouble tileExtendSize(const EditView &edit, const QPoint &tile)
{
    const RectDouble r = rotatedTileRect(edit, tile);
    DimDouble size = tileCutlineSize(edit, tile, r);
    // The size already holds the overlaps and the cut line, so only the extensions are added here:
    // right and left widen the tile, bottom and top lengthen it.
    size.setWidth(size.getWidth() + tileExtend(edit, tile, SizeRight) +
                  tileExtend(edit, tile, SizeLeft));
    size.setHeight(size.getHeight() + tileExtend(edit, tile, SizeBottom) +
                   tileExtend(edit, tile, SizeTop));
    return size;
}

// Width is the scan length and height the feed length, edge extension included.
DimDouble jobCutlineSize(const EditView &edit)
{
    DimDouble size(edit.calcExtendedScanMm(), edit.calcExtendedFeedMm());
    if (edit.queryPrintCutline()) {
        size.setWidth(size.getWidth() + JobSizeCalc::CUTLINE_MM);
        size.setHeight(size.getHeight() + JobSizeCalc::CUTLINE_MM);
    }
    return size;
}

// Lays the copies out in rows of a fixed column count, with margins only between neighbours. Five
// copies of 100 x 50 in 2 columns with margins of 10 need 3 rows: 1 * 10 + 2 * 100 = 210 wide and
// 2 * 10 + 3 * 50 = 170 long.
DimDouble duplicateSize(const EditView &edit)
{
    const XmlEdit::Values &v = edit.values();
    const int cols = edit.queryDuplicateScanCount();
    // A count of 0 would otherwise give a negative size, minus one margin in each direction.
    if (cols <= 0)
        return DimDouble();
    const int rows = JobSizeCalc::ceilDiv(edit.queryDuplicate(), cols);
    const DimDouble js = jobCutlineSize(edit);
    return DimDouble((cols - 1) * v.i_dupMarginScanMm.value_or(0.0) + cols * js.getWidth(),
                     (rows - 1) * v.i_dupMarginFeedMm.value_or(0.0) + rows * js.getHeight());
}

// Only the seal type is computed from a grid of whole jobs; for the other types the entered panel
// area is the size, with a missing length as 0.
DimDouble panelJobSize(const EditView &edit)
{
    const XmlEdit::Values &v = edit.values();
    if (edit.queryPaneling() == XmlEdit::IDX_PANEL_SEAL) {
        const int count = edit.querySealCounts();
        int cols = edit.querySealScanCounts();
        if (cols <= 0)
            return DimDouble();
        const int rows = JobSizeCalc::ceilDiv(count, cols);
        // A single row is only as wide as the seals in it: 3 seals with 5 to a row take 3 columns,
        // not 5.
        if (rows == 1)
            cols = count;
        const DimDouble js = jobCutlineSize(edit);
        return DimDouble(
            (cols - 1) * v.i_pnlSealMarginScanMm.value_or(0.0) + cols * js.getWidth(),
            (rows - 1) * v.i_pnlSealMarginFeedMm.value_or(0.0) + rows * js.getHeight());
    }
    return DimDouble(v.i_pnlScanMm.value_or(0.0), v.i_pnlFeedMm.value_or(0.0));
}

// Can be null, which the caller has to test for.
std::shared_ptr<settings::AbPropModel> modelTable()
{
    return EditorControler::getInstance().getModelProperty();
}

// One axis of the panels of a paneled size: whole job lengths, one more for a rest, and for the
// type whose alternate lines are shifted along this axis one more when the shift needs it.
int panelCount(double panelSize, double length, bool shifted, int child, int mother)
{
    // The negated comparison also turns away a length that is NaN, before it is used as a divisor.
    if (panelSize == 0.0 || !(length > 0.0))
        return 0;
    // Truncates first, then adds one if a rest remains: 1000 / 300 gives 3, and as 900 < 1000 the
    // count is 4. Exactly 900 stays at 3.
    int n = JobSizeCalc::javaInt(panelSize / length);
    if (n * length < panelSize)
        ++n;
    if (shifted) {
        if (mother == 0)
            return 0;
        // A shifted line starts with a piece of length offset, followed by whole lengths. With
        // length 300 and a shift of 1/2 the offset is 150: for a size of 1100 the first count is
        // 4, but 3 * 300 + 150 = 1050 falls short, so it becomes 5. For 1000 it stays at 4.
        const double offset = length * child / mother;
        if ((n - 1) * length + offset < panelSize)
            ++n;
    }
    return n;
}

// One axis of a panel's size: a is the number along this axis, b the number across it; the
// lines shifted along this axis are those with an even b.
double panelLength(bool shiftedType, int a, int b, int count, double offset, double length,
                   double panelSize)
{
    // In a shifted line the first and the last panel differ from a whole length. For a size of
    // 1100, length 300, offset 150 and count 5 the line is 150, 300, 300, 300 and 50, the last
    // being 1100 - 3 * 300 - 150.
    if (shiftedType && b % 2 == 0 && (a == 1 || a == count)) {
        // A count of 1 arises when the offset alone covers the panel size, so the one panel takes
        // the size itself instead of the longer offset.
        if (a == 1)
            return count == 1 ? panelSize : offset;
        return panelSize - (a - 2) * length - offset;
    }
    if (a == count)
        return panelSize - (a - 1) * length;
    // The count is that of the shifted lines, so an unshifted line can reach the end one panel
    // earlier. With the size 1100, length 300 and count 5, four lengths would be 1200, so panel 4
    // gets the rest, 1100 - 900 = 200.
    if (shiftedType && b % 2 != 0 && a == count - 1)
        return a * length > panelSize ? panelSize - (a - 1) * length : length;
    return length;
}

int scanPanelNm(const EditView &edit)
{
    const int type = edit.queryPaneling();
    // Fewer seals than a full row limit the count, matching the width panelJobSize gives a single
    // row; the result is kept from going below 0.
    if (type == XmlEdit::IDX_PANEL_SEAL)
        return std::max(0, std::min(edit.querySealCounts(), edit.querySealScanCounts()));
    // Type C shifts its lines along the scan and type B along the feed, so each type asks for the
    // extra panel on one axis only.
    return panelCount(edit.values().i_pnlScanMm.value_or(0.0), jobCutlineSize(edit).getWidth(),
                      type == XmlEdit::IDX_PANEL_C, edit.queryPanelOffsetChild(),
                      edit.queryPanelOffsetMother());
}

int feedPanelNm(const EditView &edit)
{
    const int type = edit.queryPaneling();
    if (type == XmlEdit::IDX_PANEL_SEAL)
        return JobSizeCalc::ceilDiv(edit.querySealCounts(), edit.querySealScanCounts());
    return panelCount(edit.values().i_pnlFeedMm.value_or(0.0), jobCutlineSize(edit).getHeight(),
                      type == XmlEdit::IDX_PANEL_B, edit.queryPanelOffsetChild(),
                      edit.queryPanelOffsetMother());
}

// The shift is the fraction child / mother of a job's width: 300 with 1 / 3 gives 100. It is
// computed whatever the paneling type, and the callers decide whether it applies.
double panelScanOffset(const EditView &edit)
{
    if (edit.queryPanelOffsetMother() == 0)
        return 0.0;
    return jobCutlineSize(edit).getWidth() * edit.queryPanelOffsetChild() /
           edit.queryPanelOffsetMother();
}

// The feed counterpart, a fraction of the job's height.
double panelFeedOffset(const EditView &edit)
{
    if (edit.queryPanelOffsetMother() == 0)
        return 0.0;
    return jobCutlineSize(edit).getHeight() * edit.queryPanelOffsetChild() /
           edit.queryPanelOffsetMother();
}

DimDouble panelSizeOf(const EditView &edit, int scanNo, int feedNo)
{
    const int type = edit.queryPaneling();
    const DimDouble js = jobCutlineSize(edit);
    // Seal panels are whole jobs, so the panel numbers do not matter.
    if (type == XmlEdit::IDX_PANEL_SEAL)
        return js;
    const int ns = scanPanelNm(edit);
    const int nf = feedPanelNm(edit);
    // panelCount gives 0 when an axis has no usable size; one such axis empties both dimensions.
    if (ns == 0 || nf == 0)
        return DimDouble();
    // panelLength takes the number along its own axis first, so scanNo and feedNo change places
    // between the two calls.
    return DimDouble(
        panelLength(type == XmlEdit::IDX_PANEL_C, scanNo, feedNo, ns, panelScanOffset(edit),
                    js.getWidth(), edit.values().i_pnlScanMm.value_or(0.0)),
        panelLength(type == XmlEdit::IDX_PANEL_B, feedNo, scanNo, nf, panelFeedOffset(edit),
                    js.getHeight(), edit.values().i_pnlFeedMm.value_or(0.0)));
}

// The part of a panel the image covers: the panel less the edge extension at one end, held between
// 0 and the trimmed image size.
DimDouble drawImagePanelSize(const EditView &edit, int scanNo, int feedNo)
{
    const XmlEdit::Values &v = edit.values();
    const int type = edit.queryPaneling();
    const DimDouble ps = panelSizeOf(edit, scanNo, feedNo);
    const DimDouble dj(edit.calcTrimedScanMm(), edit.calcTrimedFeedMm());
    // Taking off the edge can leave less than nothing of a narrow panel, which counts as 0.
    auto fit = [](double value, double drawn) {
        if (drawn < value)
            return drawn;
        return value < 0.0 ? 0.0 : value;
    };
    double width;
    // The first panel of a shifted line holds the job's left part, so it is the left edge that
    // comes off, and only as far as the panel reaches into it. With offset 150 and edge 10, a
    // panel of 150 gives 140, one of 145 also 140, and one of 100 ends before the edge and stays
    // 100.
    if (type == XmlEdit::IDX_PANEL_C && feedNo % 2 == 0 && scanNo == 1) {
        const double so = panelScanOffset(edit);
        const double edgeLeft = v.i_edgLeftMm.value_or(0.0);
        width = so - ps.getWidth() < edgeLeft ? ps.getWidth() - (edgeLeft - (so - ps.getWidth()))
                                              : ps.getWidth();
    } else {
        width = ps.getWidth() - v.i_edgRightMm.value_or(0.0);
    }
    double height;
    // The same along the feed for type B, with the top edge and the lines of even scan number.
    if (type == XmlEdit::IDX_PANEL_B && scanNo % 2 == 0 && feedNo == 1) {
        const double fo = panelFeedOffset(edit);
        const double edgeTop = v.i_edgTopMm.value_or(0.0);
        height = fo - ps.getHeight() < edgeTop ? ps.getHeight() - (edgeTop - (fo - ps.getHeight()))
                                               : ps.getHeight();
    } else {
        height = ps.getHeight() - v.i_edgBottomMm.value_or(0.0);
    }
    return DimDouble(fit(width, dj.getWidth()), fit(height, dj.getHeight()));
}

// Finds which part of the image a panel shows: normally from the right and bottom trims on, as in
// getDrawImageJobRect, but for the first panel of a shifted line from further in.
RectDouble drawImagePanelRect(const EditView &edit, int scanNo, int feedNo)
{
    const XmlEdit::Values &v = edit.values();
    const int type = edit.queryPaneling();
    const DimDouble ds = drawImagePanelSize(edit, scanNo, feedNo);
    const DimDouble scale = v.i_dmScaleMm.value_or(DimDouble());
    double x = v.i_trmRightMm.value_or(0.0);
    if (type == XmlEdit::IDX_PANEL_C && feedNo % 2 == 0 && scanNo == 1) {
        const double so = panelScanOffset(edit);
        // The panel's own width cancels out, leaving offset less left edge, counted back from the
        // scaled width. With width 290, offset 150, edge 10 and no left trim, x is 290 - 140 =
        // 150, also when the panel is cut shorter than the offset.
        x = scale.getWidth() -
            ((ds.getWidth() - (v.i_edgLeftMm.value_or(0.0) - (so - ds.getWidth()))) +
             v.i_trmLeftMm.value_or(0.0));
    }
    double y = v.i_trmBottomMm.value_or(0.0);
    if (type == XmlEdit::IDX_PANEL_B && scanNo % 2 == 0 && feedNo == 1) {
        const double fo = panelFeedOffset(edit);
        y = scale.getHeight() -
            ((ds.getHeight() - (v.i_edgTopMm.value_or(0.0) - (fo - ds.getHeight()))) +
             v.i_trmTopMm.value_or(0.0));
    }
    return RectDouble(x, y, ds.getWidth(), ds.getHeight());
}

// compute(view) on the job's parameters, read once; empty without a job.
template <typename Result, typename Compute> Result readJob(JobSizeCalc::Job job, Compute compute)
{
    // compute runs inside the document's read, so values from other documents must be fetched
    // before calling this.
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return Result();
    return edit->read([&compute](const EditView &view) -> Result { return compute(view); });
}

// The same for one tile; empty without a job or a tile.
template <typename Result, typename Compute>
Result readTile(JobSizeCalc::Job job, const JobSizeCalc::Tile &tile, Compute compute)
{
    // The tile is dereferenced in the lambda below, so it has to be tested first.
    if (!tile)
        return Result();
    return readJob<Result>(job, [&](const EditView &view) { return compute(view, *tile); });
}

} // namespace

int JobSizeCalc::javaInt(double value)
{
    // NaN fails both range comparisons below and would reach the cast, which C++ leaves undefined
    // for it, as for values outside the int range.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int JobSizeCalc::ceilDiv(int n, int cols)
{
    if (cols <= 0)
        return 0;
    // Adding the remainder test to the quotient avoids the overflow that n + cols - 1 could cause
    // near INT_MAX: 7 in 3 columns gives 2 + 1, 6 gives 2.
    return n / cols + (n % cols != 0 ? 1 : 0);
}

// The trimmed image alone, without edge extension or cut line.
DimDouble JobSizeCalc::getDrawImageJobSize(Job job)
{
    return readJob<DimDouble>(job, [](const EditView &edit) {
        return DimDouble(edit.calcTrimedScanMm(), edit.calcTrimedFeedMm());
    });
}

RectDouble JobSizeCalc::getDrawImageJobRect(Job job)
{
    return readJob<RectDouble>(job, [](const EditView &edit) {
        return RectDouble(edit.values().i_trmRightMm.value_or(0.0),
                          edit.values().i_trmBottomMm.value_or(0.0), edit.calcTrimedScanMm(),
                          edit.calcTrimedFeedMm());
    });
}

// The lengths jobCutlineSize starts from, before any cut line allowance.
DimDouble JobSizeCalc::getJobEdgeSize(Job job)
{
    return readJob<DimDouble>(job, [](const EditView &edit) {
        return DimDouble(edit.calcExtendedScanMm(), edit.calcExtendedFeedMm());
    });
}

DimDouble JobSizeCalc::getJobCutlineSize(Job job)
{
    return readJob<DimDouble>(job, jobCutlineSize);
}

// The size of one image, whatever copies, pages or paneling are set; getJobOutputSize takes those
// into account.
DimDouble JobSizeCalc::getJobSize(Job job)
{
    return readJob<DimDouble>(job, jobCutlineSize);
}

DimDouble JobSizeCalc::getJobOutputSize(const jobmodel::XmlPrint *print, Job job)
{
    // Tested here because job is dereferenced before readJob could test it.
    if (editOf(job) == nullptr)
        return DimDouble();
    // The page count comes from the spool document: read before the edit parameters, so no
    // two documents' locks are held together.
    if (job->_getPages() != 1)
        return _getPagesJobSize(print, job);
    // The order decides: pages come before copies and copies before paneling, so a paneled job
    // with 2 copies is sized by its copies.
    return readJob<DimDouble>(job, [](const EditView &edit) {
        if (edit.queryDuplicate() > 1)
            return duplicateSize(edit);
        if (edit.queryPaneling() != XmlEdit::IDX_PANEL_OFF)
            return panelJobSize(edit);
        return jobCutlineSize(edit);
    });
}

DimDouble JobSizeCalc::_getDuplicateSize(Job job)
{
    return readJob<DimDouble>(job, duplicateSize);
}

DimDouble JobSizeCalc::_getPagesJobSize(const jobmodel::XmlPrint *print, Job job)
{
    // As in getJobOutputSize, the job is used before readJob tests it.
    if (editOf(job) == nullptr)
        return DimDouble();
    // Counts the pages listed for this print, which need not equal the _getPages value that
    // getJobOutputSize branches on.
    const int n = static_cast<int>(job->_getPrintPages(print).size());
    // What a form feed after every page adds between pages, read from the print parameters and
    // the model before the edit parameters.
    const bool formFeed = print != nullptr && print->getSendFfEveryPage().value_or(false);
    double ffGap = 0.0;
    // formFeed implies a print, so print can be dereferenced here. Without a model its flag counts
    // as false and its margin as 0.
    if (formFeed) {
        const auto model = modelTable();
        ffGap = vex::vexFormFeedGapMm(
            print->getBeforeMargin().value_or(0.0), print->getAfterMargin().value_or(0.0),
            model && model->getBoolean(QLatin1String(vex::VEX_ATTR_AFTER_FEED)),
            print->getAfterFeed().value_or(0.0),
            model ? model->getDouble(QLatin1String(vex::VEX_ATTR_FF_MARGIN)) : 0.0);
    }
    return readJob<DimDouble>(job, [&](const EditView &edit) {
        const XmlEdit::Values &v = edit.values();
        const DimDouble js = jobCutlineSize(edit);
        // Nested pages fill a grid like copies do: 5 pages in 2 columns take 3 rows. Neither the
        // copy count nor the form feed gap enters this branch.
        if (edit.queryPageNest()) {
            const int cols = edit.queryPageScanCount();
            if (cols <= 0)
                return DimDouble();
            const int rows = ceilDiv(n, cols);
            return DimDouble(
                cols * js.getWidth() + (cols - 1) * v.i_pagMarginScanMm.value_or(0.0),
                rows * js.getHeight() + (rows - 1) * v.i_pagMarginFeedMm.value_or(0.0));
        }
        // Otherwise the pages follow each other along the feed, each a block with its own grid of
        // copies. Three pages of 4 copies in 2 columns, 100 x 50 each, with copy margins of 10 and
        // a page margin of 20, are 210 wide and 6 * 50 + 3 * 10 + 2 * 20 = 370 long.
        const int count = edit.queryDuplicate();
        const int cols = edit.queryDuplicateScanCount();
        if (cols <= 0)
            return DimDouble();
        const int rows = ceilDiv(count, cols);
        double scanGaps = 0.0, feedGaps = 0.0;
        if (count > 1) {
            scanGaps = (cols - 1) * v.i_dupMarginScanMm.value_or(0.0);
            feedGaps = (rows - 1) * v.i_dupMarginFeedMm.value_or(0.0);
        }
        // Copy gaps recur within each of the n pages, while page gaps lie only between pages,
        // hence n - 1 below.
        double f = n * feedGaps;
        // The form feed gap replaces the page margin and is not added to it.
        if (formFeed) {
            f = (n - 1) * ffGap + f;
        } else {
            f = (n - 1) * v.i_pagMarginFeedMm.value_or(0.0) + f;
        }
        return DimDouble(cols * js.getWidth() + scanGaps, (rows * n) * js.getHeight() + f);
    });
}

DimDouble JobSizeCalc::_getPanelJobSize(Job job)
{
    return readJob<DimDouble>(job, panelJobSize);
}

int JobSizeCalc::getScanPanelNm(Job job)
{
    return readJob<int>(job, scanPanelNm);
}

int JobSizeCalc::getFeedPanelNm(Job job)
{
    return readJob<int>(job, feedPanelNm);
}

double JobSizeCalc::getPanelScanOffset(Job job)
{
    return readJob<double>(job, panelScanOffset);
}

double JobSizeCalc::getPanelFeedOffset(Job job)
{
    return readJob<double>(job, panelFeedOffset);
}

// Panel numbers are not checked against getScanPanelNm and getFeedPanelNm; keeping within them is
// up to the caller.
DimDouble JobSizeCalc::getPanelSize(Job job, int scanNo, int feedNo)
{
    return readJob<DimDouble>(
        job, [=](const EditView &edit) { return panelSizeOf(edit, scanNo, feedNo); });
}

DimDouble JobSizeCalc::getDrawImagePanelSize(Job job, int scanNo, int feedNo)
{
    return readJob<DimDouble>(
        job, [=](const EditView &edit) { return drawImagePanelSize(edit, scanNo, feedNo); });
}

RectDouble JobSizeCalc::getDrawImagePanelRect(Job job, int scanNo, int feedNo)
{
    return readJob<RectDouble>(
        job, [=](const EditView &edit) { return drawImagePanelRect(edit, scanNo, feedNo); });
}

// The side is pasted into the lambda as a constant, so nothing has to be captured. The compute
// argument must be a function taking view, tile and side.
#define KELP_JOB_SIZE_TILE_SIDE(Result, Name, compute, side)                                       \
    Result JobSizeCalc::Name(Job job, Tile tile)                                                   \
    {                                                                                              \
        return readTile<Result>(job, tile, [](const EditView &edit, const QPoint &t) {             \
            return compute(edit, t, side);                                                         \
        });                                                                                        \
    }
KELP_JOB_SIZE_TILE_SIDE(double, getTileOverRight, tileOver, SizeRight)
KELP_JOB_SIZE_TILE_SIDE(double, getTileOverBottom, tileOver, SizeBottom)
KELP_JOB_SIZE_TILE_SIDE(double, getTileOverLeft, tileOver, SizeLeft)
KELP_JOB_SIZE_TILE_SIDE(double, getTileOverTop, tileOver, SizeTop)
KELP_JOB_SIZE_TILE_SIDE(double, getTileExtendRight, tileExtend, SizeRight)
KELP_JOB_SIZE_TILE_SIDE(double, getTileExtendBottom, tileExtend, SizeBottom)
KELP_JOB_SIZE_TILE_SIDE(double, getTileExtendLeft, tileExtend, SizeLeft)
KELP_JOB_SIZE_TILE_SIDE(double, getTileExtendTop, tileExtend, SizeTop)
#undef KELP_JOB_SIZE_TILE_SIDE

RectDouble JobSizeCalc::getDrawImageTileRect(Job job, Tile tile)
{
    // drawImageTileRect is overloaded, so its bare name could not be passed as a template
    // argument; the lambda picks the two-parameter form.
    return readTile<RectDouble>(job, tile, [](const EditView &edit, const QPoint &t) {
        return drawImageTileRect(edit, t);
    });
}

DimDouble JobSizeCalc::getDrawImageTileSize(Job job, Tile tile)
{
    return readTile<DimDouble>(job, tile, [](const EditView &edit, const QPoint &t) {
        return drawImageTileSize(edit, t);
    });
}

DimDouble JobSizeCalc::getTileCutlineSize(Job job, Tile tile)
{
    return readTile<DimDouble>(job, tile, [](const EditView &edit, const QPoint &t) {
        return tileCutlineSize(edit, t);
    });
}

DimDouble JobSizeCalc::getTileExtendSize(Job job, Tile tile)
{
    // tileExtendSize has a single form and can be passed by name.
    return readTile<DimDouble>(job, tile, tileExtendSize);
}

QList<DimDouble> JobSizeCalc::getTileSizes(Job job, const QList<QPoint> &tiles)
{
    QList<DimDouble> sizes;
    sizes.reserve(tiles.size());
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr) {
        // Without parameters the list still has one empty size per tile, so callers can match
        // sizes to tiles by index.
        sizes.resize(tiles.size());
        return sizes;
    }
    // One read spans the whole loop, so all tiles are measured from the same parameter values.
    edit->read([&](const EditView &view) {
        for (const QPoint &tile : tiles)
            sizes.append(tileExtendSize(view, tile));
    });
    return sizes;
}

} // namespace kelp::editor
