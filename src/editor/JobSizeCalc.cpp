#include "editor/JobSizeCalc.h"

#include "editor/EditJobStructure.h"
#include "editor/EditorControler.h"

#include "jobmodel/XmlEdit.h"
#include "jobmodel/XmlPrint.h"

#include "settings/AbPropModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::RectDouble;
using jobmodel::XmlEdit;

namespace {

enum SizeSide { SizeRight, SizeBottom, SizeLeft, SizeTop };

const XmlEdit *editOf(JobSizeCalc::Job job)
{
    return job ? job->getEditParam() : nullptr;
}

double overOf(JobSizeCalc::Job job, const QPoint &tile, int side)
{
    switch (side) {
    case SizeRight:
        return JobSizeCalc::getTileOverRight(job, tile);
    case SizeBottom:
        return JobSizeCalc::getTileOverBottom(job, tile);
    case SizeLeft:
        return JobSizeCalc::getTileOverLeft(job, tile);
    default:
        return JobSizeCalc::getTileOverTop(job, tile);
    }
}

bool flagOf(const XmlEdit &edit, const QPoint &tile, int side)
{
    switch (side) {
    case SizeRight:
        return edit.getTileRotatedOverlapRight(tile);
    case SizeBottom:
        return edit.getTileRotatedOverlapBottom(tile);
    case SizeLeft:
        return edit.getTileRotatedOverlapLeft(tile);
    default:
        return edit.getTileRotatedOverlapTop(tile);
    }
}

// The overlap of one side of a turned tile, shortened where it would reach beyond the work
// rectangle; 0 where the side carries none.
double tileOver(JobSizeCalc::Job job, const JobSizeCalc::Tile &tile, int side)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr || !tile || !flagOf(*edit, *tile, side))
        return 0.0;
    const RectDouble r = edit->getRotatedTileRect(*tile);
    const RectDouble wr = edit->getRotatedTileWorkRect(*tile);
    const double ov = edit->getTileOverlap().value_or(0.0);
    switch (side) {
    case SizeRight: {
        const double t = r.getX() - ov;
        return wr.getX() > t ? ov - (wr.getX() - t) : ov;
    }
    case SizeBottom: {
        const double t = r.getY() - ov;
        return wr.getY() > t ? ov - (wr.getY() - t) : ov;
    }
    case SizeLeft: {
        const double t = r.getX() + r.getWidth() + ov;
        const double end = wr.getX() + wr.getWidth();
        return t > end ? ov - (t - end) : ov;
    }
    default: {
        const double t = r.getY() + r.getHeight() + ov;
        const double end = wr.getY() + wr.getHeight();
        return t > end ? ov - (t - end) : ov;
    }
    }
}

