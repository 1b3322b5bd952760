/*
 * Stacks the tiles along the feed: a first pass finds the widest tile and the total height, from
 * which the start offsets come, and a second adds each tile to the layout entry. Entries already
 * there are kept, so the caller clears them first.
 */
#include "editor/TileArrangeSequential.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

#include <algorithm>

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

void TileArrangeSequential::rearrangement(const jobmodel::AbXmlArea &area, const DimDouble &margin,
                                          EditJobStructure &job)
{
    const auto tiles = job.getEditParam()->getTilePrintTile();
    const auto entry = job.getPositionJob();
    if (!tiles || !entry)
        return;
    const ArrangementCondition::Place place = ArrangementCondition::_getPlace(area);
    const QList<DimDouble> sizes = JobSizeCalc::getTileSizes(&job, *tiles);
    double widest = 0.0, height = 0.0;
    for (const DimDouble &size : sizes) {
        widest = std::max(widest, size.getWidth());
        if (height != 0.0)
            height += margin.getHeight();
        height += size.getHeight();
    }
    const double startScan = _getStartScanOffset(area, widest);
    double y = _getStartFeedOffset(area, height);
    // Anchored once with the widest tile, not per tile, so that narrower tiles get the same scan
    // position.
    const double ax = place.anchorScan(widest);
    for (qsizetype i = 0; i < tiles->size(); ++i) {
        const DimDouble &size = sizes.at(i);
        entry->addTile(tiles->at(i),
                       PtDouble(ax + startScan, place.anchorFeed(size.getHeight()) + y));
        // With heights 100 and 50 and a margin of 10, the second tile starts 110 after the first.
        y = margin.getHeight() + size.getHeight() + y;
    }
}

} // namespace kelp::editor
