// The whole-number point and size values the job documents store (java.awt.Point and
// java.awt.Dimension in the stored files), as the bean-XML codec carries them: QPoint and QSize.
// Stateless; any thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QVariant>

#include <optional>

namespace kelp::settings {
struct BeanType;
} // namespace kelp::settings

namespace kelp::jobmodel {

class AwtBeans {
public:
    static settings::BeanType pointType();
    static settings::BeanType dimensionType();

    // Absent values are the invalid QVariant.
    static QVariant fromPoint(const std::optional<QPoint> &point);
    static std::optional<QPoint> toPoint(const QVariant &value);
    static QVariant fromSize(const std::optional<QSize> &size);
    static std::optional<QSize> toSize(const QVariant &value);

private:
    AwtBeans() = delete;
};

} // namespace kelp::jobmodel
