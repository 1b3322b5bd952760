/*
 * Measures the tiles as one block of rows, asks for the block's start offsets in the area, and
 * adds each tile to the job's layout entry at its row corner plus those offsets. Tiles are only
 * added here, so the entry has to be cleared before, as TileDelegator does.
 */
#include "editor/TileArrangeNest.h"

#include "editor/ArrangementCondition.h"
#include "editor/EditJobStructure.h"
#include "editor/JobSizeCalc.h"
#include "editor/RowNesting.h"

#include "jobmodel/PositionJob.h"
#include "jobmodel/XmlEdit.h"

namespace kelp::editor {

using foundation::DimDouble;
using foundation::PtDouble;

void TileArrangeNest::rearrangement(const jobmodel::AbXmlArea &area, const DimDouble &margin,
                                    EditJobStructure &job)
{
    const auto tiles = job.getEditParam()->getTilePrintTile();
    const auto entry = job.getPositionJob();
    if (!tiles || !entry)
        return;
    const ArrangementCondition::Place place = ArrangementCondition::_getPlace(area);
    const QList<DimDouble> sizes = JobSizeCalc::getTileSizes(&job, *tiles);
    const DimDouble measured = RowNesting::measure(sizes, margin, place.dAreaWidth);
    const double startScan = _getStartScanOffset(area, measured.getWidth());
    const QList<PtDouble> corners = RowNesting::place(
        sizes, margin, place.dAreaWidth, _getStartFeedOffset(area, measured.getHeight()));
    // The corners already contain the feed offset, so only the scan offset is added here. The
    // anchor is taken from each tile's own size, and sizes must hold one item per tile.
    for (qsizetype i = 0; i < tiles->size(); ++i) {
        const DimDouble &size = sizes.at(i);
        entry->addTile(
            tiles->at(i),
            PtDouble(corners.at(i).getX() + startScan + place.anchorScan(size.getWidth()),
                     corners.at(i).getY() + place.anchorFeed(size.getHeight())));
    }
}

} // namespace kelp::editor
