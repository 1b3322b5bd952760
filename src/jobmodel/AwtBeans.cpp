#include "jobmodel/AwtBeans.h"

#include "settings/Bean.h"
#include "settings/BeanClass.h"
#include "settings/BeanType.h"

#include <memory>

namespace kelp::jobmodel {

using settings::Bean;
using settings::BeanClass;
using settings::BeanKind;
using settings::BeanProperty;
using settings::BeanPtr;
using settings::BeanType;

namespace {

// Two whole numbers under the names the stored class gives them; a new one holds (0, 0) as
// java.awt.Point and java.awt.Dimension do, so zero coordinates are not written.
class PairBean : public Bean {
public:
    explicit PairBean(const BeanClass &cls) : i_pClass(&cls) {}
    const BeanClass &beanClass() const override { return *i_pClass; }

    int i_iFirst = 0;
    int i_iSecond = 0;

private:
    const BeanClass *i_pClass;
};

BeanProperty pairProperty(const char *name, int PairBean::*member)
{
    return {
        QString::fromLatin1(name), BeanType::of(BeanKind::Integer),
        [member](const Bean &b) -> QVariant { return static_cast<const PairBean &>(b).*member; },
        [member](Bean &b, const QVariant &v) {
            static_cast<PairBean &>(b).*member = v.isValid() ? v.toInt() : 0;
        }};
}

const PairBean *pairOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nullptr;
    const BeanPtr bean = value.value<BeanPtr>();
    return dynamic_cast<const PairBean *>(bean.get());
}

QVariant makePair(const BeanClass &cls, int first, int second)
{
    auto bean = std::make_shared<PairBean>(cls);
    bean->i_iFirst = first;
    bean->i_iSecond = second;
    return QVariant::fromValue(BeanPtr(bean));
}

} // namespace

const BeanClass &AwtBeans::pointClass()
{
    static const BeanClass c(
        QString::fromLatin1(POINT_JAVA_NAME),
        [] { return std::unique_ptr<Bean>(new PairBean(pointClass())); },
        {pairProperty("x", &PairBean::i_iFirst), pairProperty("y", &PairBean::i_iSecond)});
    return c;
}

const BeanClass &AwtBeans::dimensionClass()
{
    static const BeanClass c(
        QString::fromLatin1(DIMENSION_JAVA_NAME),
        [] { return std::unique_ptr<Bean>(new PairBean(dimensionClass())); },
        {pairProperty("height", &PairBean::i_iSecond), pairProperty("width", &PairBean::i_iFirst)});
    return c;
}

BeanType AwtBeans::pointType()
{
    return BeanType::bean(QString::fromLatin1(POINT_JAVA_NAME));
}

BeanType AwtBeans::dimensionType()
{
    return BeanType::bean(QString::fromLatin1(DIMENSION_JAVA_NAME));
}

QVariant AwtBeans::fromPoint(const std::optional<QPoint> &point)
{
    return point ? makePair(pointClass(), point->x(), point->y()) : QVariant();
}

std::optional<QPoint> AwtBeans::toPoint(const QVariant &value)
{
    const PairBean *pair = pairOf(value);
    if (pair == nullptr || &pair->beanClass() != &pointClass())
        return std::nullopt;
    return QPoint(pair->i_iFirst, pair->i_iSecond);
}

QVariant AwtBeans::fromSize(const std::optional<QSize> &size)
{
    return size ? makePair(dimensionClass(), size->width(), size->height()) : QVariant();
}

std::optional<QSize> AwtBeans::toSize(const QVariant &value)
{
    const PairBean *pair = pairOf(value);
    if (pair == nullptr || &pair->beanClass() != &dimensionClass())
        return std::nullopt;
    return QSize(pair->i_iFirst, pair->i_iSecond);
}

} // namespace kelp::jobmodel
