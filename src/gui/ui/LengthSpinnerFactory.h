// Makes length spinners named by their key for the environment's length unit at the moment of creation,
// whose every change reaches the observer at once. Singleton; create on the GUI thread only.
// The caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
namespace kelp::gui {
class IfComponentObserver;
class AbLengthSpinner;
class LengthSpinnerFactory : public AbComponentFactory {
public:
    static std::shared_ptr<LengthSpinnerFactory> getInstance();
    static void disposeInstance();
    AbLengthSpinner *create(const QString &key, IfComponentObserver *observer, int decimal, int columns) const;
    AbLengthSpinner *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    AbLengthSpinner *create(const QString &key, IfComponentObserver *observer) const;
private:
    friend class AbComponentFactory;
    LengthSpinnerFactory() = default;
    static inline std::shared_ptr<LengthSpinnerFactory> c_snglThis;
};
} // namespace kelp::gui
