/*
 * Converts between a job's layout position and the position of one of its edges, and finds the
 * origin these count from.
 */
#include "editor/PosAdjGeometry.h"

#include "jobmodel/AbXmlArea.h"

#include "foundation/values/RectDouble.h"

namespace kelp::editor {

using foundation::PtDouble;

std::optional<double> PosAdjGeometry::place(double u, int policy, Edge edge, double size)
{
    if (policy < 0 || policy > 2)
        return std::nullopt;
    // Each step between policy and edge moves the position by half the size: policy 2 with the
    // Near edge and size 100 gives u + 100, while equal numbers leave u unchanged.
    return u + (policy - static_cast<int>(edge)) * size / 2.0;
}

std::optional<double> PosAdjGeometry::edgeOf(double position, int policy, Edge edge, double size)
{
    if (policy < 0 || policy > 2)
        return std::nullopt;
    return position + (static_cast<int>(edge) - policy) * size / 2.0;
}

PtDouble PosAdjGeometry::origin(const jobmodel::AbXmlArea &area)
{
    const foundation::RectDouble rect =
        area.queryPrintArea().value_or(foundation::RectDouble(0.0, 0.0, 0.0, 0.0));
    const PtDouble org = area.getOrgPosition().value_or(PtDouble(0.0, 0.0));
    const double x = org.getX() == jobmodel::AbXmlArea::NONE_MM ? rect.getX() : rect.getX() + org.getX();
    return PtDouble(x, rect.getY() + org.getY());
}

} // namespace kelp::editor