// The extension of one side beyond its overlap: room for corner marks, the tile number and the
// cut line.
double tileExtend(JobSizeCalc::Job job, const JobSizeCalc::Tile &tile, int side)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr || !tile)
        return 0.0;
    const bool scanSide = side == SizeRight || side == SizeLeft;
    const int farSide = side == SizeRight    ? SizeLeft
                        : side == SizeLeft   ? SizeRight
                        : side == SizeBottom ? SizeTop
                                             : SizeBottom;
    const RectDouble r = edit->getRotatedTileRect(*tile);
    const double len = scanSide ? r.getWidth() : r.getHeight();
    const double ov = edit->getTileOverlap().value_or(0.0);
    double e = 0.0;
    if (ov > 0.0) {
        const double scanOut = edit->getTileRotatedCornerScanOut(*tile);
        const double scanIn = edit->getTileRotatedCornerScanIn(*tile);
        const double feedOut = edit->getTileRotatedCornerFeedOut(*tile);
        const double feedIn = edit->getTileRotatedCornerFeedIn(*tile);
        double out = scanSide ? scanOut : feedOut;
        if (scanOut > 0.0 || scanIn > 0.0 || feedOut > 0.0 || feedIn > 0.0)
            out += JobSizeCalc::CORNER_MARGIN_MM;
        const double in = scanSide ? scanIn : feedIn;
        const bool own = flagOf(*edit, *tile, side);
        const bool far = flagOf(*edit, *tile, farSide);
        const bool cross =
            scanSide ? (flagOf(*edit, *tile, SizeTop) || flagOf(*edit, *tile, SizeBottom))
                     : (flagOf(*edit, *tile, SizeLeft) || flagOf(*edit, *tile, SizeRight));
        const double overOwn = own ? overOf(job, *tile, side) : 0.0;
        const double overFar = far ? overOf(job, *tile, farSide) : 0.0;
        if (cross) {
            e = out;
            double t = in - len;
            if (t > e) {
                if (far)
                    t -= overFar;
                if (own)
                    t -= overOwn;
                if (t > e)
                    e = t;
            }
            if (far) {
                t = in - len;
                if (t > e) {
                    if (own)
                        t -= overOwn;
                    if (t > e)
                        e = t;
                }
            }
        } else if (own) {
            e = std::max(0.0, out - overOwn);
            if (far) {
                const double t = in - len - overFar;
                if (t > e)
                    e = t;
            }
        } else if (far) {
            e = in - len > 0.0 ? in - len : 0.0;
        }
    }
    if (edit->queryTilePrintNumber()) {
        const int rot = edit->queryTileFinalRotate(tile->x() - 1, tile->y() - 1);
        // At which final rotation the number label needs the long or the short room here.
        int longAt = -1, shortAt = -1;
        switch (side) {
        case SizeRight:
            longAt = 0, shortAt = 90;
            break;
        case SizeLeft:
            longAt = 180, shortAt = 270;
            break;
        case SizeBottom:
            longAt = 270, shortAt = 0;
            break;
        default:
            longAt = 90, shortAt = 180;
            break;
        }
        if (rot == longAt) {
            const double room = JobSizeCalc::NUMBER_LONG_MM - len;
            if (room > e)
                e = room;
        } else if (rot == shortAt && e < JobSizeCalc::NUMBER_SHORT_MM) {
            e = JobSizeCalc::NUMBER_SHORT_MM;
        }
    }
    if (edit->queryPrintCutline())
        e = std::max(0.0, e - JobSizeCalc::CUTLINE_EXTEND_MM);
    return e;
}

std::shared_ptr<settings::AbPropModel> modelTable()
{
    return EditorControler::getInstance().getModelProperty();
}

} // namespace

int JobSizeCalc::javaInt(double value)
{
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
    return n / cols + (n % cols != 0 ? 1 : 0);
}

DimDouble JobSizeCalc::getDrawImageJobSize(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    return DimDouble(edit->calcTrimedScanMm(), edit->calcTrimedFeedMm());
}

RectDouble JobSizeCalc::getDrawImageJobRect(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return RectDouble();
    return RectDouble(edit->getTrimRight().value_or(0.0), edit->getTrimBottom().value_or(0.0),
                      edit->calcTrimedScanMm(), edit->calcTrimedFeedMm());
}

DimDouble JobSizeCalc::getJobEdgeSize(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    return DimDouble(edit->calcExtendedScanMm(), edit->calcExtendedFeedMm());
}

DimDouble JobSizeCalc::getJobCutlineSize(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    DimDouble size(edit->calcExtendedScanMm(), edit->calcExtendedFeedMm());
    if (edit->queryPrintCutline()) {
        size.setWidth(size.getWidth() + CUTLINE_MM);
        size.setHeight(size.getHeight() + CUTLINE_MM);
    }
    return size;
}

DimDouble JobSizeCalc::getJobSize(Job job)
{
    return getJobCutlineSize(job);
}

DimDouble JobSizeCalc::getJobOutputSize(const jobmodel::XmlPrint *print, Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    if (job->_getPages() != 1)
        return _getPagesJobSize(print, job);
    if (edit->queryDuplicate() > 1)
        return _getDuplicateSize(job);
    if (edit->queryPaneling() != XmlEdit::IDX_PANEL_OFF)
        return _getPanelJobSize(job);
    return getJobSize(job);
}

DimDouble JobSizeCalc::_getDuplicateSize(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    const int cols = edit->queryDuplicateScanCount();
    if (cols <= 0)
        return DimDouble();
    const int rows = ceilDiv(edit->queryDuplicate(), cols);
    const DimDouble js = getJobSize(job);
    return DimDouble(
        (cols - 1) * edit->getDuplicateMarginScan().value_or(0.0) + cols * js.getWidth(),
        (rows - 1) * edit->getDuplicateMarginFeed().value_or(0.0) + rows * js.getHeight());
}

