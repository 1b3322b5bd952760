// Makes a label naming the environment's length unit at the moment of creation, named by the
// caller's key. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once
#include "gui/AbComponentFactory.h"
#include <memory>
class QLabel;
namespace kelp::gui {
class LengthUnitLabelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<LengthUnitLabelFactory> getInstance();
    static void disposeInstance();
    QLabel *create(const QString &key) const;
private:
    friend class AbComponentFactory;
    LengthUnitLabelFactory() = default;
    static inline std::shared_ptr<LengthUnitLabelFactory> c_snglThis;
};
} // namespace kelp::gui
