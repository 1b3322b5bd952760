// Makes split panes named by their key; a press or release on a divider reaches the observer
// with the divider (named by the same key) as source. Singleton; create on the GUI thread only.
// The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QSplitter;
class QWidget;

namespace kelp::gui {

class IfComponentObserver;

class SplitPaneFactory : public AbComponentFactory {
public:
    static std::shared_ptr<SplitPaneFactory> getInstance();
    static void disposeInstance();

    // Side by side, continuous layout off, unless given. Every divider gets the divider colour.
    QSplitter *create(const QString &key, IfComponentObserver *observer) const;
    QSplitter *create(const QString &key, IfComponentObserver *observer,
                      Qt::Orientation orientation) const;
    QSplitter *create(const QString &key, IfComponentObserver *observer,
                      Qt::Orientation orientation, bool continuousLayout) const;
    QSplitter *create(const QString &key, IfComponentObserver *observer,
                      Qt::Orientation orientation, QWidget *left, QWidget *right) const;
    QSplitter *create(const QString &key, IfComponentObserver *observer,
                      Qt::Orientation orientation, bool continuousLayout, QWidget *left,
                      QWidget *right) const;

private:
    friend class AbComponentFactory;
    SplitPaneFactory() = default;

    static inline std::shared_ptr<SplitPaneFactory> c_snglThis;
};

} // namespace kelp::gui
