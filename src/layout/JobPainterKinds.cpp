// The painters of copies, pages and panels share the unit drawing of the plain painter
// and differ in their units; they are defined together.
#include "layout/JobPainterDuplicate.h"
#include "layout/JobPainterPages.h"
#include "layout/JobPainterPanel.h"

#include "layout/JobAffineMoveDuplicate.h"
#include "layout/JobAffineMovePages.h"
#include "layout/JobAffineMovePanel.h"
#include "layout/JobDrawer.h"

#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/XmlEdit.h"

#include "gui/StrategicCanvas.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelp::layout {

using editor::JobSizeCalc;
using foundation::DimDouble;

namespace {

// A frame of the job's whole output whose right and bottom edges are those of the first unit.
QRectF wholeFrom(const QRectF &first, const QSizeF &whole)
{
    // The frame reaches left and up from the first unit, so the other units count as lying on
    // those sides. With a first unit from x 80 to 100 and an output 60 wide, the frame runs from
    // 100 - 60 = 40 to 100.
    return QRectF(first.x() + first.width() - whole.width(),
                  first.y() + first.height() - whole.height(), whole.width(), whole.height());
}

// The part of the canvas a painter draws into, in its drawing coordinates.
QRectF visibleArea(const gui::StrategicCanvas &viewer)
{
    // Only the size of the draw area is taken, not its place on the canvas: in drawing coordinates
    // the visible part starts at (0, 0) with or without a clip.
    return QRectF(QPointF(0, 0), QSizeF(viewer.isUseClip() ? viewer.getDrawArea().size()
                                                             : viewer.getSize()));
}

// Indexes from 1, both ends included.
struct Span {
    // The defaults make an empty span: the last index lies below the first, so a loop from one to
    // the other does not run at all.
    int iFirst = 1;
    int iLast = 0;
};

// A step component that rounding alone made (dots).
bool noStep(double dots)
{
    // The absolute value matters because steps may be negative, where units run left or up.
    return std::abs(dots) < 1e-6;
}

// Of count units in a row, each one step further than the one before from the first unit's
// rectangle, the indexes that may meet area: one more on either side, for the shifted columns
// and rows of paneling and the shorter last units.

Span visibleSpan(const QRectF &first, const QPointF &step, const QRectF &area, int count)
{
    // An empty span also keeps count - 1 below from giving a negative upper bound to the clamps.
    if (count <= 0)
        return {};
    // Units that do not move lie on one another: the first stands for them all.
    if (noStep(step.x()) && noStep(step.y()))
        return {1, 1};
    // A unit meets the area only where it meets it along the axis it moves most on.
    const bool across = std::abs(step.x()) >= std::abs(step.y());
    // d keeps its sign. Unit k (from 0) lies between lo + k * d and hi + k * d, so it meets the
    // area while k lies between e1 and e2; a negative d swaps the two, hence the min and max
    // below. With a first unit from 90 to 100, d = -10 and an area from 35 to 52, e1 is 6.5 and e2
    // is 3.8.
    const double d = across ? step.x() : step.y();
    const double lo = across ? first.left() : first.top();
    const double hi = across ? first.right() : first.bottom();
    const double e1 = ((across ? area.left() : area.top()) - hi) / d;
    const double e2 = ((across ? area.right() : area.bottom()) - lo) / d;
    // A NaN or an infinity must not reach the clamps and the conversion to int; the first unit
    // then stands for the row.
    if (!std::isfinite(e1) || !std::isfinite(e2))
        return {1, 1};
    const double last = double(count - 1);
    // Clamping while still in double keeps a huge quotient from overflowing the int. For 3.8 and
    // 6.5 out of ten units, from is 3 - 1 = 2 and to is 7 + 1 = 8, so the span is 3 to 9. An area
    // beside the whole row still gives an end unit, not an empty span, so callers must test each
    // rectangle themselves.
    const double from = std::clamp(std::floor(std::min(e1, e2)) - 1.0, 0.0, last);
    const double to = std::clamp(std::ceil(std::max(e1, e2)) + 1.0, 0.0, last);
    return {int(from) + 1, int(to) + 1};
}

// The spans of a grid whose steps across and along are each parallel to one axis and not the
// same one; otherwise every column and row.
std::pair<Span, Span> visibleGrid(const QRectF &first, const QPointF &columnStep,
                                  const QPointF &rowStep, const QRectF &area, int columns,
                                  int rows)
{
    // A zero step, as for a single column or row, counts as parallel to either axis, so it does
    // not prevent narrowing as long as the other step follows one axis.
    const bool crossed = (noStep(columnStep.y()) && noStep(rowStep.x())) ||
                         (noStep(columnStep.x()) && noStep(rowStep.y()));
    // When both steps move units along the same axis, or one runs aslant, a unit's place on an
    // axis depends on column and row together, and two separate spans could miss units. The full
    // grid costs more but leaves none out.
    if (!crossed)
        return {Span{1, columns}, Span{1, rows}};
    // Spans measured on the first column and row hold for the others too, since moving along one
    // axis leaves the place on the other unchanged.
    return {visibleSpan(first, columnStep, area, columns),
            visibleSpan(first, rowStep, area, rows)};
}

} // namespace

