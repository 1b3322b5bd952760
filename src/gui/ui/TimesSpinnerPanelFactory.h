// Makes TimesSpinnerPanels named by their key (the inner spinner too), whose every change reaches the
// observer with the inner spinner as source. Singleton; create on the GUI thread only. The
// caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
namespace kelp::gui {
class IfComponentObserver;
class TimesSpinnerPanel;
class TimesSpinnerPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<TimesSpinnerPanelFactory> getInstance();
    static void disposeInstance();
    TimesSpinnerPanel *create(const QString &key, IfComponentObserver *observer, int columns) const;

    TimesSpinnerPanel *create(const QString &key, IfComponentObserver *observer) const;
private:
    friend class AbComponentFactory;
    TimesSpinnerPanelFactory() = default;
    static inline std::shared_ptr<TimesSpinnerPanelFactory> c_snglThis;
};
} // namespace kelp::gui
