// Makes inner frames (sub-windows of a workspace) with an empty title; the use of the close box
// reaches the observer. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QMdiSubWindow;

namespace kelp::gui {

class IfComponentObserver;

class InternalFrameFactory : public AbComponentFactory {
public:
    static std::shared_ptr<InternalFrameFactory> getInstance();
    static void disposeInstance();

    // Omitted flags are false.
    QMdiSubWindow *create(const QString &key, IfComponentObserver *observer) const;
    QMdiSubWindow *create(const QString &key, IfComponentObserver *observer, bool resizable) const;
    QMdiSubWindow *create(const QString &key, IfComponentObserver *observer, bool resizable,
                          bool closable) const;
    QMdiSubWindow *create(const QString &key, IfComponentObserver *observer, bool resizable,
                          bool closable, bool maximizable) const;
    QMdiSubWindow *create(const QString &key, IfComponentObserver *observer, bool resizable,
                          bool closable, bool maximizable, bool iconifiable) const;

private:
    friend class AbComponentFactory;
    InternalFrameFactory() = default;

    static inline std::shared_ptr<InternalFrameFactory> c_snglThis;
};

} // namespace kelp::gui
