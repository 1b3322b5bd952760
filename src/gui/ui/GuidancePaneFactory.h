// Makes guidance panes named by their key, scrolling vertically only. Singleton; create on the
// GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class GuidancePane;

class GuidancePaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<GuidancePaneFactory> getInstance();
    static void disposeInstance();

    // maxLines: most lines kept; height: preferred height of the text in pixels.
    GuidancePane *create(const QString &key, int maxLines, int height) const;

private:
    friend class AbComponentFactory;
    GuidancePaneFactory() = default;

    static inline std::shared_ptr<GuidancePaneFactory> c_snglThis;
};

} // namespace kelp::gui