// Copies.

JobPainterDuplicate::JobPainterDuplicate(const jobmodel::XmlPrint *print,
                                         const jobmodel::AbXmlArea *area, JobPtr job)
    : JobPainter(print, area, job, std::make_unique<JobAffineMoveDuplicate>(job, area, print))
{
}

// The cast is unchecked and rests on the constructor above, which hands this very type to the base
// as the move transform.
JobAffineMoveDuplicate &JobPainterDuplicate::_move() const
{
    return static_cast<JobAffineMoveDuplicate &>(*i_afnMove);
}

// More than a query: it leaves the shared move transform set to this copy, and whatever is drawn
// or measured next uses that copy. The transform is given the size of the drawing image, while the
// returned rectangle has the size of the job. Copies count from 1.
QRectF JobPainterDuplicate::_getRect(int number, const gui::StrategicCanvas &viewer)
{
    _setTransformSize(JobSizeCalc::getDrawImageJobSize(i_strctEditJob.get()));
    _move().setDuplicateNumber(number);
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getJobSize(i_strctEditJob.get())));
}

// Copy 1 is measured in both cases, since the frame of the whole output hangs on its right and
// bottom edges.
QRectF JobPainterDuplicate::getJobRect(bool whole, const gui::StrategicCanvas &viewer)
{
    const QRectF first = _getRect(1, viewer);
    if (!whole)
        return first;
    return wholeFrom(first, _toDots(viewer, JobSizeCalc::getJobOutputSize(
                                                i_prmPrint, i_strctEditJob.get())));
}

// Measuring the steps moves the transform to other copies, so callers call _getRect again for each
// copy before they use it. The result is a rough choice that may hold copies outside the area, and
// it is empty when there is no job or no edit.
QList<int> JobPainterDuplicate::_getCopiesIn(const QRectF &area,
                                              const gui::StrategicCanvas &viewer)
{
    QList<int> copies;
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return copies;
    const int count = edit->queryDuplicate();
    if (count <= 0)
        return copies;
    // Copies fill rows of the scan count; only those that may meet the area are looked at.
    const int columns = edit->queryDuplicateScanCount() > 0
                            ? std::min(edit->queryDuplicateScanCount(), count)
                            : count;
    // Seven copies at three to a row make three rows, the last one short. A scan count of 0 or
    // less puts all copies in one row; count is above 0 here, so columns is at least 1 and the
    // division is sound.
    const int rows = JobSizeCalc::ceilDiv(count, columns);
    const QRectF first = _getRect(1, viewer);
    // The steps are read off placed copies, so they follow whatever the move transform does
    // between copies. Copy 2 is the next in the row and copy columns + 1 starts the second row.
    // With one column, copy 2 already belongs to the next row, so the column step stays zero.
    const QPointF columnStep =
        columns > 1 ? _getRect(2, viewer).topLeft() - first.topLeft() : QPointF();
    const QPointF rowStep =
        rows > 1 ? _getRect(columns + 1, viewer).topLeft() - first.topLeft() : QPointF();
    const auto [across, along] = visibleGrid(first, columnStep, rowStep, area, columns, rows);
    for (int row = along.iFirst; row <= along.iLast; ++row) {
        for (int column = across.iFirst; column <= across.iLast; ++column) {
            // Numbers run along the rows: at three to a row, row 3, column 2 is 2 * 3 + 2 = 8,
            // which is past the end of seven copies and ends that short row. The 64-bit product
            // keeps a count near the int limit from overflowing.
            const qint64 number = qint64(row - 1) * columns + column;
            if (number > count)
                break;
            copies.append(int(number));
        }
    }
    return copies;
}

