// Places the print tiles of a job in free location in rows across the print area, as jobs are
// nested. Stateless; GUI thread.
#pragma once

#include "editor/AbTileArrangement.h"

namespace kelp::editor {

class TileArrangeNest final : public AbTileArrangement {
public:
    void rearrangement(const jobmodel::AbXmlArea &area, const foundation::DimDouble &margin,
                       EditJobStructure &job) override;
};

} // namespace kelp::editor
