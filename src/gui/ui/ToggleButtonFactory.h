// Makes toggle buttons named by their key, whose presses reach the observer, or buttons made
// from a given content. Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QIcon;
class QToolButton;
class QVariant;

namespace kelp::gui {

class IfComponentObserver;

class ToggleButtonFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ToggleButtonFactory> getInstance();
    static void disposeInstance();

    // Every press is forwarded as an Action event whose command is the key.
    QToolButton *create(const QString &key, IfComponentObserver *observer) const;
    QToolButton *create(const QString &key, IfComponentObserver *observer, const QIcon &icon) const;
    // content: a QAction (as QObject *) becomes the button's action, a text its text, an icon
    // its icon; any other content gives nullptr. No listener.
    QToolButton *create(const QString &key, const QVariant &content) const;

private:
    friend class AbComponentFactory;
    ToggleButtonFactory() = default;

    static inline std::shared_ptr<ToggleButtonFactory> c_snglThis;
};

} // namespace kelp::gui
