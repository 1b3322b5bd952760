// Makes NumberSpinnerExs named by their key, whose every change reaches the observer at once.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
namespace kelp::gui {
class IfComponentObserver;
class NumberSpinnerEx;
class NumberSpinnerExFactory : public AbComponentFactory {
public:
    static std::shared_ptr<NumberSpinnerExFactory> getInstance();
    static void disposeInstance();
    NumberSpinnerEx *create(const QString &key, IfComponentObserver *observer, int decimal, int columns) const;
    NumberSpinnerEx *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    NumberSpinnerEx *create(const QString &key, IfComponentObserver *observer) const;
private:
    friend class AbComponentFactory;
    NumberSpinnerExFactory() = default;
    static inline std::shared_ptr<NumberSpinnerExFactory> c_snglThis;
};
} // namespace kelp::gui
