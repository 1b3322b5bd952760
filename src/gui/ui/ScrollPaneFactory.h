// Makes scroll panes named by their key, scrolling 20 pixels per step; the caller sets the
// view. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QScrollArea;

namespace kelp::gui {

class IfComponentObserver;

class ScrollPaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ScrollPaneFactory> getInstance();
    static void disposeInstance();

    QScrollArea *create(const QString &key, Qt::ScrollBarPolicy horizontal,
                        Qt::ScrollBarPolicy vertical) const;
    // A pane that asks for room to show its whole view, where a plain one asks for at most
    // 36 × 24 lines; the window that holds it is cut to the screen as usual.
    QScrollArea *createShowingAll(const QString &key, Qt::ScrollBarPolicy horizontal,
                                  Qt::ScrollBarPolicy vertical) const;

private:
    friend class AbComponentFactory;
    ScrollPaneFactory() = default;

    static inline std::shared_ptr<ScrollPaneFactory> c_snglThis;
};

} // namespace kelp::gui
