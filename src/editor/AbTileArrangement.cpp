/*
 * Hands the tile strategies the block start offsets of ArrangementCondition, so that tiles start
 * by the rule shared there; each call reads the area's place policies afresh.
 */
#include "editor/AbTileArrangement.h"

#include "editor/ArrangementCondition.h"

namespace kelp::editor {

double AbTileArrangement::_getStartScanOffset(const jobmodel::AbXmlArea &area, double width) const
{
    return ArrangementCondition::_getStartScanOffset(ArrangementCondition::_getPlace(area), width);
}

double AbTileArrangement::_getStartFeedOffset(const jobmodel::AbXmlArea &area, double height) const
{
    return ArrangementCondition::_getStartFeedOffset(ArrangementCondition::_getPlace(area), height);
}

} // namespace kelp::editor
