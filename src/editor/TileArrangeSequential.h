// Places the print tiles of a job in free location one after another along the feed, all at one
// scan offset. Stateless; GUI thread.
#pragma once

#include "editor/AbTileArrangement.h"

namespace kelp::editor {

class TileArrangeSequential final : public AbTileArrangement {
public:
    void rearrangement(const jobmodel::AbXmlArea &area, const foundation::DimDouble &margin,
                       EditJobStructure &job) override;
};

} // namespace kelp::editor
