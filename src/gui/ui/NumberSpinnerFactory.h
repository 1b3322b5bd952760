// Makes NumberSpinners named by their key, whose every change reaches the observer at once.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
namespace kelp::gui {
class IfComponentObserver;
class NumberSpinner;
class NumberSpinnerFactory : public AbComponentFactory {
public:
    static std::shared_ptr<NumberSpinnerFactory> getInstance();
    static void disposeInstance();
    NumberSpinner *create(const QString &key, IfComponentObserver *observer, int decimal, int columns) const;
    NumberSpinner *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    NumberSpinner *create(const QString &key, IfComponentObserver *observer) const;
private:
    friend class AbComponentFactory;
    NumberSpinnerFactory() = default;
    static inline std::shared_ptr<NumberSpinnerFactory> c_snglThis;
};
} // namespace kelp::gui
