/*
 * Corrects the tile settings of a job in steps that hand data on only through the job's edit
 * parameters. The work size bounds the column and row sizes, their counts bound the print-tile
 * list and the rotation table, and the list decides which tiles are placed in the layout entry. No
 * step starts the next one in that chain, so after a change the caller runs the later steps too,
 * in that order. Scan and feed share one implementation, chosen by a flag. setTarget() must come
 * first, since the steps do nothing without a job.
 */
#include "editor/TileDelegator.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"
#include "editor/JobSizeCalc.h"
#include "editor/TileArrangeNest.h"
#include "editor/TileArrangeSequential.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"

#include "gui/LengthUnit.h"

#include "foundation/logging/SimpleExceptionHandler.h"

#include "vex/VexFormFeed.h"

#include <algorithm>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;
using jobmodel::EditDoubles;
using jobmodel::XmlEdit;
using jobmodel::XmlPrint;

namespace {

// Number of slots in each size list. Slots past the division count are normally empty, and the
// fitting loops stop here, so the last slot has to take whatever is left.
constexpr int TileMAX = XmlEdit::MAX_TILE_DIV;

// The last digit the tile fields show, in mm: hundredths of the operator's length unit. Lengths
// closer than that look the same to the operator, so a rest of the work below it is no column
// of its own but part of the last one: 127.01 mm twice is the whole of a 254.022 mm work, which
// the fields show as 254.02.
double shownDigitMm()
{
    // A hundredth of an inch is 0.254 mm.
    return gui::LengthUnit::current() == gui::LengthUnit::IDX_UNIT_LEN_INCH ? 0.254 : 0.01;
}

// The values of one axis of the division.
struct TileAxis {
    int iCount = 0;
    // Slot 0 is the column or row on the start side; the following slots go on towards the end
    // side.
    QList<std::optional<double>> oSize_l;
    double dInterval = 0.0;
    double dWork = 0.0; // W
    double dArea = 0.0; // P
    double dOverlap = 0.0;
    bool bStartFlag = false; // right (scan) or bottom (feed)
    bool bEndFlag = false;   // left (scan) or top (feed)
};

// Gathers one axis into plain values, with zero or false for settings that are not set. Without an
// area dArea is 0, which the fitting code takes as no print-area limit.
TileAxis readAxis(const XmlEdit &edit, const jobmodel::AbXmlArea *area, bool scan)
{
    TileAxis axis;
    axis.iCount = (scan ? edit.getTileScanDivision() : edit.getTileFeedDivision()).value_or(0);
    axis.oSize_l = (scan ? edit.getTileScanPositions() : edit.getTileFeedPositions())
                       .value_or(QList<std::optional<double>>());
    // Pads a short list with empty slots, so that every index below TileMAX can be read and
    // written.
    axis.oSize_l.resize(TileMAX);
    axis.dInterval = (scan ? edit.getTileScanInterval() : edit.getTileFeedInterval()).value_or(0.0);
    const RectDouble work = edit.getTileWorkSize().value_or(RectDouble());
    axis.dWork = scan ? work.getWidth() : work.getHeight();
    const RectDouble printArea =
        area ? area->queryPrintArea().value_or(RectDouble()) : RectDouble();
    axis.dArea = scan ? printArea.getWidth() : printArea.getHeight();
    axis.dOverlap = edit.getTileOverlap().value_or(0.0);
    // A side's flag counts only with an overlap length.
    const bool counted = axis.dOverlap > 0.0;
    axis.bStartFlag =
        counted &&
        (scan ? edit.getTileOverlapRight() : edit.getTileOverlapBottom()).value_or(false);
    axis.bEndFlag =
        counted && (scan ? edit.getTileOverlapLeft() : edit.getTileOverlapTop()).value_or(false);
    return axis;
}

void writeSizes(XmlEdit &edit, bool scan, const QList<std::optional<double>> &sizes)
{
    if (scan)
        edit.setTileScanPositions(EditDoubles(sizes));
    else
        edit.setTileFeedPositions(EditDoubles(sizes));
}

void writeCount(XmlEdit &edit, bool scan, int count)
{
    if (scan)
        edit.setTileScanDivision(count);
    else
        edit.setTileFeedDivision(count);
}

void writeInterval(XmlEdit &edit, bool scan, double interval)
{
    if (scan)
        edit.setTileScanInterval(interval);
    else
        edit.setTileFeedInterval(interval);
}

} // namespace