DimDouble JobSizeCalc::_getPagesJobSize(const jobmodel::XmlPrint *print, Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    const int n = static_cast<int>(job->_getPrintPages(print).size());
    const DimDouble js = getJobSize(job);
    if (edit->queryPageNest()) {
        const int cols = edit->queryPageScanCount();
        if (cols <= 0)
            return DimDouble();
        const int rows = ceilDiv(n, cols);
        return DimDouble(
            cols * js.getWidth() + (cols - 1) * edit->getPageMarginScan().value_or(0.0),
            rows * js.getHeight() + (rows - 1) * edit->getPageMarginFeed().value_or(0.0));
    }
    const int count = edit->queryDuplicate();
    const int cols = edit->queryDuplicateScanCount();
    if (cols <= 0)
        return DimDouble();
    const int rows = ceilDiv(count, cols);
    double scanGaps = 0.0, feedGaps = 0.0;
    if (count > 1) {
        scanGaps = (cols - 1) * edit->getDuplicateMarginScan().value_or(0.0);
        feedGaps = (rows - 1) * edit->getDuplicateMarginFeed().value_or(0.0);
    }
    double f = n * feedGaps;
    if (print != nullptr && print->getSendFfEveryPage().value_or(false)) {
        const auto model = modelTable();
        f = (n - 1) * print->getBeforeMargin().value_or(0.0) + f;
        f = (n - 1) * print->getAfterMargin().value_or(0.0) + f;
        if (model && model->getBoolean(QStringLiteral("O_AfterFeed")))
            f = (n - 1) * print->getAfterFeed().value_or(0.0) + f;
        f = (model ? model->getDouble(QStringLiteral("FF_Margin")) : 0.0) * (n - 1) + f;
    } else {
        f = (n - 1) * edit->getPageMarginFeed().value_or(0.0) + f;
    }
    return DimDouble(cols * js.getWidth() + scanGaps, (rows * n) * js.getHeight() + f);
}

DimDouble JobSizeCalc::_getPanelJobSize(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    if (edit->queryPaneling() == XmlEdit::IDX_PANEL_SEAL) {
        const int count = edit->querySealCounts();
        int cols = edit->querySealScanCounts();
        if (cols <= 0)
            return DimDouble();
        const int rows = ceilDiv(count, cols);
        if (rows == 1)
            cols = count;
        const DimDouble js = getJobSize(job);
        return DimDouble(
            (cols - 1) * edit->getSealMarginScan().value_or(0.0) + cols * js.getWidth(),
            (rows - 1) * edit->getSealMarginFeed().value_or(0.0) + rows * js.getHeight());
    }
    return DimDouble(edit->getPanelScanSize().value_or(0.0),
                     edit->getPanelFeedSize().value_or(0.0));
}

namespace {

// Panels along one axis of the paneled size: whole job lengths, one more for a rest, and for
// the type whose alternate lines are shifted along this axis one more when the shift needs it.
int panelCount(double panelSize, double length, bool shifted, int child, int mother)
{
    if (panelSize == 0.0 || !(length > 0.0))
        return 0;
    int n = JobSizeCalc::javaInt(panelSize / length);
    if (n * length < panelSize)
        ++n;
    if (shifted) {
        if (mother == 0)
            return 0;
        const double offset = length * child / mother;
        if ((n - 1) * length + offset < panelSize)
            ++n;
    }
    return n;
}

} // namespace

int JobSizeCalc::getScanPanelNm(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return 0;
    const int type = edit->queryPaneling();
    if (type == XmlEdit::IDX_PANEL_SEAL)
        return std::max(0, std::min(edit->querySealCounts(), edit->querySealScanCounts()));
    return panelCount(edit->getPanelScanSize().value_or(0.0), getJobSize(job).getWidth(),
                      type == XmlEdit::IDX_PANEL_C, edit->queryPanelOffsetChild(),
                      edit->queryPanelOffsetMother());
}

