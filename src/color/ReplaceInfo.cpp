/*
 * Stores a row's cells as a short list of key and value pairs, searched from the start by _find.
 * put keeps one cell per key, and the lookups, the removal and the equality test build on that.
 * The typed getters go through get and then typed, which turns an absent cell or one of another
 * type into none.
 */
#include "color/ReplaceInfo.h"

namespace kelp::color {

namespace {
namespace replaceinfo {

template <class T> std::optional<T> typed(const QVariant &value)
{
    // The type must be exactly T, as nothing is converted: an int cell read with getLong gives
    // none, although the number would fit.
    if (!value.isValid() || value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace replaceinfo
} // namespace

bool ReplaceInfo::isMatch(std::optional<int> spotIndex, std::optional<std::int32_t> kcmy) const
{
    // A positive index decides alone; kcmy is not looked at.
    if (spotIndex && *spotIndex > 0)
        return i_idxSpot == spotIndex;
    if (spotIndex && *spotIndex < 0)
        return false;
    // The test that kcmy is present is needed because two empty optionals compare equal, which
    // would match a row without a colour. A row stored with spot index 0 does not match here,
    // since its optional holds a value.
    return !i_idxSpot && kcmy && i_vlKcmy == kcmy;
}

qsizetype ReplaceInfo::_find(const QString &key) const
{
    for (qsizetype i = 0; i < i_oCell.size(); ++i) {
        if (i_oCell.at(i).first == key)
            return i;
    }
    return -1;
}

void ReplaceInfo::put(const QString &key, const QVariant &value)
{
    const qsizetype at = _find(key);
    if (at >= 0) {
        i_oCell[at].second = value;
        return;
    }
    if (i_oCell.isEmpty())
        i_oCell.reserve(4);
    i_oCell.append({key, value});
}

void ReplaceInfo::remove(const QString &key)
{
    const qsizetype at = _find(key);
    if (at >= 0)
        i_oCell.remove(at);
}

QVariant ReplaceInfo::get(const QString &key) const
{
    const qsizetype at = _find(key);
    return at >= 0 ? i_oCell.at(at).second : QVariant();
}

bool ReplaceInfo::operator==(const ReplaceInfo &other) const
{
    if (i_idxSpot != other.i_idxSpot || i_vlKcmy != other.i_vlKcmy ||
        i_oCell.size() != other.i_oCell.size())
        return false;
    // Keys are unique within a row: the same size and every cell found equal is the same set.
    for (const auto &[key, value] : i_oCell) {
        const qsizetype at = other._find(key);
        if (at < 0 || other.i_oCell.at(at).second != value)
            return false;
    }
    return true;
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
    // remove ignores an absent key, so the same three calls suit the rows of both tables.
    remove(QString::fromLatin1(OUTPUT));
    remove(QString::fromLatin1(OUTPUT_UPPER));
    remove(QString::fromLatin1(OUTPUT_LOWER));
}

} // namespace kelp::color
