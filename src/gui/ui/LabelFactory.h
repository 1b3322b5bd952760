// Makes labels named by their key: text from localisation, or an icon, with an optional frame.
// Singleton; create on the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QIcon;
class QPixmap;
class QLabel;

namespace kelp::gui {

class IfComponentObserver;

class LabelFactory : public AbComponentFactory {
public:
    static std::shared_ptr<LabelFactory> getInstance();
    static void disposeInstance();

    // Leading alignment when only the key is given.
    QLabel *create(const QString &key) const;
    QLabel *create(const QString &key, Qt::Alignment alignment) const;
    // Centred when an icon is given without an alignment.
    QLabel *create(const QString &key, const QIcon &icon) const;
    // frameStyle: a QFrame shape and shadow (the border), set only when given.
    QLabel *create(const QString &key, const QIcon &icon, int frameStyle) const;
    QLabel *create(const QString &key, const QIcon &icon, int frameStyle,
                   Qt::Alignment alignment) const;

    // The pixmap a label shows for icon: its first size, or 16 x 16 for a scalable icon.
    static QPixmap toPixmap(const QIcon &icon);

private:
    friend class AbComponentFactory;
    LabelFactory() = default;

    static inline std::shared_ptr<LabelFactory> c_snglThis;
};

} // namespace kelp::gui