int JobSizeCalc::getFeedPanelNm(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return 0;
    const int type = edit->queryPaneling();
    if (type == XmlEdit::IDX_PANEL_SEAL)
        return ceilDiv(edit->querySealCounts(), edit->querySealScanCounts());
    return panelCount(edit->getPanelFeedSize().value_or(0.0), getJobSize(job).getHeight(),
                      type == XmlEdit::IDX_PANEL_B, edit->queryPanelOffsetChild(),
                      edit->queryPanelOffsetMother());
}

double JobSizeCalc::getPanelScanOffset(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr || edit->queryPanelOffsetMother() == 0)
        return 0.0;
    return getJobSize(job).getWidth() * edit->queryPanelOffsetChild() /
           edit->queryPanelOffsetMother();
}

double JobSizeCalc::getPanelFeedOffset(Job job)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr || edit->queryPanelOffsetMother() == 0)
        return 0.0;
    return getJobSize(job).getHeight() * edit->queryPanelOffsetChild() /
           edit->queryPanelOffsetMother();
}

namespace {

// One axis of a panel's size: a is the number along this axis, b the number across it; the
// lines shifted along this axis are those with an even b.
double panelLength(bool shiftedType, int a, int b, int count, double offset, double length,
                   double panelSize)
{
    if (shiftedType && b % 2 == 0 && (a == 1 || a == count)) {
        if (a == 1)
            return count == 1 ? panelSize : offset;
        return panelSize - (a - 2) * length - offset;
    }
    if (a == count)
        return panelSize - (a - 1) * length;
    if (shiftedType && b % 2 != 0 && a == count - 1)
        return a * length > panelSize ? panelSize - (a - 1) * length : length;
    return length;
}

} // namespace

DimDouble JobSizeCalc::getPanelSize(Job job, int scanNo, int feedNo)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    const int type = edit->queryPaneling();
    const DimDouble js = getJobSize(job);
    if (type == XmlEdit::IDX_PANEL_SEAL)
        return js;
    const int ns = getScanPanelNm(job);
    const int nf = getFeedPanelNm(job);
    if (ns == 0 || nf == 0)
        return DimDouble();
    return DimDouble(
        panelLength(type == XmlEdit::IDX_PANEL_C, scanNo, feedNo, ns, getPanelScanOffset(job),
                    js.getWidth(), edit->getPanelScanSize().value_or(0.0)),
        panelLength(type == XmlEdit::IDX_PANEL_B, feedNo, scanNo, nf, getPanelFeedOffset(job),
                    js.getHeight(), edit->getPanelFeedSize().value_or(0.0)));
}

DimDouble JobSizeCalc::getDrawImagePanelSize(Job job, int scanNo, int feedNo)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return DimDouble();
    const int type = edit->queryPaneling();
    const DimDouble ps = getPanelSize(job, scanNo, feedNo);
    const DimDouble dj = getDrawImageJobSize(job);
    auto fit = [](double value, double drawn) {
        if (drawn < value)
            return drawn;
        return value < 0.0 ? 0.0 : value;
    };
    double width;
    if (type == XmlEdit::IDX_PANEL_C && feedNo % 2 == 0 && scanNo == 1) {
        const double so = getPanelScanOffset(job);
        const double edgeLeft = edit->getEdgeLeft().value_or(0.0);
        width = so - ps.getWidth() < edgeLeft ? ps.getWidth() - (edgeLeft - (so - ps.getWidth()))
                                              : ps.getWidth();
    } else {
        width = ps.getWidth() - edit->getEdgeRight().value_or(0.0);
    }
    double height;
    if (type == XmlEdit::IDX_PANEL_B && scanNo % 2 == 0 && feedNo == 1) {
        const double fo = getPanelFeedOffset(job);
        const double edgeTop = edit->getEdgeTop().value_or(0.0);
        height = fo - ps.getHeight() < edgeTop ? ps.getHeight() - (edgeTop - (fo - ps.getHeight()))
                                               : ps.getHeight();
    } else {
        height = ps.getHeight() - edit->getEdgeBottom().value_or(0.0);
    }
    return DimDouble(fit(width, dj.getWidth()), fit(height, dj.getHeight()));
}

