// Makes extended length spinner panels named by their key for the environment's length unit at the moment of creation,
// whose every change reaches the observer at once. Singleton; create on the GUI thread only.
// The caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
namespace kelp::gui {
class IfComponentObserver;
class AbLengthSpinnerExPanel;
class LengthSpinnerExPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<LengthSpinnerExPanelFactory> getInstance();
    static void disposeInstance();
    AbLengthSpinnerExPanel *create(const QString &key, IfComponentObserver *observer, int decimal, int columns) const;
    AbLengthSpinnerExPanel *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    AbLengthSpinnerExPanel *create(const QString &key, IfComponentObserver *observer) const;
private:
    friend class AbComponentFactory;
    LengthSpinnerExPanelFactory() = default;
    static inline std::shared_ptr<LengthSpinnerExPanelFactory> c_snglThis;
};
} // namespace kelp::gui