// Every copy that passes the area test is drawn as a full unit with image 1, the first and the
// further ones alike.
void JobPainterDuplicate::_execute(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    for (int n : _getCopiesIn(visibleArea(viewer), viewer)) {
        // This call must stay ahead of _drawUnit even if rect were not needed, because _drawUnit
        // draws the unit the transform was last set to.
        const QRectF rect = _getRect(n, viewer);
        if (_checkDrawArea(viewer, rect))
            _drawUnit(viewer, graphics, 1);
    }
}

// Kind and folder are filled in even when nothing is hit, so callers must look at bHit before they
// use the numbers.
SearchResult JobPainterDuplicate::searchPoint(const gui::StrategicCanvas &viewer,
                                              const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Duplicate;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return result;
    const QPointF at = _toDrawPoint(viewer, point);
    // The point is passed as an area of no size: the span arithmetic reads only its edges, which
    // then coincide. The exact test follows on each candidate.
    for (int n : _getCopiesIn(QRectF(at, QSizeF(0, 0)), viewer)) {
        if (_getRect(n, viewer).contains(at)) {
            result.bHit = true;
            // False for copy 1 alone; a hit on another copy counts as a hit on the whole.
            result.bWhole = n != 1;
            result.iFirst = n;
            break;
        }
    }
    return result;
}

// Pages.

JobPainterPages::JobPainterPages(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                                 JobPtr job)
    : JobPainter(print, area, job, std::make_unique<JobAffineMovePages>(job, area, print))
{
}

JobAffineMovePages &JobPainterPages::_move() const
{
    return static_cast<JobAffineMovePages &>(*i_afnMove);
}

// Sets both page and copy before the position is read, since both stay in the transform from the
// call before. page is the place among the printed pages, not the page number of the document.
QRectF JobPainterPages::_getRect(int page, int copy, const gui::StrategicCanvas &viewer)
{
    _setTransformSize(JobSizeCalc::getDrawImageJobSize(i_strctEditJob.get()));
    _move().setPageNumber(page);
    _move().setDuplicateNumber(copy);
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getJobSize(i_strctEditJob.get())));
}

QRectF JobPainterPages::getJobRect(bool whole, const gui::StrategicCanvas &viewer)
{
    const QRectF first = _getRect(1, 1, viewer);
    if (!whole)
        return first;
    return wholeFrom(first, _toDots(viewer, JobSizeCalc::getJobOutputSize(
                                                i_prmPrint, i_strctEditJob.get())));
}

// Unlike the copies painter, this one walks every pair of page and copy and leaves the narrowing
// to _checkDrawArea, so its cost grows with pages times copies.
void JobPainterPages::_execute(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    const QList<int> pages = i_strctEditJob->getPrintPages(i_prmPrint);
    const int copies = edit->queryDuplicate();
    // p gives the place and pages[p - 1] the image: with pages 2 and 5 to print, p = 2 takes the
    // second place and shows page 5.
    for (int p = 1; p <= pages.size(); ++p) {
        for (int c = 1; c <= copies; ++c) {
            const QRectF rect = _getRect(p, c, viewer);
            if (_checkDrawArea(viewer, rect))
                _drawUnit(viewer, graphics, pages[p - 1]);
        }
    }
}

SearchResult JobPainterPages::searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Pages;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const jobmodel::XmlEdit *edit = i_strctEditJob ? i_strctEditJob->getEditParam() : nullptr;
    if (edit == nullptr)
        return result;
    const QPointF at = _toDrawPoint(viewer, point);
    const int pages = static_cast<int>(i_strctEditJob->getPrintPages(i_prmPrint).size());
    const int copies = edit->queryDuplicate();
    // The same order as in drawing, all copies of a page before the next page; where units
    // overlap, the one drawn earlier is reported.
    for (int p = 1; p <= pages; ++p) {
        for (int c = 1; c <= copies; ++c) {
            if (_getRect(p, c, viewer).contains(at)) {
                result.bHit = true;
                result.bWhole = !(p == 1 && c == 1);
                result.iFirst = p;
                result.iSecond = c;
                return result;
            }
        }
    }
    return result;
}

