#include "jobmodel/AwtBeans.h"

#include "settings/BeanType.h"

namespace kelp::jobmodel {

using settings::BeanKind;
using settings::BeanType;

BeanType AwtBeans::pointType()
{
    return BeanType::of(BeanKind::Point);
}

BeanType AwtBeans::dimensionType()
{
    return BeanType::of(BeanKind::Dimension);
}

QVariant AwtBeans::fromPoint(const std::optional<QPoint> &point)
{
    return point ? QVariant(*point) : QVariant();
}

std::optional<QPoint> AwtBeans::toPoint(const QVariant &value)
{
    if (value.typeId() != QMetaType::QPoint)
        return std::nullopt;
    return value.toPoint();
}

QVariant AwtBeans::fromSize(const std::optional<QSize> &size)
{
    return size ? QVariant(*size) : QVariant();
}

std::optional<QSize> AwtBeans::toSize(const QVariant &value)
{
    if (value.typeId() != QMetaType::QSize)
        return std::nullopt;
    return value.toSize();
}

} // namespace kelp::jobmodel
