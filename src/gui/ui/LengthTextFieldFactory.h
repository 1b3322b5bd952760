// Makes length text fields (millimetres or inches by the environment's length unit), named by their
// key; Enter and the loss of focus of the field reach the observer after the typed text is
// committed. Singleton; create on the GUI thread only. The caller owns what it gets; a unit index
// other than 0 or 1 gives nullptr.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class AbLengthTextField;
class IfComponentObserver;

class LengthTextFieldFactory : public AbComponentFactory {
public:
    static std::shared_ptr<LengthTextFieldFactory> getInstance();
    static void disposeInstance();

    AbLengthTextField *create(const QString &key, IfComponentObserver *observer, int decimal,
                              int columns) const;
    AbLengthTextField *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    AbLengthTextField *create(const QString &key, IfComponentObserver *observer) const;
    AbLengthTextField *create(const QString &key, int decimal, int columns) const;
    AbLengthTextField *create(const QString &key, int decimal) const;
    AbLengthTextField *create(const QString &key) const;

private:
    friend class AbComponentFactory;
    LengthTextFieldFactory() = default;

    static inline std::shared_ptr<LengthTextFieldFactory> c_snglThis;
};

} // namespace kelp::gui