// Panels.

JobPainterPanel::JobPainterPanel(const jobmodel::XmlPrint *print, const jobmodel::AbXmlArea *area,
                                 JobPtr job)
    : JobPainter(print, area, job, std::make_unique<JobAffineMovePanel>(job, area, print))
{
}

JobAffineMovePanel &JobPainterPanel::_move() const
{
    return static_cast<JobAffineMovePanel &>(*i_afnMove);
}

// Panels may differ in size, so image size and rectangle are both asked for this panel. The
// transform also needs the panel counts of the full grid to place it, and it stays set to this
// panel afterwards.
QRectF JobPainterPanel::_getRect(int scan, int feed, const gui::StrategicCanvas &viewer)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    _setTransformSize(JobSizeCalc::getDrawImagePanelSize(job, scan, feed));
    _move().setPanelNm(JobSizeCalc::getScanPanelNm(job), JobSizeCalc::getFeedPanelNm(job), scan,
                       feed);
    const foundation::PtDouble at = i_afnMove->getPosition(viewer);
    return QRectF(QPointF(at.getX(), at.getY()),
                  _toDots(viewer, JobSizeCalc::getPanelSize(job, scan, feed)));
}

QRectF JobPainterPanel::getJobRect(bool whole, const gui::StrategicCanvas &viewer)
{
    const QRectF first = _getRect(1, 1, viewer);
    if (!whole)
        return first;
    return wholeFrom(first, _toDots(viewer, JobSizeCalc::getJobOutputSize(
                                                i_prmPrint, i_strctEditJob.get())));
}

// The full grid without an area test, so it needs no canvas and leaves the transform alone.
QList<QPoint> JobPainterPanel::getDrawnPanels() const
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    return _getDrawnPanels(1, JobSizeCalc::getScanPanelNm(job), 1,
                           JobSizeCalc::getFeedPanelNm(job));
}

// Leaves the transform on whichever panel was measured last, so callers set it again through
// _getRect for each panel they use.
QList<QPoint> JobPainterPanel::_getPanelsIn(const QRectF &area, const gui::StrategicCanvas &viewer)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const int m = JobSizeCalc::getScanPanelNm(job);
    const int n = JobSizeCalc::getFeedPanelNm(job);
    if (m <= 0 || n <= 0)
        return {};
    // Panels lie in a grid of rows: only those that may meet the area are looked at. The
    // shifted types move every second column or row, so the step is taken over two.
    const QRectF first = _getRect(1, 1, viewer);
    // If column 3 lies 200 dots left of column 1, the step is (-100, 0), even when column 2 is
    // shifted 50 dots down. With only two columns such a shift stays in the step, which then runs
    // aslant, and visibleGrid returns every panel.
    const QPointF scanStep = m > 2   ? (_getRect(3, 1, viewer).topLeft() - first.topLeft()) / 2.0
                             : m > 1 ? _getRect(2, 1, viewer).topLeft() - first.topLeft()
                                     : QPointF();
    const QPointF feedStep = n > 2   ? (_getRect(1, 3, viewer).topLeft() - first.topLeft()) / 2.0
                             : n > 1 ? _getRect(1, 2, viewer).topLeft() - first.topLeft()
                                     : QPointF();
    const auto [across, along] = visibleGrid(first, scanStep, feedStep, area, m, n);
    return _getDrawnPanels(across.iFirst, across.iLast, along.iFirst, along.iLast);
}

