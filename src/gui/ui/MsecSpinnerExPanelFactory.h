// Makes MsecSpinnerExPanels named by their key (the inner spinner too), whose every change reaches the
// observer with the inner spinner as source. Singleton; create on the GUI thread only. The
// caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
namespace kelp::gui {
class IfComponentObserver;
class MsecSpinnerExPanel;
class MsecSpinnerExPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<MsecSpinnerExPanelFactory> getInstance();
    static void disposeInstance();
    MsecSpinnerExPanel *create(const QString &key, IfComponentObserver *observer, int decimal, int columns) const;
    MsecSpinnerExPanel *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    MsecSpinnerExPanel *create(const QString &key, IfComponentObserver *observer) const;
private:
    friend class AbComponentFactory;
    MsecSpinnerExPanelFactory() = default;
    static inline std::shared_ptr<MsecSpinnerExPanelFactory> c_snglThis;
};
} // namespace kelp::gui
