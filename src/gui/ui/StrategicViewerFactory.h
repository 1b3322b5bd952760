// Makes viewer canvases named by their key. Singleton; create on the GUI thread only. The
// caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class StrategicViewer;

class StrategicViewerFactory : public AbComponentFactory {
public:
    static std::shared_ptr<StrategicViewerFactory> getInstance();
    static void disposeInstance();

    StrategicViewer *create(const QString &key) const;
    // A canvas fixed at width x height pixels (minimum, maximum and preferred size).
    StrategicViewer *create(const QString &key, int width, int height) const;

private:
    friend class AbComponentFactory;
    StrategicViewerFactory() = default;

    static inline std::shared_ptr<StrategicViewerFactory> c_snglThis;
};

} // namespace kelp::gui
