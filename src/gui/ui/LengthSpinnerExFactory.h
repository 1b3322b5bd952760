// Makes extended length spinners named by their key for the environment's length unit at the
// moment of creation, whose every change reaches the observer at once. Singleton; create on the
// GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/ui/AbLengthSpinnerFactory.h"

#include <memory>

namespace kelp::gui {

class LengthSpinnerExFactory
    : public AbLengthSpinnerFactory<AbLengthSpinnerEx, InchSpinnerEx, MmSpinnerEx> {
public:
    static std::shared_ptr<LengthSpinnerExFactory> getInstance();
    static void disposeInstance();

private:
    friend class AbComponentFactory;
    LengthSpinnerExFactory() = default;

    static inline std::shared_ptr<LengthSpinnerExFactory> c_snglThis;
};

} // namespace kelp::gui
