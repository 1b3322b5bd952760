// The placement frame shared by the position adjustment sub-panels: where a job's layout
// position lies relative to an anchor point, by the area's place policy. Policy 0 positions
// denote a job's start edge (right in scan, bottom in feed), 2 its end edge (left, top), 1 its
// centre. Stateless; any thread.
#pragma once

#include "foundation/values/PtDouble.h"

#include <optional>

namespace kelp::jobmodel {
class AbXmlArea;
}

namespace kelp::editor {

class PosAdjGeometry {
public:
    // Which edge of the job meets the anchor: its left (top), centre, or right (bottom) edge.
    enum class Edge { Far = 2, Centre = 1, Near = 0 };

    // The job position that puts the job's edge on u (mm, relative to the placement origin),
    // for a job size mm long; none for a policy outside 0 to 2.
    static std::optional<double> place(double u, int policy, Edge edge, double size);
    // Where the job's edge lies for a job positioned at position (the inverse of place).
    static std::optional<double> edgeOf(double position, int policy, Edge edge, double size);
    // The origin the positions count from: print area x + origin x (the print area x alone for
    // an origin x of -1), print area y + origin y.
    static foundation::PtDouble origin(const jobmodel::AbXmlArea &area);

    PosAdjGeometry() = delete;
};

} // namespace kelp::editor
