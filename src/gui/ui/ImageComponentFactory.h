// Makes image components named by their key, framed by a lowered bevel. Singleton; create on
// the GUI thread only. The caller owns what it gets.
#pragma once

#include "gui/AbComponentFactory.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/Qt>

#include <memory>

class QImage;

namespace kelp::gui {

class IfComponentObserver;
class ImageComponent;

class ImageComponentFactory : public AbComponentFactory {
public:
    static std::shared_ptr<ImageComponentFactory> getInstance();
    static void disposeInstance();

    ImageComponent *create(const QString &key) const;
    ImageComponent *create(const QString &key, const QImage &image) const;

private:
    friend class AbComponentFactory;
    ImageComponentFactory() = default;

    static inline std::shared_ptr<ImageComponentFactory> c_snglThis;
};

} // namespace kelp::gui
