// Makes length text field panels (millimetres or inches by the environment's length unit), named by
// their key; Enter and the loss of focus of the field reach the observer after the typed text is
// committed. Singleton; create on the GUI thread only. The caller owns what it gets; a unit index
// other than 0 or 1 gives nullptr.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class AbLengthTextFieldPanel;
class IfComponentObserver;

class LengthTextFieldPanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<LengthTextFieldPanelFactory> getInstance();
    static void disposeInstance();

    AbLengthTextFieldPanel *create(const QString &key, IfComponentObserver *observer, int decimal,
                                   int columns) const;
    AbLengthTextFieldPanel *create(const QString &key, IfComponentObserver *observer,
                                   int decimal) const;
    AbLengthTextFieldPanel *create(const QString &key, IfComponentObserver *observer) const;
    AbLengthTextFieldPanel *create(const QString &key, int decimal, int columns) const;
    AbLengthTextFieldPanel *create(const QString &key, int decimal) const;
    AbLengthTextFieldPanel *create(const QString &key) const;

private:
    friend class AbComponentFactory;
    LengthTextFieldPanelFactory() = default;

    static inline std::shared_ptr<LengthTextFieldPanelFactory> c_snglThis;
};

} // namespace kelp::gui
