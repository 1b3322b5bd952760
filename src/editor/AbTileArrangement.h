// Base of the strategies that place the printed tiles of a job in free location like separate
// jobs: they compute each print tile's anchor offset and add the tile to the job's layout entry
// (PositionJob::addTile), whose tile list the caller has emptied. Stateless; made per placement
// by the tile division. GUI thread.
#pragma once

namespace kelp::foundation {
class DimDouble;
}

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::editor {

class EditJobStructure;

class AbTileArrangement {
public:
    virtual ~AbTileArrangement() = default;
    // Adds every print tile with its offset; no print-tile list: nothing.
    virtual void rearrangement(const jobmodel::AbXmlArea &area, const foundation::DimDouble &margin,
                               EditJobStructure &job) = 0;
    virtual double _getStartScanOffset(const jobmodel::AbXmlArea &area, double width) const;
    virtual double _getStartFeedOffset(const jobmodel::AbXmlArea &area, double height) const;
};

} // namespace kelp::editor
