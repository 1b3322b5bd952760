// Makes the actions of a window's action set, with an icon when an image "ActionIcon_<key>.png"
// exists. Singleton; create on the GUI thread only.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

class QObject;

namespace kelp::gui {

class IfActionObserver;
class ObservableAction;

class ActionFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ActionFactory> getInstance();
    static void disposeInstance();

    // The action is named by its key as well, so it can be filed in a ComponentMapper.
    ObservableAction *create(const QString &key, IfActionObserver *observer,
                             QObject *parent = nullptr) const;

private:
    friend class AbComponentFactory;
    ActionFactory() = default;

    static inline std::shared_ptr<ActionFactory> c_snglThis;
};

} // namespace kelp::gui
