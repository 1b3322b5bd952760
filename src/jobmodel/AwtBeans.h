// Bean-XML forms of the whole-number point and size values the job documents store (the
// java.awt.Point and java.awt.Dimension of the stored files). Stateless; any thread.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QVariant>

#include <optional>

namespace kelp::settings {
class BeanClass;
struct BeanType;
} // namespace kelp::settings

namespace kelp::jobmodel {

class AwtBeans {
public:
    static constexpr const char *POINT_JAVA_NAME = "java.awt.Point";
    static constexpr const char *DIMENSION_JAVA_NAME = "java.awt.Dimension";

    // Nested beans with the integer properties x, y and width, height.
    static const settings::BeanClass &pointClass();
    static const settings::BeanClass &dimensionClass();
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
