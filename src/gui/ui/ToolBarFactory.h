// Makes tool bars named by their key. Singleton; create on the GUI thread only. The caller
// owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QToolBar;

namespace kelp::gui {

class IfComponentObserver;

class ToolBarFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ToolBarFactory> getInstance();
    static void disposeInstance();

    // Horizontal unless given; never floating (the tool bar stays where its window put it).
    QToolBar *create(const QString &key) const;
    QToolBar *create(const QString &key, Qt::Orientation orientation) const;

private:
    friend class AbComponentFactory;
    ToolBarFactory() = default;

    static inline std::shared_ptr<ToolBarFactory> c_snglThis;
};

} // namespace kelp::gui
