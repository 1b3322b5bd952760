/*
 * Holds the one process-wide geometry pointer behind the static accessors; it is never deleted
 * here, so whoever installs a geometry keeps it alive while it is installed.
 */
#include "editor/IfTableGeometry.h"

namespace kelp::editor {

namespace {
const IfTableGeometry *c_pInstalledTableGeometry = nullptr;
}

const IfTableGeometry *IfTableGeometry::getInstance()
{
    return c_pInstalledTableGeometry;
}

const IfTableGeometry *IfTableGeometry::setInstance(const IfTableGeometry *geometry)
{
    const IfTableGeometry *previous = c_pInstalledTableGeometry;
    c_pInstalledTableGeometry = geometry;
    return previous;
}

} // namespace kelp::editor
