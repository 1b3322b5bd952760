// Where the position adjustment sub-panels learn the largest printable area of the editor
// printer's flatbed table. The layout library installs the real geometry at start-up; while none
// is installed, or for a model without table geometry, there is none, and the LED pointer and
// register mark cannot be read. GUI thread.
#pragma once

#include "foundation/values/DimDouble.h"

#include <optional>

namespace kelp::editor {

class IfTableGeometry {
public:
    virtual ~IfTableGeometry() = default;
    // The editor printer's max area (width = scan, height = feed, mm); none when its model has
    // no table geometry.
    virtual std::optional<foundation::DimDouble> queryMaxArea() const = 0;

    // The installed geometry; null while none is installed.
    static const IfTableGeometry *getInstance();
    // Returns the one installed before (null for none); null removes it.
    static const IfTableGeometry *setInstance(const IfTableGeometry *geometry);
};

} // namespace kelp::editor