RectDouble JobSizeCalc::getDrawImagePanelRect(Job job, int scanNo, int feedNo)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr)
        return RectDouble();
    const int type = edit->queryPaneling();
    const DimDouble ds = getDrawImagePanelSize(job, scanNo, feedNo);
    const DimDouble scale = edit->getScale().value_or(DimDouble());
    double x = edit->getTrimRight().value_or(0.0);
    if (type == XmlEdit::IDX_PANEL_C && feedNo % 2 == 0 && scanNo == 1) {
        const double so = getPanelScanOffset(job);
        x = scale.getWidth() -
            ((ds.getWidth() - (edit->getEdgeLeft().value_or(0.0) - (so - ds.getWidth()))) +
             edit->getTrimLeft().value_or(0.0));
    }
    double y = edit->getTrimBottom().value_or(0.0);
    if (type == XmlEdit::IDX_PANEL_B && scanNo % 2 == 0 && feedNo == 1) {
        const double fo = getPanelFeedOffset(job);
        y = scale.getHeight() -
            ((ds.getHeight() - (edit->getEdgeTop().value_or(0.0) - (fo - ds.getHeight()))) +
             edit->getTrimTop().value_or(0.0));
    }
    return RectDouble(x, y, ds.getWidth(), ds.getHeight());
}

double JobSizeCalc::getTileOverRight(Job job, Tile tile)
{
    return tileOver(job, tile, SizeRight);
}

double JobSizeCalc::getTileOverBottom(Job job, Tile tile)
{
    return tileOver(job, tile, SizeBottom);
}

double JobSizeCalc::getTileOverLeft(Job job, Tile tile)
{
    return tileOver(job, tile, SizeLeft);
}

double JobSizeCalc::getTileOverTop(Job job, Tile tile)
{
    return tileOver(job, tile, SizeTop);
}

RectDouble JobSizeCalc::getDrawImageTileRect(Job job, Tile tile)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr || !tile)
        return RectDouble();
    RectDouble r = edit->getRotatedTileRect(*tile);
    // An overlap of a side whose flag is off is 0, so every side can be applied.
    const double top = getTileOverTop(job, tile);
    const double left = getTileOverLeft(job, tile);
    const double bottom = getTileOverBottom(job, tile);
    const double right = getTileOverRight(job, tile);
    r.setHeight(r.getHeight() + top);
    r.setWidth(r.getWidth() + left);
    r.setY(r.getY() - bottom);
    r.setHeight(r.getHeight() + bottom);
    r.setX(r.getX() - right);
    r.setWidth(r.getWidth() + right);
    return r;
}

DimDouble JobSizeCalc::getDrawImageTileSize(Job job, Tile tile)
{
    if (editOf(job) == nullptr || !tile)
        return DimDouble();
    const RectDouble r = getDrawImageTileRect(job, tile);
    return DimDouble(r.getWidth(), r.getHeight());
}

DimDouble JobSizeCalc::getTileCutlineSize(Job job, Tile tile)
{
    const XmlEdit *edit = editOf(job);
    if (edit == nullptr || !tile)
        return DimDouble();
    DimDouble size = getDrawImageTileSize(job, tile);
    if (edit->queryPrintCutline()) {
        size.setWidth(size.getWidth() + CUTLINE_MM);
        size.setHeight(size.getHeight() + CUTLINE_MM);
    }
    return size;
}

double JobSizeCalc::getTileExtendRight(Job job, Tile tile)
{
    return tileExtend(job, tile, SizeRight);
}

double JobSizeCalc::getTileExtendBottom(Job job, Tile tile)
{
    return tileExtend(job, tile, SizeBottom);
}

double JobSizeCalc::getTileExtendLeft(Job job, Tile tile)
{
    return tileExtend(job, tile, SizeLeft);
}

double JobSizeCalc::getTileExtendTop(Job job, Tile tile)
{
    return tileExtend(job, tile, SizeTop);
}

DimDouble JobSizeCalc::getTileExtendSize(Job job, Tile tile)
{
    if (editOf(job) == nullptr || !tile)
        return DimDouble();
    DimDouble size = getTileCutlineSize(job, tile);
    size.setWidth(size.getWidth() + getTileExtendRight(job, tile) + getTileExtendLeft(job, tile));
    size.setHeight(size.getHeight() + getTileExtendBottom(job, tile) + getTileExtendTop(job, tile));
    return size;
}

} // namespace kelp::editor
