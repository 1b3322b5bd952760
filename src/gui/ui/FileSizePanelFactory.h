// Makes file size panels named by their key (display only, no listener). Singleton; create on
// the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class FileSizePanel;

class FileSizePanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<FileSizePanelFactory> getInstance();
    static void disposeInstance();

    FileSizePanel *create(const QString &key, int columns) const;
    FileSizePanel *create(const QString &key) const;

private:
    friend class AbComponentFactory;
    FileSizePanelFactory() = default;

    static inline std::shared_ptr<FileSizePanelFactory> c_snglThis;
};

} // namespace kelp::gui
