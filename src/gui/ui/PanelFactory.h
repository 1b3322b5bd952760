// Makes plain panels named by their key. Singleton; create on the GUI thread only. The caller
// owns what it gets and gives it its layout.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QWidget;

namespace kelp::gui {

class IfComponentObserver;

class PanelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<PanelFactory> getInstance();
    static void disposeInstance();

    QWidget *create(const QString &key) const;

private:
    friend class AbComponentFactory;
    PanelFactory() = default;

    static inline std::shared_ptr<PanelFactory> c_snglThis;
};

} // namespace kelp::gui
