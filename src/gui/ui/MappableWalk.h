// The settings walk shared by the mappable panels, frames and dialogs: every nested mappable
// panel of a mapper, in ascending key order, loads or stores its settings. Stateless; GUI
// thread only.
#pragma once

namespace kelp::gui {

class ComponentMapper;

class MappableWalk {
public:
    static void loadProperty(const ComponentMapper &mapper);
    static void updateProperty(const ComponentMapper &mapper);

    MappableWalk() = delete;
};

} // namespace kelp::gui
