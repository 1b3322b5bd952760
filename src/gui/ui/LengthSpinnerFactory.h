// Makes length spinners named by their key for the environment's length unit at the
// moment of creation, whose every change reaches the observer at once. Singleton; create on the
// GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/ui/AbLengthSpinnerFactory.h"

#include <memory>

namespace kelp::gui {

class LengthSpinnerFactory
    : public AbLengthSpinnerFactory<AbLengthSpinner, InchSpinner, MmSpinner> {
public:
    static std::shared_ptr<LengthSpinnerFactory> getInstance();
    static void disposeInstance();

private:
    friend class AbComponentFactory;
    LengthSpinnerFactory() = default;

    static inline std::shared_ptr<LengthSpinnerFactory> c_snglThis;
};

} // namespace kelp::gui
