// Makes push buttons named by their key, whose presses reach the observer. Singleton; create on
// the GUI thread only. The caller owns what it gets (a layout or parent takes it over).
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

class QIcon;
class QPushButton;

namespace kelp::gui {

class IfComponentObserver;

class ButtonFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ButtonFactory> getInstance();
    static void disposeInstance();

    // observer may be null: no listener then. Every press is forwarded as an Action event
    // whose command is the button's key.
    QPushButton *create(const QString &key, IfComponentObserver *observer) const;
    // An icon button; its key usually names a tool tip and no text.
    QPushButton *create(const QString &key, IfComponentObserver *observer, const QIcon &icon) const;

private:
    friend class AbComponentFactory;
    ButtonFactory() = default;

    static inline std::shared_ptr<ButtonFactory> c_snglThis;
};

} // namespace kelp::gui