QList<QPoint> JobPainterPanel::_getDrawnPanels(int scanFirst, int scanLast, int feedFirst,
                                               int feedLast) const
{
    QList<QPoint> panels;
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    if (edit == nullptr)
        return panels;
    const int type = edit->queryPaneling();
    // The counts of the full grid are needed besides the given span: the seal number and the tests
    // for the last row and column refer to the whole grid.
    const int m = JobSizeCalc::getScanPanelNm(job);
    const int n = JobSizeCalc::getFeedPanelNm(job);
    const DimDouble js = JobSizeCalc::getJobSize(job);
    for (int f = feedFirst; f <= feedLast; ++f) {
        // Panel numbers (f - 1) * m + s only grow in this order, even within a partial span, so
        // the first one past the seal count may end the list. With m = 4 and 6 seals, panel (3, 2)
        // has number 7 and stops it.
        for (int s = scanFirst; s <= scanLast; ++s) {
            // A seal job ends at its seal count.
            if (type == jobmodel::XmlEdit::IDX_PANEL_SEAL &&
                edit->querySealCounts() < qint64(f - 1) * m + s)
                return panels;
            // In the last row the odd columns lose their panel when the rows before already fill
            // the feed size. With a job 50 high, a size of 200 and n = 5, 4 * 50 reaches 200, so
            // columns 1, 3 and so on end at row 4 while the even ones keep row 5.
            if (type == jobmodel::XmlEdit::IDX_PANEL_B && f == n && s % 2 == 1 &&
                (f - 1) * js.getHeight() >= edit->getPanelFeedSize().value_or(0.0))
                continue;
            // The same rule turned by a quarter: in the last column the odd rows lose their panel
            // once the columns before it fill the scan size.
            if (type == jobmodel::XmlEdit::IDX_PANEL_C && s == m && f % 2 == 1 &&
                (s - 1) * js.getWidth() >= edit->getPanelScanSize().value_or(0.0))
                continue;
            panels.append(QPoint(s, f));
        }
    }
    return panels;
}

void JobPainterPanel::_execute(const gui::StrategicCanvas &viewer, QPainter &graphics)
{
    const editor::EditJobStructure *job = i_strctEditJob.get();
    const jobmodel::XmlEdit *edit = job ? job->getEditParam() : nullptr;
    if (edit == nullptr)
        return;
    for (const QPoint &panel : _getPanelsIn(visibleArea(viewer), viewer)) {
        const QRectF rect = _getRect(panel.x(), panel.y(), viewer);
        if (!_checkDrawArea(viewer, rect))
            continue;
        // Boxes need only the rectangle; the image and edge band below belong to panel (1, 1)
        // alone.
        if (panel != QPoint(1, 1)) {
            i_drawerJob->drawSimplicity(viewer, graphics, rect);
            continue;
        }
        // Relies on the _getRect call above having left the transform on panel (1, 1).
        graphics.setTransform(_createAffine(viewer));
        i_drawerJob->drawPartial(viewer, graphics, 1,
                                 JobSizeCalc::getDrawImagePanelRect(job, 1, 1));
        // The edge rectangles are already in drawing coordinates; with the image transform still
        // set they would be transformed a second time.
        graphics.resetTransform();
        if (edit->queryEdgeExtending()) {
            const foundation::PtDouble outer = i_afnMove->getEdgePosition(viewer);
            const foundation::PtDouble inner = i_afnMove->getDrawImagePosition(viewer);
            i_drawerJob->drawEdge(
                viewer, graphics,
                QRectF(QPointF(outer.getX(), outer.getY()),
                       _toDots(viewer, JobSizeCalc::getPanelEdgeSize(job, 1, 1))),
                QRectF(QPointF(inner.getX(), inner.getY()),
                       _toDots(viewer, JobSizeCalc::getDrawImagePanelSize(job, 1, 1))));
        }
    }
}

SearchResult JobPainterPanel::searchPoint(const gui::StrategicCanvas &viewer, const QPointF &point)
{
    SearchResult result;
    result.eKind = SearchResult::Kind::Panel;
    result.sSubDir = i_strctEditJob ? i_strctEditJob->getSubDir() : QString();
    const QPointF at = _toDrawPoint(viewer, point);
    // Only drawn panels are candidates, so a point on a left-out panel or past the seal count hits
    // nothing.
    for (const QPoint &panel : _getPanelsIn(QRectF(at, QSizeF(0, 0)), viewer)) {
        if (_getRect(panel.x(), panel.y(), viewer).contains(at)) {
            result.bHit = true;
            result.bWhole = panel != QPoint(1, 1);
            result.iFirst = panel.x();
            result.iSecond = panel.y();
            break;
        }
    }
    return result;
}

} // namespace kelp::layout
