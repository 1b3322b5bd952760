// Makes number text fields named by their key; Enter and the loss of focus reach the observer
// after the typed text is committed. Singleton; create on the GUI thread only. The caller owns
// what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <memory>

namespace kelp::gui {

class IfComponentObserver;
class NumberTextField;

class NumberTextFieldFactory : public AbComponentFactory {
public:
    static std::shared_ptr<NumberTextFieldFactory> getInstance();
    static void disposeInstance();

    NumberTextField *create(const QString &key, IfComponentObserver *observer, int decimal,
                            int columns) const;
    NumberTextField *create(const QString &key, IfComponentObserver *observer, int decimal) const;
    NumberTextField *create(const QString &key, IfComponentObserver *observer) const;
    NumberTextField *create(const QString &key, int decimal, int columns) const;
    NumberTextField *create(const QString &key, int decimal) const;
    NumberTextField *create(const QString &key) const;

private:
    friend class AbComponentFactory;
    NumberTextFieldFactory() = default;

    static inline std::shared_ptr<NumberTextFieldFactory> c_snglThis;
};

} // namespace kelp::gui
