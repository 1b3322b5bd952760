/*
 * Keeps the one installed preview factory as a plain pointer that is never deleted here, so its
 * owner must uninstall it before destroying it.
 */
#include "editor/ui/IfLayoutPreviewPanel.h"

namespace kelp::editor {

namespace {
IfLayoutPreviewFactory *c_pInstalledLayoutPreviewFactory = nullptr;
}

IfLayoutPreviewFactory *IfLayoutPreviewFactory::getInstance()
{
    return c_pInstalledLayoutPreviewFactory;
}

IfLayoutPreviewFactory *IfLayoutPreviewFactory::setInstance(IfLayoutPreviewFactory *factory)
{
    IfLayoutPreviewFactory *previous = c_pInstalledLayoutPreviewFactory;
    c_pInstalledLayoutPreviewFactory = factory;
    return previous;
}

} // namespace kelp::editor
