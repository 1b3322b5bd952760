#include "color/ReplaceInfo.h"

namespace kelp::color {

namespace {
namespace replaceinfo {

template <class T> std::optional<T> typed(const QVariant &value)
{
    if (!value.isValid() || value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace replaceinfo
} // namespace

bool ReplaceInfo::isMatch(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy) const
{
    if (spotIndex && *spotIndex > 0)
        return i_idxSpot == spotIndex;
    if (spotIndex && *spotIndex < 0)
        return false;
    return !i_idxSpot && kcmy && i_vlKcmy == kcmy;
}

QString ReplaceInfo::getString(const QString &key) const
{
    return replaceinfo::typed<QString>(get(key)).value_or(QString());
}

std::optional<qint64> ReplaceInfo::getLong(const QString &key) const
{
    return replaceinfo::typed<qint64>(get(key));
}

std::optional<int> ReplaceInfo::getInteger(const QString &key) const
{
    return replaceinfo::typed<int>(get(key));
}

std::optional<float> ReplaceInfo::getFloat(const QString &key) const
{
    return replaceinfo::typed<float>(get(key));
}

std::optional<double> ReplaceInfo::getDouble(const QString &key) const
{
    return replaceinfo::typed<double>(get(key));
}

QDateTime ReplaceInfo::getDate(const QString &key) const
{
    return replaceinfo::typed<QDateTime>(get(key)).value_or(QDateTime());
}

std::optional<bool> ReplaceInfo::getBoolean(const QString &key) const
{
    return replaceinfo::typed<bool>(get(key));
}

void ReplaceInfo::clearInkData()
{
    remove(QString::fromLatin1(OUTPUT));
    remove(QString::fromLatin1(OUTPUT_UPPER));
    remove(QString::fromLatin1(OUTPUT_LOWER));
}

} // namespace kelp::color
