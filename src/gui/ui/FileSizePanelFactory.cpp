/*
 * Builds file size panels with no parent, so the caller must place or delete them; the key-only
 * create passes 0 columns to the other one, which does the building and naming.
 */
#include "gui/ui/FileSizePanelFactory.h"

#include "gui/ui/FileSizePanel.h"

namespace kelp::gui {

std::shared_ptr<FileSizePanelFactory> FileSizePanelFactory::getInstance()
{
    return _getInstance(c_snglThis);
}

void FileSizePanelFactory::disposeInstance()
{
    _disposeInstance(c_snglThis);
}

FileSizePanel *FileSizePanelFactory::create(const QString &key, int columns) const
{
    auto *panel = new FileSizePanel(columns);
    _setDesc(panel, key);
    return panel;
}

FileSizePanel *FileSizePanelFactory::create(const QString &key) const
{
    return create(key, 0);
}

} // namespace kelp::gui