void TileDelegator::setTarget(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                              std::shared_ptr<EditJobStructure> job, const TilePlaceParam &place)
{
    // The print settings and the area are kept as plain pointers, so they must outlive their use
    // here or be replaced by another call; the job is shared and stays alive.
    i_prmPrint = print;
    i_prmArea = area;
    i_strctJob = std::move(job);
    i_prmPlace = place;
}

void TileDelegator::initDivIntvl()
{
    try {
        if (!i_strctJob)
            return;
        // Both axes run under one handler: if scan fails, feed is left as it was.
        _initAxis(true);
        _initAxis(false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Divides the axis afresh into equal parts of the interval, with the rest in the last one. Work
// 100 with interval 40 gives 40, 40 and 20 and a count of 3; stored sizes are overwritten.
void TileDelegator::_initAxis(bool scan)
{
    XmlEdit &edit = *i_strctJob->getEditParam();
    TileAxis axis = readAxis(edit, i_prmArea, scan);
    const double w = axis.dWork;
    if (axis.dInterval == 0.0) {
        // An interval of zero means not chosen yet: the largest part that fits the print area is
        // taken, so work 300 on an area of 120 gives 120. It is written back because _crctAxis()
        // reads it later.
        axis.dInterval = axis.dArea > 0.0 ? std::min(w, axis.dArea) : w;
        writeInterval(edit, scan, axis.dInterval);
    }
    int count = 0;
    if (w > 0.0) {
        const double digit = shownDigitMm();
        double pos = 0.0;
        for (int i = 0; i < TileMAX && (i == 0 || w - pos >= digit); ++i) {
            // A full interval is used only if at least one shown digit would remain after it. Work
            // 254.022 with interval 127.01 leaves 127.012, less than 127.02, so the second part
            // takes it all and no third part of 0.002 arises.
            double size;
            if (i == TileMAX - 1)
                size = w - pos;
            else if (axis.dInterval > 0.0 && w - pos >= axis.dInterval + digit)
                size = axis.dInterval;
            else
                // Also the whole rest for an interval that is not positive, which would
                // otherwise never advance.
                size = w - pos;
            axis.oSize_l[i] = size;
            pos += size;
            count = i + 1;
        }
    }
    // A positive work length has filled slot 0 by now, so this serves an axis without one: it
    // becomes a single division of length w.
    if (!axis.oSize_l.at(0) || *axis.oSize_l.at(0) == 0.0) {
        axis.oSize_l[0] = w;
        writeInterval(edit, scan, w);
        count = 1;
    }
    writeCount(edit, scan, count);
    for (int i = count; i < TileMAX; ++i)
        axis.oSize_l[i].reset();
    writeSizes(edit, scan, axis.oSize_l);
}

bool TileDelegator::crctWorkSize()
{
    if (!i_strctJob)
        return false;
    XmlEdit &edit = *i_strctJob->getEditParam();
    const std::optional<RectDouble> stored = edit.getTileWorkSize();
    RectDouble wr = stored.value_or(RectDouble());
    const DimDouble s = edit.getScale().value_or(DimDouble());
    bool changed = false;
    // The position is kept and the width cut: with a scaled width of 200, a rectangle at 150 of
    // width 100 becomes 50 wide. One starting at 250 would get -50, so it is moved to 200 with
    // width 0. Feed follows the same rule below.
    if (wr.getX() + wr.getWidth() > s.getWidth()) {
        wr.setWidth(s.getWidth() - wr.getX());
        if (wr.getWidth() < 0.0) {
            wr.setX(s.getWidth());
            wr.setWidth(0.0);
        }
        changed = true;
    }
    if (wr.getY() + wr.getHeight() > s.getHeight()) {
        wr.setHeight(s.getHeight() - wr.getY());
        if (wr.getHeight() < 0.0) {
            wr.setY(s.getHeight());
            wr.setHeight(0.0);
        }
        changed = true;
    }
    if (changed)
        edit.setTileWorkSize(wr);
    return changed;
}

void TileDelegator::crctScanPosition()
{
    try {
        if (i_strctJob)
            _crctAxis(true, false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDelegator::crctFeedPosition()
{
    try {
        if (i_strctJob)
            _crctAxis(false, false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDelegator::crctScanDivInterval()
{
    try {
        if (i_strctJob)
            _crctAxis(true, true);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDelegator::crctFeedDivInterval()
{
    try {
        if (i_strctJob)
            _crctAxis(false, true);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// byInterval false: the division count, work area or overlaps changed, so the sizes are fitted
// with the interval and the minimum tile size; true: the operator changed one size, and the last
// division absorbs the rest.
void TileDelegator::_crctAxis(bool scan, bool byInterval)
{
    XmlEdit &edit = *i_strctJob->getEditParam();
    TileAxis axis = readAxis(edit, i_prmArea, scan);
    const int n = axis.iCount;
    // An axis that was never divided stays so; initDivIntvl() makes the first division.
    if (n == 0)
        return;
    const double w = axis.dWork;
    if (w <= 0.0) {
        writeCount(edit, scan, 0);
        writeSizes(edit, scan, QList<std::optional<double>>(TileMAX));
        return;
    }
    const double ov = axis.dOverlap;
    const double p = axis.dArea;
    // The limits keep size plus overlaps within the print area. With an area of 100 and an overlap
    // of 10 on both sides, the first and last columns may be 90, since each has one neighbour, and
    // a middle one 80. An overlap also sets the least size of a column.
    const double firstMin = axis.bStartFlag ? ov : 0.0;
    const double middleMin = (axis.bStartFlag || axis.bEndFlag) ? ov : 0.0;
    const double firstMax = p - (axis.bEndFlag ? ov : 0.0);
    const double middleMax = p - (axis.bEndFlag ? ov : 0.0) - (axis.bStartFlag ? ov : 0.0);
    const double lastMax = p - (axis.bStartFlag ? ov : 0.0);
    const double interval = axis.dInterval;
    // A column that reaches within the shown digit of the work's end takes the rest.
    const double end = w - shownDigitMm();
    double pos = 0.0;
    int i = 0;
    // Walks from the start side until the work is covered, whatever count is stored. The first
    // pass is unconditional, so even a work shorter than the shown digit gets one division.
    for (; i < TileMAX && (i == 0 || pos <= end); ++i) {
        double v;
        // Columns within the stored count begin with their stored size, an empty slot counting as
        // 0; columns added beyond it begin with the interval or the shorter rest.
        if (byInterval || i < n)
            v = axis.oSize_l.at(i).value_or(0.0);
        else
            v = std::min(w - pos, interval);
        // No slot follows this one, so it takes the whole rest, without the size limits below.
        if (i == TileMAX - 1) {
            v = w - pos;
        } else {
            if (byInterval) {
                // Sizes 120, 100 and 100 on a work of 300 become 120, 100 and 80: the columns
                // before the last keep the operator's values as far as the limits allow.
                if (i >= n - 1)
                    v = w - pos;
            } else {
                // The last counted column is widened to the interval before another is added. Work
                // 250, interval 100 and sizes 100 and 50 give 100, 100 and a third column of 50.
                if (i == n - 1 && v < interval)
                    v = w - pos > interval ? interval : w - pos;
                // The minimum comes before the print-area limits, so a small print area wins over
                // it.
                v = std::max(v, i_dTileSizeLimit);
            }
            if (i == 0) {
                v = std::max(v, firstMin);
                if (p > 0.0)
                    v = std::min(v, firstMax);
            } else {
                // A column meant to be the last may be too large to print. With the limits 90, 80
                // and 90, position 90 and work 200, the rest of 110 is cut to 90.
                if (v + pos > end && p > 0.0)
                    v = std::min(lastMax, v);
                // Tested again because that cut can leave work over, which makes this a middle
                // column: the 90 drops to 80, and the next pass adds a column of 30.
                if (v + pos <= end) {
                    v = std::max(middleMin, v);
                    if (p > 0.0)
                        v = std::min(middleMax, v);
                }
            }
        }
        // Closes the axis exactly on the work's end. It also undoes a minimum that went too far: a
        // rest of 10 raised to 25.4 becomes 10 again.
        if (v + pos > end)
            v = w - pos;
        axis.oSize_l[i] = v;
        pos += v;
    }
    // The count follows the sizes, not the reverse: asking for 2 columns of 100 on a work of 300
    // ends with 3, and the stored count is corrected.
    if (i != n) {
        writeCount(edit, scan, i);
        for (int k = i; k < TileMAX; ++k)
            axis.oSize_l[k].reset();
    }
    writeSizes(edit, scan, axis.oSize_l);
}

void TileDelegator::crctSelection()
{
    try {
        if (!i_strctJob)
            return;
        XmlEdit &edit = *i_strctJob->getEditParam();
        const int cols = edit.getTileScanDivision().value_or(0);
        const int rows = edit.getTileFeedDivision().value_or(0);
        QList<QPoint> tiles = edit.getTilePrintTile().value_or(QList<QPoint>());
        const int order = edit.getTilePrintOrder().value_or(XmlEdit::IDX_TILE_PRINT_RB_LT);
        // A fixed order rebuilds the list from the division, so earlier picks are lost; only the
        // operator's own order keeps its tiles.
        if (order != XmlEdit::IDX_TILE_PRINT_SPECIFY) {
            tiles.clear();
            const bool rowsUp =
                order == XmlEdit::IDX_TILE_PRINT_RB_LT || order == XmlEdit::IDX_TILE_PRINT_LB_RT;
            const bool colsUp =
                order == XmlEdit::IDX_TILE_PRINT_RB_LT || order == XmlEdit::IDX_TILE_PRINT_RT_LB;
            // Tile numbers start at 1, x being the column and y the row, and a row is finished
            // before the next. For 2 by 2, RB_LT gives (1,1), (2,1), (1,2), (2,2), and an order
            // with both directions down gives the reverse.
            for (int r = 0; r < rows; ++r) {
                const int row = rowsUp ? r + 1 : rows - r;
                for (int c = 0; c < cols; ++c)
                    tiles.append(QPoint(colsUp ? c + 1 : cols - c, row));
            }
        }
        // Matters for the operator's own list, whose tiles may lie outside a division that has
        // shrunk.
        tiles.removeIf(
            [cols, rows](const QPoint &tile) { return tile.x() > cols || tile.y() > rows; });
        edit.setTilePrintTile(tiles);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDelegator::createTileRotates()
{
    try {
        if (i_strctJob)
            _buildTileRotates(false);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDelegator::updateTileRotates()
{
    try {
        if (i_strctJob)
            _buildTileRotates(true);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Builds a table of exactly columns by rows. With keep, angles already set stay at their place and
// only new cells get the default; without it, all cells do.
void TileDelegator::_buildTileRotates(bool keep)
{
    XmlEdit &edit = *i_strctJob->getEditParam();
    const int cols = std::max(0, edit.getTileScanDivision().value_or(0));
    const int rows = std::max(0, edit.getTileFeedDivision().value_or(0));
    const bool reverse = edit.getTileReverseEvenColumn().value_or(false);
    const jobmodel::EditInts2 previous = keep ? edit.getTileRotates() : std::nullopt;
    QList<jobmodel::EditInts> table;
    table.reserve(cols);
    for (int c = 0; c < cols; ++c) {
        QList<std::optional<int>> column;
        column.reserve(rows);
        const jobmodel::EditInts *old =
            previous && c < previous->size() && previous->at(c) ? &previous->at(c) : nullptr;
        for (int r = 0; r < rows; ++r) {
            if (old && r < (*old)->size() && (*old)->at(r))
                column.append((*old)->at(r));
            else
                column.append(c % 2 == 1 && reverse ? 180 : 0);
        }
        table.append(jobmodel::EditInts(column));
    }
    edit.setTileRotates(jobmodel::EditInts2(table));
}

void TileDelegator::processEvenReverse()
{
    try {
        if (!i_strctJob)
            return;
        XmlEdit &edit = *i_strctJob->getEditParam();
        const int cols = edit.getTileScanDivision().value_or(0);
        const int rows = edit.getTileFeedDivision().value_or(0);
        // A single column has no even column to turn.
        if (cols <= 1)
            return;
        // A table that does not cover the division is resized first, so the option is applied
        // to every column instead of failing half-way.
        auto covers = [cols, rows](const jobmodel::EditInts2 &table) {
            if (!table || table->size() < cols)
                return false;
            for (int c = 0; c < cols; ++c) {
                if (!table->at(c) || table->at(c)->size() < rows)
                    return false;
            }
            return true;
        };
        jobmodel::EditInts2 table = edit.getTileRotates();
        // Rebuilt with keep, so the angles of the odd columns survive; the table must be read
        // again, as the rebuild writes a new one into the parameters.
        if (!covers(table)) {
            _buildTileRotates(true);
            table = edit.getTileRotates();
        }
        const int value = edit.getTileReverseEvenColumn().value_or(false) ? 180 : 0;
        // Even columns are overwritten whole, with 0 when the option is off, so angles set by hand
        // there are lost.
        for (int c = 1; c < cols; c += 2) {
            for (int r = 0; r < rows; ++r)
                (*(*table)[c])[r] = value;
        }
        edit.setTileRotates(table);
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Where the next stacked tile starts after a feed position: separated as form-fed pages are.
double TileDelegator::_ffNext(double position) const
{
    // Without print settings or a device model the values fall back to 0 or false, so the gap is
    // still computed.
    const auto model = EditorControler::getInstance().getModelProperty();
    const XmlPrint *print = i_prmPrint;
    const double gap = vex::vexFormFeedGapMm(
        print ? print->getBeforeMargin().value_or(0.0) : 0.0,
        print ? print->getAfterMargin().value_or(0.0) : 0.0,
        model && model->getBoolean(QLatin1String(vex::VEX_ATTR_AFTER_FEED)),
        print ? print->getAfterFeed().value_or(0.0) : 0.0,
        model ? model->getDouble(QLatin1String(vex::VEX_ATTR_FF_MARGIN)) : 0.0);
    return position + gap;
}

void TileDelegator::createPositionTile()
{
    try {
        if (!i_strctJob)
            return;
        const auto entry = i_strctJob->getPositionJob();
        if (!entry)
            return;
        // Cleared before the remaining checks, so a job without a tile list, or in free location
        // without an area, ends with no placed tiles instead of old ones.
        entry->clearTile();
        XmlEdit &edit = *i_strctJob->getEditParam();
        const auto tiles = edit.getTilePrintTile();
        if (!tiles)
            return;
        if (edit.queryTileFreeLocation()) {
            if (i_prmArea == nullptr)
                return;
            std::unique_ptr<AbTileArrangement> strategy;
            // Any policy other than sequential is nested.
            if (i_prmPlace.getAlignPolicy() == TilePlaceParam::IDX_PLCY_SEQUENTIAL)
                strategy = std::make_unique<TileArrangeSequential>();
            else
                strategy = std::make_unique<TileArrangeNest>();
            strategy->rearrangement(*i_prmArea, i_prmPlace.getMargin(), *i_strctJob);
            return;
        }
        // Outside free location the tiles are stacked at scan 0 from feed 0, each starting a
        // form-feed gap after the end of the one before.
        double y = 0.0;
        for (const QPoint &tile : *tiles) {
            entry->addTile(tile, PtDouble(0.0, y));
            y = _ffNext(JobSizeCalc::getTileSize(i_strctJob.get(), tile).getHeight() + y);
        }
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

// Places only the last tile of the list, below the ones already arranged, and leaves those
// untouched. The caller must have appended the tile to the list first.
void TileDelegator::addPositionTile()
{
    try {
        if (!i_strctJob || i_prmArea == nullptr)
            return;
        const auto entry = i_strctJob->getPositionJob();
        const auto tiles = i_strctJob->getEditParam()->getTilePrintTile();
        if (!entry || !tiles || tiles->isEmpty())
            return;
        const QPoint last = tiles->last();
        double y =
            ArrangementCondition::getTilesArrangementRect(*i_prmArea, i_strctJob.get()).getHeight();
        // The first tile has nothing above it and gets no gap; later ones use the chosen margin in
        // free location and the form-feed gap otherwise.
        if (tiles->size() > 1) {
            if (i_strctJob->getEditParam()->queryTileFreeLocation())
                y = i_prmPlace.getMargin().getHeight() + y;
            else
                y = _ffNext(y);
        }
        entry->addTile(last, PtDouble(0.0, y));
    } catch (...) {
        foundation::SimpleExceptionHandler::handleCurrent();
    }
}

void TileDelegator::clearPositionTile()
{
    if (!i_strctJob)
        return;
    if (const auto entry = i_strctJob->getPositionJob())
        entry->clearTile();
}

} // namespace kelp::editor
