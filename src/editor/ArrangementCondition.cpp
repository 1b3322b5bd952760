/*
 * Turns stored offsets and computed sizes into rectangles on the media and unites them into the
 * space a layout takes. An offset refers to a block's anchor: its start edge, centre or end edge,
 * by the place policy of each axis. The policies, print area and origin are read into a Place, and
 * a corner is the offset minus the anchor, so whoever stores offsets must use the same anchors.
 * Start offsets follow the same policies but are measured from the origin.
 */
#include "editor/ArrangementCondition.h"

#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/AbXmlArea.h"
#include "jobmodel/PositionJob.h"
#include "jobmodel/PositionTile.h"
#include "jobmodel/XmlEdit.h"

#include <algorithm>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;
using foundation::RectDouble;

// Works with far edges, so a gap between the two is covered as well: x 0 to 10 and x 30 to 50 give
// x 0, width 50. A rectangle without size still counts as a point and stretches the result to it.
RectDouble ArrangementCondition::unite(const RectDouble &a, const RectDouble &b)
{
    const double x1 = std::min(a.getX(), b.getX());
    const double y1 = std::min(a.getY(), b.getY());
    const double x2 = std::max(a.getX() + a.getWidth(), b.getX() + b.getWidth());
    const double y2 = std::max(a.getY() + a.getHeight(), b.getY() + b.getHeight());
    return RectDouble(x1, y1, x2 - x1, y2 - y1);
}

ArrangementCondition::Place ArrangementCondition::_getPlace(const jobmodel::AbXmlArea &area)
{
    Place place;
    place.iPolicyScan = area.queryPlacePolicyScan();
    place.iPolicyFeed = area.queryPlacePolicyFeed();
    // Without a stored print area both sizes come from an empty rectangle, and startOffset then
    // treats a block of any positive size as larger than the area.
    const RectDouble printArea = area.queryPrintArea().value_or(RectDouble());
    place.dAreaWidth = printArea.getWidth();
    place.dAreaHeight = printArea.getHeight();
    // No origin stored: no scan origin, and the feed starts at the area's start.
    const PtDouble origin =
        area.getOrgPosition().value_or(PtDouble(jobmodel::AbXmlArea::NONE_MM, 0.0));
    place.dOrgX = origin.getX();
    place.dOrgY = origin.getY();
    return place;
}

double ArrangementCondition::Place::anchorScan(double width) const
{
    // Centring needs a scan origin; without one the anchor is the start edge, just as
    // _getStartScanOffset falls back to the start rule. Change both together, or offsets and
    // corners stop matching.
    if (iPolicyScan == jobmodel::AbXmlArea::POLICY_CENTER && hasScanOrigin())
        return width / 2;
    return iPolicyScan == jobmodel::AbXmlArea::POLICY_END ? width : 0.0;
}

double ArrangementCondition::Place::anchorFeed(double height) const
{
    // Unlike the scan axis, centring applies here even when no origin is stored, as the feed
    // origin is then 0.
    if (iPolicyFeed == jobmodel::AbXmlArea::POLICY_CENTER)
        return height / 2;
    return iPolicyFeed == jobmodel::AbXmlArea::POLICY_END ? height : 0.0;
}

namespace {

// The result is the block's start edge measured from the origin, so -o is the area's start and
// area - o its end. With the origin inside the area, a block that fits is put at the origin by its
// policy and shifted only as far as needed to stay inside.
double startOffset(bool centre, bool end, double size, double area, double o)
{
    if (centre) {
        // The excess is split evenly over both sides: size 120, area 100 and o 50 give -60, 10
        // before the area's start.
        if (size > area)
            return 0.0 - ((size - area) / 2 + o);
        const double r = area - o;
        const double h = size / 2;
        // The far half does not fit behind the origin, so the block moves back to the area's end:
        // area 100, o 90 and size 40 give -30, a block from -30 to 10.
        if (h > r)
            return (0.0 - h) - (h - r);
        // The near half does not fit before the origin; the sum comes to -o, the area's start.
        if (o < h)
            return (0.0 - h) + (h - o);
        return 0.0 - h;
    }
    if (end) {
        // The end edge stays on the area's end and the whole excess lies before its start.
        if (size > area)
            return 0.0 - ((size - area) + o);
        if (o < size)
            return (0.0 - size) + (size - o);
        return 0.0 - size;
    }
    if (size > area)
        return 0.0 - o;
    const double r = area - o;
    // The sum comes to r - size: area 100, o 80 and size 30 give -10, so the block ends at the
    // area's end, 20.
    if (r < size)
        return (0.0 - size / 2) - (size / 2 - r);
    return 0.0;
}

} // namespace

double ArrangementCondition::_getStartScanOffset(const Place &place, double width)
{
    // The marker for a missing origin must not enter the sums as a position, so 0 replaces it.
    const double o = place.hasScanOrigin() ? place.dOrgX : 0.0;
    return startOffset(
        place.iPolicyScan == jobmodel::AbXmlArea::POLICY_CENTER && place.hasScanOrigin(),
        place.iPolicyScan == jobmodel::AbXmlArea::POLICY_END, width, place.dAreaWidth, o);
}

double ArrangementCondition::_getStartFeedOffset(const Place &place, double height)
{
    return startOffset(place.iPolicyFeed == jobmodel::AbXmlArea::POLICY_CENTER,
                       place.iPolicyFeed == jobmodel::AbXmlArea::POLICY_END, height,
                       place.dAreaHeight, place.dOrgY);
}

PtDouble ArrangementCondition::_getJobPosition(const jobmodel::AbXmlArea &area,
                                               const DimDouble &size, const PtDouble &offset)
{
    const Place place = _getPlace(area);
    // With both policies centred and a scan origin, offset (100, 80) and size 40 by 20 give the
    // corner (80, 70).
    return PtDouble(offset.getX() - place.anchorScan(size.getWidth()),
                    offset.getY() - place.anchorFeed(size.getHeight()));
}

RectDouble ArrangementCondition::_getJobArrangementRect(const jobmodel::XmlPrint *print,
                                                        const jobmodel::AbXmlArea &area,
                                                        const EditJobStructure *job)
{
    if (job == nullptr)
        return RectDouble();
    const DimDouble size = JobSizeCalc::getJobOutputSize(print, job);
    const auto entry = job->getPositionJob();
    // A job with no entry or offset keeps its full size and is placed from the default point,
    // whereas an unplaced tile yields an empty rectangle.
    const PtDouble offset = entry ? entry->getOffset().value_or(PtDouble()) : PtDouble();
    const PtDouble corner = _getJobPosition(area, size, offset);
    return RectDouble(corner.getX(), corner.getY(), size.getWidth(), size.getHeight());
}

RectDouble ArrangementCondition::_getTileArrangementRect(const jobmodel::AbXmlArea &area,
                                                         const EditJobStructure *job,
                                                         const QPoint &tile)
{
    if (job == nullptr)
        return RectDouble();
    const auto entry = job->getPositionJob();
    const auto placed = entry ? entry->getPosition(tile) : nullptr;
    if (placed == nullptr)
        return RectDouble();
    const DimDouble size = JobSizeCalc::getTileSize(job, tile);
    const PtDouble corner = _getJobPosition(area, size, placed->getOffset().value_or(PtDouble()));
    return RectDouble(corner.getX(), corner.getY(), size.getWidth(), size.getHeight());
}

RectDouble ArrangementCondition::_getTilesArrangementRect(const jobmodel::AbXmlArea &area,
                                                          const EditJobStructure *job)
{
    if (job == nullptr)
        return RectDouble();
    const QList<QPoint> tiles = job->getEditParam()->getTilePrintTile().value_or(QList<QPoint>());
    // Stays unset until the first tile, because starting from an empty rectangle would pull the
    // union to its corner.
    std::optional<RectDouble> united;
    for (const QPoint &tile : tiles) {
        const RectDouble rect = _getTileArrangementRect(area, job, tile);
        united = united ? unite(*united, rect) : rect;
    }
    return united.value_or(RectDouble());
}

std::optional<RectDouble>
ArrangementCondition::_getJobsArrangementRect(const jobmodel::XmlPrint *print,
                                              const jobmodel::AbXmlArea &area, const JobList &jobs,
                                              const std::optional<QStringList> &names)
{
    std::optional<RectDouble> united;
    for (const auto &job : jobs) {
        // The names are the jobs to leave out.
        if (!job || (names && names->contains(job->getSubDir())))
            continue;
        const RectDouble rect = _getJobArrangementRect(print, area, job.get());
        united = united ? unite(*united, rect) : rect;
    }
    return united;
}

namespace {

// Such a job is measured as one block by its output size, even when it is also tiled.
bool isSpecialLayout(const EditJobStructure &job)
{
    const jobmodel::XmlEdit *edit = job.getEditParam();
    return job._getPages() != 1 || edit->queryDuplicate() > 1 ||
           edit->queryPaneling() != jobmodel::XmlEdit::IDX_PANEL_OFF;
}

} // namespace

RectDouble ArrangementCondition::getArrangementRect(const jobmodel::XmlPrint *print,
                                                    const jobmodel::AbXmlArea &area,
                                                    const JobList &jobs)
{
    if (jobs.isEmpty() || !jobs.first())
        return RectDouble();
    // The first job alone decides how the layout is measured; later jobs count only when it is
    // neither special nor tiled.
    const EditJobStructure *first = jobs.first().get();
    if (isSpecialLayout(*first))
        return _getJobArrangementRect(print, area, first);
    if (first->getEditParam()->queryTiling())
        return _getTilesArrangementRect(area, first);
    return _getJobsArrangementRect(print, area, jobs, std::nullopt).value_or(RectDouble());
}

RectDouble ArrangementCondition::getArrangementRect(const jobmodel::XmlPrint *print,
                                                    const jobmodel::AbXmlArea &area,
                                                    const EditJobStructure *job)
{
    if (job == nullptr)
        return RectDouble();
    // Keeps the precedence of the list version: pages, copies and paneling come before tiling.
    if (!isSpecialLayout(*job) && job->getEditParam()->queryTiling())
        return _getTilesArrangementRect(area, job);
    return _getJobArrangementRect(print, area, job);
}

} // namespace kelp::editor
